#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/bits/CLQBitBuffer.h"

// One node of a code tree; links are indexes into the tree's node list, -1 for none.
struct CHuffmanNode
{
    int32_t symbol = 0;
    uint32_t weight = 0;
    int32_t code = 0; // a leaf's code bits, first bit highest
    int16_t length = 0;
    int32_t depth = 0;
    int32_t parent = -1;
    int32_t left = -1;  // the 0 branch
    int32_t right = -1; // the 1 branch
};

// A binary code tree for decoding with a by-symbol leaf table for encoding.
//
// Path order: a code's path follows it from its highest bit down, and Encode sends that bit
// first in both bit orders. (Walking from the lowest bit up would not be a prefix code for
// canonical codes: 0 and 10 would share their first step.)
class CHuffmanTree
{
public:
    virtual ~CHuffmanTree() = default;
    // Frees every node and empties the table.
    virtual void Clear();

    bool HasRoot() const { return m_root >= 0; }
    // Adds the path of one code; false (tree unchanged) when it runs through or onto an
    // existing code, or the length is outside 1..31.
    [[nodiscard]] bool AddCode(uint32_t code, int length, int32_t symbol, BitOrder order);
    // Writes the symbol's code; a symbol without one writes nothing.
    void Encode(int32_t symbol, CLQBitBuffer& buffer, BitOrder order) const;
    // Walks one bit at a time from the root and stops on a leaf, so exactly the code's bits
    // are consumed (what reading one bit more and stepping back gives, also when the code
    // ends with the data). Fails with symbol 0 where no code ends.
    [[nodiscard]] bool Decode(CLQBitBuffer& buffer, int32_t* symbol, BitOrder order) const;
    // Every leaf's code (first bit highest), length and symbol, in symbol order.
    void CollectCodes(std::vector<uint32_t>& codes, std::vector<uint8_t>& lengths,
                      std::vector<int32_t>& symbols) const;

protected:
    std::vector<CHuffmanNode> m_nodes;
    int32_t m_root = -1;
    std::vector<int32_t> m_leafBySymbol; // node index per symbol, -1 without a code
};
