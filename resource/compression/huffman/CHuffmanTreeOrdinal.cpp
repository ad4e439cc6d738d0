#include "resource/compression/huffman/CHuffmanTreeOrdinal.h"

void CHuffmanTreeOrdinal::Clear()
{
    CHuffmanTree::Clear();
    m_lengths.clear();
    m_maxLength = 0;
}

bool CHuffmanTreeOrdinal::BuildCanonical(const uint16_t* lengths, int32_t count, int maxLength,
                                         BitOrder order)
{
    if (lengths == nullptr || count < 0 || maxLength < 0)
        return false;
    int32_t perLength[kLongestCode + 1] = {};
    int largest = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (lengths[i] > kLongestCode || lengths[i] > maxLength)
            return false;
        ++perLength[lengths[i]];
        largest = lengths[i] > largest ? lengths[i] : largest;
    }
    perLength[0] = 0;
    // note [canonical codes] The first code of each length follows the codes of the shorter
    // lengths; more codes than the free ones would run past their length and onto leaves.
    uint32_t nextCode[kLongestCode + 2] = {};
    int64_t free = 1;
    uint32_t next = 0;
    for (int length = 1; length <= largest; ++length) {
        free = free * 2 - perLength[length];
        if (free < 0)
            return false;
        next = (next + uint32_t(perLength[length - 1])) << 1;
        nextCode[length] = next;
    }
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        int length = lengths[symbol];
        if (length == 0)
            continue;
        if (!AddCode(nextCode[length]++, length, symbol, order)) {
            CHuffmanTree::Clear();
            return false;
        }
    }
    m_lengths.assign(lengths, lengths + count);
    m_maxLength = largest;
    return true;
}
