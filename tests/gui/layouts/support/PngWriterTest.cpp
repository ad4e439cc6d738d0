#include "gui/layouts/support/PngWriter.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

uint32_t ReadBigEndian(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// The writer's own output, read back chunk by chunk: the test pictures must open anywhere.
TEST(PngWriterTest, WritesAPictureThatReadsBack)
{
    const std::vector<uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00123456};
    const std::vector<uint8_t> png = EncodePng(2, 2, pixels);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // IHDR: 13 bytes, 2 x 2, 8-bit RGB; its CRC over type and data is the standard one.
    EXPECT_EQ(ReadBigEndian(png, 8), 13u);
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(ReadBigEndian(png, 16), 2u);
    EXPECT_EQ(ReadBigEndian(png, 20), 2u);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 2);
    EXPECT_EQ(ReadBigEndian(png, 29), 0xFDD49A73u);
    // IDAT: a zlib header, one final stored block of the two scanlines, the Adler-32.
    const size_t idat = 33;
    const uint32_t length = ReadBigEndian(png, idat);
    EXPECT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    const std::vector<uint8_t> stream(png.begin() + idat + 8, png.begin() + idat + 8 + length);
    ASSERT_EQ(stream.size(), 2u + 5u + 14u + 4u);
    EXPECT_EQ(stream[0], 0x78);
    EXPECT_EQ((stream[0] * 256 + stream[1]) % 31, 0);
    EXPECT_EQ(stream[2], 1);
    EXPECT_EQ(stream[3] | (stream[4] << 8), 14);
    EXPECT_EQ(stream[5] | (stream[6] << 8), 0xFFFF - 14);
    const std::vector<uint8_t> raw(stream.begin() + 7, stream.begin() + 21);
    EXPECT_EQ(raw, (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0x12, 0x34, 0x56}));
    const size_t end = idat + 12 + length;
    EXPECT_EQ(std::string(png.begin() + end + 4, png.begin() + end + 8), "IEND");
    EXPECT_EQ(png.size(), end + 12);
    EXPECT_EQ(ReadBigEndian(png, end + 8), 0xAE426082u);
}

TEST(PngWriterTest, RefusesASizeThatDoesNotMatch)
{
    EXPECT_TRUE(EncodePng(0, 1, {}).empty());
    EXPECT_TRUE(EncodePng(2, 2, {1, 2, 3}).empty());
    EXPECT_FALSE(WritePng("unused.png", 1, 1, {}));
}

// A picture larger than one stored block splits into several, all but the last not final.
TEST(PngWriterTest, LargePicturesSplitIntoStoredBlocks)
{
    const int32_t width = 200;
    const int32_t height = 120; // 120 x 601 scanline bytes: two blocks
    const std::vector<uint8_t> png =
        EncodePng(width, height, std::vector<uint32_t>(width * height, 0xFF336699));
    const uint32_t length = ReadBigEndian(png, 33);
    const size_t stream = 33 + 8;
    EXPECT_EQ(png[stream + 2], 0) << "the first block is not the last";
    EXPECT_EQ(png[stream + 3] | (png[stream + 4] << 8), 65535);
    const size_t second = stream + 2 + 5 + 65535;
    EXPECT_EQ(png[second], 1);
    EXPECT_EQ(static_cast<size_t>(png[second + 1] | (png[second + 2] << 8)), 120u * 601u - 65535u);
    EXPECT_EQ(length, 2u + 5u + 65535u + 5u + (120u * 601u - 65535u) + 4u);
}

} // namespace
