#include "resource/images/jpeg/JpegColourConversion.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The conversion as it is stated: double precision, truncation toward zero to 16 bits.
uint32_t StatedConversion(int luma, int cb, int cr)
{
    auto limit = [](int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); };
    uint32_t r = limit(luma + static_cast<int16_t>((cr - 128) * 1.402));
    uint32_t g = limit(luma - static_cast<int16_t>((cb - 128) * 0.34414 + (cr - 128) * 0.71414));
    uint32_t b = limit(luma + static_cast<int16_t>((cb - 128) * 1.772));
    return 0xFF000000u | r << 16 | g << 8 | b;
}

TEST(JpegColourConversionTest, OnePixelIsTheStatedConversionForEveryChromaPair)
{
    for (int luma : {0, 1, 54, 128, 201, 254, 255}) {
        for (int cb = 0; cb < 256; ++cb) {
            for (int cr = 0; cr < 256; ++cr) {
                ASSERT_EQ(ConvertJpegPixel(luma, cb, cr), StatedConversion(luma, cb, cr))
                    << "Y " << luma << " Cb " << cb << " Cr " << cr;
            }
        }
    }
}

// Rows run eight pixels at a time and finish one by one: rows of every chroma pair with
// lumas that wander over the whole range, and rows of lengths that leave every remainder.
TEST(JpegColourConversionTest, RowsAreTheStatedConversionForEveryChromaPair)
{
    std::vector<uint8_t> luma(256), cb(256), cr(256);
    std::vector<uint32_t> out(256);
    for (int b = 0; b < 256; ++b) {
        for (int r = 0; r < 256; ++r) {
            luma[static_cast<size_t>(r)] = static_cast<uint8_t>(b * 7 + r * 13);
            cb[static_cast<size_t>(r)] = static_cast<uint8_t>(b);
            cr[static_cast<size_t>(r)] = static_cast<uint8_t>(r);
        }
        ConvertJpegPixels(luma.data(), cb.data(), cr.data(), out.data(), 256);
        for (size_t x = 0; x < 256; ++x)
            ASSERT_EQ(out[x], StatedConversion(luma[x], cb[x], cr[x])) << "Cb " << b << " Cr " << x;
    }
    for (int count = 0; count <= 17; ++count) {
        SCOPED_TRACE(count);
        std::vector<uint32_t> row(static_cast<size_t>(count) + 1, 0xDEADBEEF);
        ConvertJpegPixels(luma.data(), cb.data(), cr.data(), row.data(), count);
        for (int x = 0; x < count; ++x)
            EXPECT_EQ(row[static_cast<size_t>(x)],
                      StatedConversion(luma[static_cast<size_t>(x)], cb[static_cast<size_t>(x)],
                                       cr[static_cast<size_t>(x)]));
        EXPECT_EQ(row.back(), 0xDEADBEEFu) << "nothing past the count";
    }
}

// Squares of four pixels share their chroma, the first of each pair in the chroma rows: every
// chroma pair in two rows of lumas that differ, one row alone, and lengths that leave every
// remainder of the sixteen-pixel steps (an odd length ends in half a square).
TEST(JpegColourConversionTest, SquaresAreTheStatedConversionOfTheirFirstChroma)
{
    constexpr size_t kWidth = 512;
    std::vector<uint8_t> top(kWidth), bottom(kWidth), cb(kWidth), cr(kWidth);
    for (int b = 0; b < 256; ++b) {
        for (size_t x = 0; x < kWidth; ++x) {
            top[x] = static_cast<uint8_t>(b * 7 + x * 13);
            bottom[x] = static_cast<uint8_t>(b * 11 + x * 5 + 3);
            cb[x] = static_cast<uint8_t>(b);
            cr[x] = static_cast<uint8_t>(x / 2);
        }
        std::vector<uint32_t> outTop(kWidth), outBottom(kWidth);
        ConvertJpegPixelSquares(top.data(), bottom.data(), cb.data(), cr.data(), outTop.data(),
                                outBottom.data(), static_cast<int>(kWidth));
        for (size_t x = 0; x < kWidth; ++x) {
            ASSERT_EQ(outTop[x], StatedConversion(top[x], cb[x], cr[x])) << "Cb " << b << " x " << x;
            ASSERT_EQ(outBottom[x], StatedConversion(bottom[x], cb[x], cr[x])) << "Cb " << b << " x " << x;
        }
    }
    for (int count = 0; count <= 33; ++count) {
        SCOPED_TRACE(count);
        // Odd samples differ from their pair's first, which is the one that counts.
        std::vector<uint8_t> oddCb = cb, oddCr = cr;
        for (size_t x = 1; x < kWidth; x += 2) {
            oddCb[x] = static_cast<uint8_t>(oddCb[x] + 77);
            oddCr[x] = static_cast<uint8_t>(oddCr[x] + 91);
        }
        std::vector<uint32_t> one(static_cast<size_t>(count) + 1, 0xDEADBEEF);
        std::vector<uint32_t> two(static_cast<size_t>(count) + 1, 0xDEADBEEF);
        ConvertJpegPixelSquares(top.data(), nullptr, oddCb.data(), oddCr.data(), one.data(), nullptr, count);
        for (size_t x = 0; x < static_cast<size_t>(count); ++x)
            EXPECT_EQ(one[x], StatedConversion(top[x], cb[x], cr[x])) << x;
        ConvertJpegPixelSquares(top.data(), bottom.data(), oddCb.data(), oddCr.data(), one.data(), two.data(),
                                count);
        for (size_t x = 0; x < static_cast<size_t>(count); ++x) {
            EXPECT_EQ(one[x], StatedConversion(top[x], cb[x], cr[x])) << x;
            EXPECT_EQ(two[x], StatedConversion(bottom[x], cb[x], cr[x])) << x;
        }
        EXPECT_EQ(one.back(), 0xDEADBEEFu) << "nothing past the count";
        EXPECT_EQ(two.back(), 0xDEADBEEFu) << "nothing past the count";
    }
}

} // namespace
