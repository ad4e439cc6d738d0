#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/huffman/CHuffmanTree.h"

// The tree of canonical codes made from code lengths; keeps the lengths it was built from.
class CHuffmanTreeOrdinal final : public CHuffmanTree
{
public:
    static constexpr int kLongestCode = 31;

    void Clear() override;
    // Adds canonical codes for lengths[0 .. count-1], numbered from 0. A set that holds a
    // length above 31 or maxLength, or more codes of a length than remain free, builds no
    // tree (false). Incomplete sets are valid.
    [[nodiscard]] bool BuildCanonical(const uint16_t* lengths, int32_t count, int maxLength, BitOrder order);
    const std::vector<uint16_t>& GetLengths() const { return m_lengths; }
    int GetMaxLength() const { return m_maxLength; }

private:
    std::vector<uint16_t> m_lengths;
    int m_maxLength = 0;
};
