#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLQUncompress;
class IGPBitmap;

// PNG files written field by field with zlib, the variants the reader must take and those
// it must not, and their reference decoding by libpng.

// What WritePng writes: the header fields, the pixels and the chunk choices.
struct PngFileLayout
{
    uint32_t width = 1;
    uint32_t height = 1;
    int colorType = 6;
    int bitDepth = 8;
    int interlace = 0;
    std::vector<uint8_t> pixels;  // rows of width x channels bytes, unfiltered
    std::vector<uint8_t> palette; // PLTE bytes; none when empty
    std::vector<uint8_t> trns;    // tRNS bytes; none when empty
    bool mixFilters = true;       // row y takes filter y mod 5, else filter 0
    size_t idatChunk = 65536;     // IDAT data split into chunks of this size
    bool writeIend = true;
};

// Bytes per pixel of an 8-bit colour type.
int PngChannels(int colorType);
std::vector<uint8_t> WritePng(const PngFileLayout& layout);
// Rows of pseudo-random bytes, seeded, width x channels per row.
std::vector<uint8_t> NoisePixels(uint32_t width, uint32_t height, int channels, uint32_t seed,
                                 int modulo = 256);
// A chunk of the type and data with its length and CRC.
void AppendPngChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data);

// libpng's decoding through its row API, expanded to 8-bit RGBA with tRNS as alpha and no
// gamma handling, as 0xAARRGGBB top row first; false when libpng refuses the file.
bool DecodeWithLibpng(const std::vector<uint8_t>& file, uint32_t* width, uint32_t* height,
                      std::vector<uint32_t>* pixels);
// The same as blue, green, red and alpha bytes per pixel, read row by row.
bool DecodeBgraWithLibpng(const std::vector<uint8_t>& file, uint32_t* width, uint32_t* height,
                          std::vector<uint8_t>& bgra);

// A zlib decoder on the codec framework over the system's zlib, handing its output out in
// pieces of the given size and keeping to the output limit: what the PNG reader is tested
// through until the project's own zlib decoder takes its place.
CLQUncompress* MakeTestZlibDecoder();
CLQUncompress* MakeTestZlibDecoderInPieces();

// What the decoder made by the last MakeCountingTestZlibDecoder call was given and made.
struct TestZlibCounts
{
    int64_t fed = 0;       // compressed bytes written to it
    int64_t inflated = 0;  // bytes zlib produced
    int64_t handedOut = 0; // of those, bytes within the output limit, given to the reader
};
// The test decoder in 64 KiB pieces, counting into CountsOfTestZlibDecoder().
CLQUncompress* MakeCountingTestZlibDecoder();
const TestZlibCounts& CountsOfTestZlibDecoder();

// The bitmap's pixels, top row first.
std::vector<uint32_t> BitmapPixels(IGPBitmap* bitmap);
// Loads through a registry that holds only the PNG reader over the test decoder.
IGPBitmap* LoadPngForTest(const std::vector<uint8_t>& file, bool inPieces = false);

std::string ReadWholeFile(const std::string& path);
