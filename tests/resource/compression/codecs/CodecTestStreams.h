#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Runs the named codecs over byte vectors, feeding them in pieces.

// Piece sizes used in turn, the last repeated; {} feeds everything at once.
using PieceSizes = std::vector<size_t>;

struct DecodedStream
{
    std::vector<uint8_t> bytes;
    uint8_t state = 255;
};

// blockSize 0 keeps the codec's own.
std::vector<uint8_t> CompressNamed(const char* name, const std::vector<uint8_t>& input,
                                   const PieceSizes& pieces, int32_t blockSize = 0);
// limit -1: none.
DecodedStream DecompressNamed(const char* name, const std::vector<uint8_t>& stream, const PieceSizes& pieces,
                              int32_t blockSize = 0, int64_t limit = -1);
// Seeded piece sizes from 1 to 600.
PieceSizes RandomPieceSizes(uint32_t seed);
// The block size both sides need: 16384 for the run-length formats 13 and 22, else 0.
int32_t SharedBlockSize(const char* name);
