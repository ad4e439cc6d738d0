#pragma once

#include <cstddef>
#include <cstdint>

struct CPngDecodeState;
struct CPngHeader;

// How the rows of a PNG header are laid out and how their bytes become pixels. See note
// [PNG samples] in the .cpp.

// Bits per pixel of a legal colour type and bit depth with interlace method 0 or 1; 0 for
// any other header, which the reader refuses.
int PngBitsPerPixel(const CPngHeader& header);
// The distance the row filters look back: the bytes of a pixel, at least 1.
size_t PngFilterDistance(int bitsPerPixel);
// Bytes of a row of width pixels, filter byte excluded.
size_t PngRowBytes(uint32_t width, int bitsPerPixel);

// One pass of the rows: its pixels are those at (xStart + i x xStep, yStart + j x yStep).
struct CPngPass
{
    uint32_t xStart;
    uint32_t yStart;
    uint32_t xStep;
    uint32_t yStep;
};
// The passes of an interlace method (0 or 1) and their count.
const CPngPass* PngPasses(int interlace, int* count);
// Columns or rows of a pass over a picture side of size pixels: 0 when the pass has none.
uint32_t PngPassExtent(uint32_t size, uint32_t start, uint32_t step);

// The count pixels of an unfiltered row as 0xAARRGGBB, by the header and the PLTE and tRNS
// chunks of the state.
void ConvertPngRow(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out);
