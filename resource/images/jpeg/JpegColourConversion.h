#pragma once

#include <cstdint>

// The reader's YCbCr to RGB conversion, see note [JPEG colour] in the .cpp: R = Y + t(1.402
// (Cr - 128)), G = Y - t(0.34414 (Cb - 128) + 0.71414 (Cr - 128)), B = Y + t(1.772 (Cb - 128)),
// t truncating toward zero, each limited to 0..255; alpha 255.

// One pixel, blue in bits 0-7.
[[nodiscard]] uint32_t ConvertJpegPixel(int luma, int cb, int cr);
// count pixels of three sample rows into out.
void ConvertJpegPixels(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint32_t* out, int count);
// count pixels of one or two rows (luma1 and out1 null for one) whose chroma is the same in
// each two-by-two square of pixels starting at an even column: cb and cr hold the samples
// of the row, and the first of each pair is read for both.
void ConvertJpegPixelSquares(const uint8_t* luma0, const uint8_t* luma1, const uint8_t* cb, const uint8_t* cr,
                             uint32_t* out0, uint32_t* out1, int count);
// count grey samples into out as pixels of equal red, green and blue; alpha 255.
void ConvertJpegGreyPixels(const uint8_t* luma, uint32_t* out, int count);
// count pixels of three sample rows of R, G and B into out, as they stand; alpha 255.
void ConvertJpegRgbPixels(const uint8_t* red, const uint8_t* green, const uint8_t* blue, uint32_t* out,
                          int count);
