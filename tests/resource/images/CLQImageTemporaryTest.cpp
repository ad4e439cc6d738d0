/*
 * Checks a view over a caller's 32-bit pixel buffer that confines reads and writes to a clip
 * rectangle. Rectangles list left, top, right and bottom, the last two exclusive, while the pixel
 * calls take the row before the column. The tests go from the clip itself to reads, writes and a
 * null buffer.
 */
#include "resource/images/CLQImageTemporary.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A 4 x 3 buffer whose pixel at (row, column) is 0x10 * row + column.
std::vector<uint32_t> NumberedPixels()
{
    std::vector<uint32_t> pixels(12);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            pixels[row * 4 + column] = 0x10 * row + column;
    return pixels;
}

TEST(CLQImageTemporaryTest, ClipIsTheBufferIntersectedWithTheRectangle)
{
    struct Case
    {
        const char* name;
        CGPRect clip;
        CGPRect bounds;
    };
    // Edges are pulled into the buffer, and right and bottom do not fall below left and top. So
    // {10, 10, 20, 20} becomes the empty {4, 3, 4, 3}, and {3, 2, 1, 1} gets width and height 0
    // instead of negative ones.
    const Case cases[] = {
        {"inside", {1, 1, 3, 2}, {1, 1, 3, 2}},
        {"across the top left", {-5, -5, 2, 2}, {0, 0, 2, 2}},
        {"across the bottom right", {2, 1, 100, 100}, {2, 1, 4, 3}},
        {"outside", {10, 10, 20, 20}, {4, 3, 4, 3}},
        {"inverted", {3, 2, 1, 1}, {3, 2, 3, 2}},
    };
    std::vector<uint32_t> pixels = NumberedPixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQImageTemporary view(pixels.data(), 4, 3, c.clip);
        EXPECT_EQ(view.GetBounds(), c.bounds);
        EXPECT_EQ(view.GetWidth(), c.bounds.right - c.bounds.left);
        EXPECT_EQ(view.GetHeight(), c.bounds.bottom - c.bounds.top);
    }
}

TEST(CLQImageTemporaryTest, ReadsOutsideTheClipAnswerNoPixelOrZeros)
{
    std::vector<uint32_t> pixels = NumberedPixels();
    CLQImageTemporary view(pixels.data(), 4, 3, CGPRect(1, 1, 3, 3));
    EXPECT_EQ(view.GetPixel(1, 2), 0x12u);
    // The clip holds rows 1-2 and columns 1-2, so row 3 and column 3 are the first ones past it.
    const int outside[][2] = {{0, 1}, {1, 0}, {1, 3}, {3, 1}, {-1, -1}, {INT32_MIN, INT32_MAX}};
    for (const auto& p : outside) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        EXPECT_EQ(view.GetPixel(p[0], p[1]), NoPixel);
        uint8_t r = 9, g = 9, b = 9, a = 9;
        view.GetPixelRGBA(p[0], p[1], &r, &g, &b, &a);
        EXPECT_EQ(r | g | b | a, 0);
    }
}

TEST(CLQImageTemporaryTest, SetPixelWritesInsideTheClipOnly)
{
    std::vector<uint32_t> pixels(12, 0);
    CLQImageTemporary view(pixels.data(), 4, 3, CGPRect(1, 1, 3, 3));
    view.SetPixel(2, 1, 0x11, 0x22, 0x33, 0x44);
    view.SetPixel(0, 0, 1, 1, 1, 1);
    // Row 2, column 3 is in the buffer but not in the clip: a check against the buffer alone would
    // write pixels[11].
    view.SetPixel(2, 3, 1, 1, 1, 1);
    EXPECT_EQ(pixels[2 * 4 + 1], 0x44112233u);
    uint8_t r = 0, g = 0, b = 0, a = 0;
    view.GetPixelRGBA(2, 1, &r, &g, &b, &a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
    // With the one expected write cleared, a stray write anywhere in the buffer shows in the
    // comparison.
    pixels[2 * 4 + 1] = 0;
    EXPECT_EQ(pixels, std::vector<uint32_t>(12, 0));
}

TEST(CLQImageTemporaryTest, NoBufferReachesNothing)
{
    CLQImageTemporary view(nullptr, 4, 3, CGPRect(0, 0, 4, 3));
    EXPECT_TRUE(view.GetBounds().IsEmpty());
    EXPECT_EQ(view.GetPixel(0, 0), NoPixel);
    view.SetPixel(0, 0, 1, 2, 3, 4);
}

} // namespace
