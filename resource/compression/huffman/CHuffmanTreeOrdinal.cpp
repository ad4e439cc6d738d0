/*
 * Fills a code tree from a list of code lengths: MakeCanonicalCodes checks the lengths and numbers
 * the codes, then AddCode enters each one under its symbol.
 */
#include "resource/compression/huffman/CHuffmanTreeOrdinal.h"

#include <cstddef>

#include "resource/compression/huffman/CanonicalCodes.h"

void CHuffmanTreeOrdinal::Clear()
{
    CHuffmanTree::Clear();
    m_lengths.clear();
    m_maxLength = 0;
}

bool CHuffmanTreeOrdinal::BuildCanonical(const uint16_t* lengths, int32_t count, int maxLength,
                                         BitOrder order)
{
    std::vector<uint32_t> codes;
    int largest = 0;
    if (!MakeCanonicalCodes(lengths, count, maxLength, kLongestCode, codes, &largest))
        return false;
    for (int32_t symbol = 0; symbol < count; ++symbol) {
        int length = lengths[symbol];
        if (length == 0)
            continue;
        if (!AddCode(codes[size_t(symbol)], length, symbol, order)) {
            // Codes added before the refused one are dropped, so a failure here leaves no partial
            // tree behind.
            CHuffmanTree::Clear();
            return false;
        }
    }
    m_lengths.assign(lengths, lengths + count);
    m_maxLength = largest;
    return true;
}
