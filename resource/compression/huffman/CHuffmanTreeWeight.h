#pragma once

#include <cstdint>
#include <vector>

// Code lengths from symbol weights: a Huffman construction, then, when some code is longer
// than the limit, a redistribution that keeps the code complete.
class CHuffmanTreeWeight
{
public:
    // Lengths for symbols 0..count-1 (weight 0: absent, length 0); a single symbol gets
    // length 1. limit 0 means none. False when the limit cannot hold the symbols.
    [[nodiscard]] static bool MakeLengths(const uint32_t* weights, int32_t count, int limit,
                                          std::vector<uint16_t>& lengths);

private:
    static void LimitLengths(const uint32_t* weights, int limit, std::vector<uint16_t>& lengths);
};
