#pragma once

#include <cstdint>
#include <vector>

#include "resource/support/ImageFileFixtures.h"

// TIFF, PCX and raw files built field by field for their readers' tests, the bad-input
// sweep and the fuzz seeds.

// One TIFF image: its size and 0xAARRGGBB pixels, top row first.
struct TiffImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A TIFF in the layout the reader takes and libtiff reads alike: each directory (sorted
// tags, width and length as longs, 8-bit RGBA with associated alpha, one strip) followed
// by its pixels, whose strip offset points there; the bits-per-sample values after the
// pixels, then the next directory. "MM" with every field big-endian when asked.
std::vector<uint8_t> RgbaTiff(bool bigEndian, const std::vector<TiffImage>& images);
// The byte offset of image i's directory in such a file.
uint32_t RgbaTiffDirectoryOffset(const std::vector<TiffImage>& images, size_t i);

// A 128-byte version 5 PCX header of the layout; Xmin and Ymin 0.
std::vector<uint8_t> PcxHeader(int width, int height, int bitsPerPixel, int planes, int bytesPerLine,
                               int encoding);
// A run-length PCX: the header, then the given data bytes as they stand.
std::vector<uint8_t> PcxFile(const std::vector<uint8_t>& header, const std::vector<uint8_t>& data);

// A raw file: "qxvraw.", the version byte, the size and the pixel bytes as given.
std::vector<uint8_t> QrawFile(uint8_t version, uint16_t width, uint16_t height,
                              const std::vector<uint8_t>& pixels);

// The fixtures above, named: the seeds of the TIFF, PCX and raw readers' sweep and fuzz target.
std::vector<ImageFileFixture> RasterFileFixtures();
