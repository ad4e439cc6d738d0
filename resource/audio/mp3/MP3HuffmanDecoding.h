#pragma once

#include <cstdint>

// The Huffman decoding of Layer III granules; see note [Huffman lookup] in the .cpp file.

struct MP3GranuleInfo;
struct MP3HuffmanTable;

// One Huffman code of a table: the pair (or count-1 quadruple) packed as the tree's leaf
// holds it, or -1 when the walk leaves the tree. Reads from data at bit position, which it
// moves; bits at or past bitEnd read as 0. The decoder's own tables decode through their
// look-ups, any other table by walking its tree.
int MP3DecodeHuffmanCode(const MP3HuffmanTable& table, const uint8_t* data, int64_t bitEnd,
                         int64_t& position);
// The values of a granule from bit position of data (bits at or past bitEnd read as 0), up to
// bit end: big-value pairs through the tables of their regions, then count-1 quadruples,
// each value raised to the power 4/3 with its sign, as requantisation scales it. Answers the
// count of values up to the last one decoded; the values after it, up to 580, are 0.
int MP3DecodeGranuleValues(const MP3GranuleInfo& info, const uint8_t* data, int64_t bitEnd, int64_t position,
                           int64_t end, float* values);
