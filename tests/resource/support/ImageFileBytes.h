#pragma once

#include <cstdint>
#include <vector>

// Image files built field by field around packed device-independent bitmaps (DibBytes.h).

// A BMP file: "BM", the file size, the pixel-data offset (after the header block of the
// packed bitmap, whose first headerBlock bytes are header, masks and palette), then it.
std::vector<uint8_t> BmpFile(const std::vector<uint8_t>& packedDib, uint32_t headerBlock);

// One image of an icon file: width and height as the directory gives them, the colour
// count and bit count bytes, and the image's bytes (a DIB of twice the height, then the
// mask).
struct IconImage
{
    int width;
    int height;
    int colorCount;
    int bitCount;
    std::vector<uint8_t> bytes;
};
// The header, the directory (image offsets as the images lie) and the images in order.
std::vector<uint8_t> IconFile(const std::vector<IconImage>& images);
