/*
 * Keeps one Huffman code in a tree and decodes through a lookup table derived from it. The methods
 * that change the tree mark the table unbuilt, and the next Decode makes it again. Decode is const
 * but writes this cached table, so threads sharing a coder need a lock around it.
 */
#include "resource/compression/huffman/CHuffmanCoder.h"

#include <new>
#include <vector>

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/huffman/CHuffmanTreeOrdinal.h"
#include "resource/compression/huffman/CHuffmanTreeWeight.h"

CHuffmanCoder::~CHuffmanCoder()
{
    delete m_tree;
}

void CHuffmanCoder::Init(int limit)
{
    Release();
    m_limit = limit;
}

void CHuffmanCoder::Release()
{
    ForgetTable();
    delete m_tree;
    m_tree = nullptr;
}

void CHuffmanCoder::Reset()
{
    ForgetTable();
    if (m_tree != nullptr)
        m_tree->Clear();
}

bool CHuffmanCoder::IsEmpty() const
{
    return m_tree == nullptr || !m_tree->HasRoot();
}

namespace {

// Gives a root table of up to 2^10 = 1024 entries; codes of 11 to 16 bits take a second lookup.
constexpr int kCoderTableRootBits = 10;

} // namespace

// Works in two stages: the weights give lengths under m_limit, then the lengths give canonical
// codes. The old tree goes first, so when no lengths can be made the coder is left without a code.
bool CHuffmanCoder::BuildFromWeights(const uint32_t* weights, int32_t count, BitOrder order)
{
    Release();
    std::vector<uint16_t> lengths;
    if (!CHuffmanTreeWeight::MakeLengths(weights, count, m_limit, lengths))
        return false;
    m_tree = new (std::nothrow) CHuffmanTreeOrdinal();
    if (m_tree == nullptr)
        return false;
    return m_tree->BuildCanonical(lengths.data(), int32_t(lengths.size()), CHuffmanTreeOrdinal::kLongestCode,
                                  order);
}

bool CHuffmanCoder::BuildFromLengths(const uint16_t* lengths, int32_t count, int32_t first, int maxLength,
                                     BitOrder order)
{
    // Refused before anything changes, so the former code stays usable. The caller must provide
    // first + count entries, which cannot be checked here.
    if (lengths == nullptr || count < 0 || first < 0)
        return false;
    ForgetTable();
    if (m_tree == nullptr)
        m_tree = new (std::nothrow) CHuffmanTreeOrdinal();
    if (m_tree == nullptr)
        return false;
    return m_tree->BuildCanonical(lengths + first, count, maxLength, order);
}

bool CHuffmanCoder::AddCode(uint32_t code, int length, int32_t symbol, BitOrder order)
{
    ForgetTable();
    if (m_tree == nullptr)
        m_tree = new (std::nothrow) CHuffmanTreeOrdinal();
    return m_tree != nullptr && m_tree->AddCode(code, length, symbol, order);
}

// Neither output is written when the answer is null. Take the lengths again after any rebuild or
// Release, as they belong to the tree.
const uint16_t* CHuffmanCoder::GetLengths(int* maxLength, int32_t* count) const
{
    if (m_tree == nullptr || m_tree->GetLengths().empty())
        return nullptr;
    if (maxLength != nullptr)
        *maxLength = m_tree->GetMaxLength();
    if (count != nullptr)
        *count = int32_t(m_tree->GetLengths().size());
    return m_tree->GetLengths().data();
}

void CHuffmanCoder::Encode(int32_t symbol, CLQBitBuffer& buffer, BitOrder order) const
{
    if (m_tree != nullptr)
        m_tree->Encode(symbol, buffer, order);
}

bool CHuffmanCoder::Decode(CLQBitBuffer& buffer, int32_t* symbol, BitOrder order) const
{
    if (m_tree == nullptr) {
        *symbol = 0;
        return false;
    }
    // Tried once per change of the tree. A failed build is remembered as Untabled, so it is not
    // repeated for every symbol.
    if (m_tableState == TableState::Unbuilt) {
        std::vector<uint32_t> codes;
        std::vector<uint8_t> lengths;
        std::vector<int32_t> symbols;
        m_tree->CollectCodes(codes, lengths, symbols);
        bool built = !codes.empty() && m_table.BuildFromCodes(codes.data(), lengths.data(), symbols.data(),
                                                              int32_t(codes.size()), kCoderTableRootBits);
        m_tableState = built ? TableState::Built : TableState::Untabled;
    }
    if (m_tableState == TableState::Built) {
        // Peek the longest code's bits (zeros past the data), then keep only the code's own.
        int peek = m_table.GetMaxLength();
        int64_t start = buffer.GetReadBitPos(false);
        int64_t left = buffer.GetBitsLeft();
        uint32_t bits = buffer.ReadBits(peek, order);
        // The table wants the first bit in bit 0, while this order delivers it highest: first bits
        // 1, 1, 0 arrive as 110 and become 011.
        if (order == BitOrder::MsbFirst)
            bits = ReverseBits(bits, peek);
        CHuffmanDecodeTable::Entry entry = m_table.Lookup(bits);
        // Steps back by a negative distance, for example from 52 to 40 with -12. It is taken from
        // the position really reached, not from peek.
        buffer.SkipBits(start - buffer.GetReadBitPos(false));
        // The length test rejects a code completed only by the zeros past the end: with 3 bits
        // left, a 5-bit match does not count.
        if (entry.kind == CHuffmanDecodeTable::kLeaf && entry.length <= left) {
            buffer.SkipBits(entry.length);
            *symbol = entry.value;
            return true;
        }
        // No code ends in the data: the walk gives the same failure and the same bits consumed.
    }
    return m_tree->Decode(buffer, symbol, order);
}
