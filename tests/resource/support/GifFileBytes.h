#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// GIF files built block by block, with an LZW writer of their own (least-significant-first
// codes, as GIF stores them) that shares nothing with the reader's coder.

// The codes of the indexes (each below 2^rootBits). With clearWhenFull the writer sends a
// clear code before the dictionary fills, as common writers do; without it the writer goes
// on with 12-bit codes and no new entries once the dictionary is full.
std::vector<uint8_t> GifLzwCodes(const std::vector<uint8_t>& indexes, int rootBits,
                                 bool clearWhenFull = true);
// Data sub-blocks of at most blockSize bytes, then the zero length.
std::vector<uint8_t> GifSubBlocks(const std::vector<uint8_t>& data, size_t blockSize = 255);
// An extension: 0x21, the label, the data as sub-blocks and the terminator.
std::vector<uint8_t> GifExtension(uint8_t label, const std::vector<uint8_t>& data, size_t blockSize = 255);

struct GifImageLayout
{
    std::vector<uint8_t> before; // raw blocks written before the image's control extension
    bool control = false;        // a graphic control extension precedes the image
    int disposal = 0;
    int delay = 0;             // hundredths of a second
    int transparentIndex = -1; // none when negative
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    bool interlaced = false;
    std::vector<uint8_t> localPalette; // RGB bytes, a power of two entries; none when empty
    std::vector<uint8_t> indexes;      // width x height, in row order (interlaced files reorder them)
    int rootBits = 0;                  // the LZW minimum code size; 0 takes the palette's bits (at least 2)
    bool clearWhenFull = true;
};

struct GifFileLayout
{
    char version = '9'; // the fifth header byte
    int width = 1;
    int height = 1;
    std::vector<uint8_t> globalPalette; // RGB bytes, a power of two entries; none when empty
    int backgroundIndex = 0;
    std::vector<GifImageLayout> images;
    bool trailer = true;
};

std::vector<uint8_t> WriteGif(const GifFileLayout& layout);

// Seeded smooth indexes with noise, width x height, each below entries.
std::vector<uint8_t> GifNoiseIndexes(int width, int height, int entries, uint32_t seed);
// A palette of the entries, seeded.
std::vector<uint8_t> GifTestPalette(int entries, uint32_t seed);

// Small named GIF files covering the reader's paths: versions, local tables, interlacing,
// transparency, disposal, extensions and coding past a full dictionary. The fuzz seeds and
// the sweep tests start from them.
struct GifFixture
{
    const char* name;
    std::vector<uint8_t> bytes;
};
std::vector<GifFixture> GifFixtures();
