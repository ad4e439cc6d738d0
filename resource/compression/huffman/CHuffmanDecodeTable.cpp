/*
 * Lays a prefix code out in one flat vector, the root table first and the sub-tables behind it.
 * Codes are reversed so that the first bit read is the lowest index bit. The build checks and
 * measures the codes, then sizes and links the sub-tables, then fills in the leaves, and each pass
 * relies on the one before. A failed build leaves no entries, and a lookup needs a successful
 * build first.
 */
#include "resource/compression/huffman/CHuffmanDecodeTable.h"

#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/huffman/CanonicalCodes.h"

void CHuffmanDecodeTable::Clear()
{
    m_entries.clear();
    m_rootMask = 0;
    m_rootBits = 0;
    m_maxLength = 0;
}

bool CHuffmanDecodeTable::BuildFromLengths(const uint16_t* lengths, int32_t count, int maxLength,
                                           int rootBits)
{
    Clear();
    std::vector<uint32_t> allCodes;
    if (!MakeCanonicalCodes(lengths, count, maxLength, kLongestTabled, allCodes, nullptr))
        return false;
    std::vector<uint32_t> codes;
    std::vector<uint8_t> codeLengths;
    std::vector<int32_t> symbols;
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        if (lengths[symbol] == 0)
            continue;
        codes.push_back(allCodes[size_t(symbol)]);
        codeLengths.push_back(uint8_t(lengths[symbol]));
        symbols.push_back(symbol);
    }
    return BuildFromCodes(codes.data(), codeLengths.data(), symbols.data(), int32_t(codes.size()), rootBits);
}

bool CHuffmanDecodeTable::BuildFromCodes(const uint32_t* codes, const uint8_t* lengths,
                                         const int32_t* symbols, int32_t count, int rootBits)
{
    Clear();
    int maxLength = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The symbol has to fit the entry's 16-bit value, hence the upper bound of 0xFFFF.
        if (lengths[i] < 1 || lengths[i] > kLongestTabled || symbols[i] < 0 || symbols[i] > 0xFFFF)
            return false;
        maxLength = lengths[i] > maxLength ? lengths[i] : maxLength;
    }
    // A root wider than the longest code would only repeat entries: with rootBits 10 and a longest
    // code of 7, 128 entries do. With no codes at all, one root bit leaves two kNone entries and
    // the build succeeds.
    int root = rootBits < maxLength ? rootBits : maxLength;
    if (root < 1)
        root = 1;
    m_entries.assign(size_t(1) << root, Entry{});
    // The sub-table size each root slot needs: its longest code past the root bits.
    std::vector<uint8_t> subBits(size_t(1) << root, 0);
    for (int32_t i = 0; i < count; ++i) {
        if (lengths[i] <= root)
            continue;
        // The code's first root bits choose the slot. With root 10, a 13-bit code needs 3 more
        // bits, so its slot gets a sub-table of at least 8 entries.
        uint32_t slot = ReverseBits(codes[i], lengths[i]) & ((1u << root) - 1);
        int extra = lengths[i] - root;
        subBits[slot] = uint8_t(extra > subBits[slot] ? extra : subBits[slot]);
    }
    for (size_t slot = 0; slot < subBits.size(); ++slot) {
        if (subBits[slot] == 0)
            continue;
        // Sub-tables start at even offsets, so their offset fits the 16-bit value halved.
        if (m_entries.size() & 1)
            m_entries.push_back(Entry{});
        size_t offset = m_entries.size();
        // Links go in before any leaf, so a short code that begins a longer one finds its slot
        // taken and is refused below.
        m_entries[slot] = Entry{uint16_t(offset / 2), subBits[slot], kLink};
        m_entries.resize(offset + (size_t(1) << subBits[slot]), Entry{});
    }
    for (int32_t i = 0; i < count; ++i) {
        uint32_t reversed = ReverseBits(codes[i], lengths[i]);
        Entry leaf{uint16_t(symbols[i]), lengths[i], kLeaf};
        if (lengths[i] <= root) {
            // Fills every slot whose low bits are this code. With root 4, the code 10 reverses to
            // 01 and takes slots 1, 5, 9 and 13, so the bits after it do not matter.
            for (uint32_t index = reversed; index < (1u << root); index += 1u << lengths[i]) {
                if (m_entries[index].kind != kNone) {
                    Clear();
                    return false;
                }
                m_entries[index] = leaf;
            }
            continue;
        }
        // This slot is sure to hold a link, because the sizing pass made one for each code longer
        // than root.
        const Entry link = m_entries[reversed & ((1u << root) - 1)];
        size_t base = size_t(link.value) * 2;
        uint32_t rest = reversed >> root;
        int restLength = lengths[i] - root;
        // The same filling within the sub-table, indexed by the bits past the root; link.length is
        // at least restLength.
        for (uint32_t index = rest; index < (1u << link.length); index += 1u << restLength) {
            if (m_entries[base + index].kind != kNone) {
                Clear();
                return false;
            }
            m_entries[base + index] = leaf;
        }
    }
    m_rootBits = root;
    m_rootMask = (1u << root) - 1;
    m_maxLength = maxLength;
    return true;
}
