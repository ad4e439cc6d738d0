#include "resource/compression/deflate/CInflateCodeTable.h"

#include "resource/compression/deflate/DeflateTables.h"

// note [inflate code tables]
// A dynamic block sends three codes as lengths; each becomes a table indexed by the next
// bits of the data, least significant first. A code of length n <= root bits fills every
// 2^n-th root entry from its bit-reversed value on; the codes longer than the root share a
// root entry with their first root bits, which links to a sub-table as wide as the longest
// of them needs, filled the same way with the code's remaining bits.
//
// An entry carries the meaning of its symbol, so that the symbol loop does not look up the
// length and distance tables again: the base value, the code length and the code length
// plus the extra bits, which is what the symbol takes from the data. The extra bits are the
// bits between the two. Sub-table entries hold the whole code length, root bits included.
//
// The entries live in one vector that keeps its capacity from block to block: after the
// first block a decoder builds its tables without allocating.

namespace {

constexpr int kLongestInflateCode = 15;
constexpr int32_t kMostInflateSymbols = 320;
// Wider roots than this would cost more to fill per block than they save.
constexpr int kWidestInflateRoot = 12;

using InflateEntry = CInflateCodeTable::Entry;

constexpr InflateEntry MakeInflateEntry(uint32_t kind, uint32_t value, int codeBits, int extraBits)
{
    return value << 16 | kind << 12 | uint32_t(codeBits) << 8 | uint32_t(codeBits + extraBits);
}

InflateEntry InflateEntryFor(CInflateCodeTable::Alphabet alphabet, int symbol, int length)
{
    using Table = CInflateCodeTable;
    const auto value = uint32_t(symbol);
    switch (alphabet) {
    case Table::Alphabet::CodeLengths:
        return MakeInflateEntry(Table::kPlain, value, length, 0);
    case Table::Alphabet::LiteralLength:
        if (symbol < kDeflateEndOfBlock)
            return MakeInflateEntry(Table::kPlain, value, length, 0);
        if (symbol == kDeflateEndOfBlock)
            return MakeInflateEntry(Table::kEnd, 0, length, 0);
        if (symbol - (kDeflateEndOfBlock + 1) < kDeflateLengthCodes) {
            const int code = symbol - (kDeflateEndOfBlock + 1);
            return MakeInflateEntry(Table::kLength, kDeflateLengthBase[code], length,
                                    kDeflateLengthExtra[code]);
        }
        return MakeInflateEntry(Table::kBad, value, length, 0);
    case Table::Alphabet::Distance:
        if (symbol < kDeflateDistanceCodes)
            return MakeInflateEntry(Table::kDistance, kDeflateDistanceBase[symbol], length,
                                    kDeflateDistanceExtra[symbol]);
        return MakeInflateEntry(Table::kBad, value, length, 0);
    }
    return MakeInflateEntry(Table::kBad, value, length, 0);
}

// Writes entry at every step-th index from first up to end.
void FillInflateEntries(InflateEntry* entries, uint32_t first, uint32_t step, uint32_t end,
                        InflateEntry entry)
{
    for (uint32_t index = first; index < end; index += step)
        entries[index] = entry;
}

// A code of up to 16 bits, first bit highest, as the data sends it: first bit in bit 0.
uint32_t ReverseInflateCode(uint32_t code, int length)
{
    const uint32_t reversed =
        uint32_t(kDeflateByteReversal[code & 0xFF]) << 8 | kDeflateByteReversal[code >> 8 & 0xFF];
    return reversed >> (16 - length);
}

// The codes of a set of lengths in canonical order: by length, then by symbol.
struct InflateCodeOrder
{
    int16_t symbols[kMostInflateSymbols];
    uint8_t lengths[kMostInflateSymbols];
    uint32_t reversed[kMostInflateSymbols]; // each code bit-reversed, its first bit in bit 0
    int32_t count = 0;
    int longest = 0;
};

// False for a set that holds a length above maxLength or oversubscribes one.
[[nodiscard]] bool OrderInflateCodes(const uint16_t* lengths, int32_t count, int maxLength,
                                     InflateCodeOrder& order)
{
    int32_t perLength[kLongestInflateCode + 1] = {};
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] > maxLength)
            return false;
        ++perLength[lengths[symbol]];
    }
    perLength[0] = 0;
    uint32_t nextCode[kLongestInflateCode + 1] = {};
    int32_t nextSorted[kLongestInflateCode + 1] = {};
    int64_t free = 1;
    uint32_t code = 0;
    for (int length = 1; length <= kLongestInflateCode; ++length) {
        free = free * 2 - perLength[length];
        if (free < 0)
            return false;
        code = (code + uint32_t(perLength[length - 1])) << 1;
        nextCode[length] = code;
        nextSorted[length] = order.count;
        order.count += perLength[length];
        order.longest = perLength[length] != 0 ? length : order.longest;
    }
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        const int length = lengths[symbol];
        if (length == 0)
            continue;
        const int32_t at = nextSorted[length]++;
        order.symbols[at] = int16_t(symbol);
        order.lengths[at] = uint8_t(length);
        order.reversed[at] = ReverseInflateCode(nextCode[length]++, length);
    }
    return true;
}

} // namespace

void CInflateCodeTable::Clear()
{
    m_entries.clear();
    m_rootMask = 0;
    m_rootBits = 0;
    m_maxLength = 0;
}

bool CInflateCodeTable::Build(const uint16_t* lengths, int32_t count, Alphabet alphabet, int maxLength,
                              int rootBits)
{
    Clear();
    InflateCodeOrder order;
    if (lengths == nullptr || count < 0 || count > kMostInflateSymbols || maxLength > kLongestInflateCode ||
        !OrderInflateCodes(lengths, count, maxLength, order))
        return false;
    int root = rootBits < order.longest ? rootBits : order.longest;
    root = root < 1 ? 1 : root > kWidestInflateRoot ? kWidestInflateRoot : root;
    const uint32_t rootSize = 1u << root;
    m_entries.assign(rootSize, Entry{});
    // The codes longer than the root, longest first: the first code of a root entry makes its
    // sub-table, as wide as that code needs.
    int32_t i = order.count - 1;
    for (; i >= 0 && order.lengths[i] > root; --i) {
        const int length = order.lengths[i];
        const uint32_t slot = order.reversed[i] & (rootSize - 1);
        if (KindOf(m_entries[slot]) != kLink) {
            const auto offset = uint32_t(m_entries.size());
            m_entries[slot] = MakeInflateEntry(kLink, offset, length - root, 0);
            m_entries.resize(offset + (size_t(1) << (length - root)), Entry{});
        }
        const Entry link = m_entries[slot];
        FillInflateEntries(m_entries.data() + ValueOf(link), order.reversed[i] >> root, 1u << (length - root),
                           1u << CodeBits(link), InflateEntryFor(alphabet, order.symbols[i], length));
    }
    for (; i >= 0; --i)
        FillInflateEntries(m_entries.data(), order.reversed[i], 1u << order.lengths[i], rootSize,
                           InflateEntryFor(alphabet, order.symbols[i], order.lengths[i]));
    m_rootBits = root;
    m_rootMask = rootSize - 1;
    m_maxLength = order.longest;
    return true;
}
