#pragma once

#include <cstdint>
#include <vector>

// PNG files whose image data is a zlib stream of stored (uncompressed) blocks, written
// without a compressor: seeds and fixtures for the PNG reader.

// The file of an 8-bit picture: width x height pixels of the colour type's channels, row y
// written with filter byte y mod 5 before its bytes (so the bytes are filtered data); the
// PLTE and tRNS chunks when given.
std::vector<uint8_t> StoredPng(uint32_t width, uint32_t height, int colorType,
                               const std::vector<uint8_t>& rows, const std::vector<uint8_t>& palette = {},
                               const std::vector<uint8_t>& trns = {});
// Named PNG fixtures of each colour type with a path, and of a few without.
struct StoredPngFixture
{
    const char* name;
    std::vector<uint8_t> bytes;
};
std::vector<StoredPngFixture> StoredPngFixtures();
