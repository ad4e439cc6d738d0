#pragma once

#include <cstdint>

// The Huffman code tables of Layer III in the decoding-tree form: an array of byte pairs.
// A pair whose first byte is 0 is a leaf; its second byte holds x in the high and y in the low
// four bits (for the count-1 tables, v w x y in bits 3 to 0). Otherwise one bit is read and
// the walk moves on by the pair's first byte (bit 0) or second byte (bit 1); a value of
// kMP3TreeJump or more is first followed as a jump to a further pair, whose same byte is then
// read.
constexpr uint8_t kMP3TreeJump = 250;

struct MP3HuffmanTable
{
    uint8_t xLength;
    uint8_t yLength;
    uint8_t linbits;
    uint16_t linMax; // the largest value linbits can add
    int8_t treeOf;   // the table whose tree this one shares, -1 for its own
    const uint8_t (*tree)[2];
    uint16_t treeLength; // pairs; 0 decodes (0, 0) without reading a bit
    const char* name;
};

// Tables 0 to 31 for the big values, 32 and 33 (count-1 tables A and B) for quadruples.
extern const MP3HuffmanTable kMP3HuffmanTables[34];
