/*
 * Compares the BMP and icon readers with ImageMagick on files that external tools write during the
 * test. Each test makes a source picture, has a command convert it, checks in the file's raw bytes
 * that the wanted format came out, and only then compares the pixels of both decoders. Without
 * that check in between, a tool that picks another depth or header would leave a reader path
 * untested unnoticed. Pixels are compared as 0xAARRGGBB, exactly where both sides agree on
 * widening samples and by their top bits elsewhere.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/compare/ToolComparison.h"
#include "resource/images/registry/CLQImageInstance.h"

#include <gtest/gtest.h>

// BMP and icon files written by ImageMagick and netpbm, decoded by the readers and by
// ImageMagick, whose decoding is the reference.

namespace {

class DibReaderCompare : public ToolComparison
{
};

TEST_F(DibReaderCompare, BmpFilesOfBothWritersDecodeAsImageMagickDecodesThem)
{
    struct Case
    {
        const char* name;
        int colours;
        std::string command; // %s: the source, %o: the output
        int bitCount;
        int compression;
    };
    // The colour counts suit the depths: 2 fit 1 bit, 11 need 4 bits, 200 need 8, and 700 are too
    // many for a table of 256.
    const Case cases[] = {
        {"IM 1 bit", 2, "convert %s -type Palette -compress None BMP3:%o", 1, 0},
        {"IM 4 bits", 11, "convert %s -type Palette -compress None BMP3:%o", 4, 0},
        {"IM 8 bits", 200, "convert %s -type Palette -compress None BMP3:%o", 8, 0},
        {"IM 24 bits", 700, "convert %s -type TrueColor -compress None BMP3:%o", 24, 0},
        {"IM RLE8", 60, "convert %s -type Palette -compress RLE BMP3:%o", 8, 1},
        {"netpbm 1 bit", 2, "ppmtobmp -bpp 1 %s > %o", 1, 0},
        {"netpbm 4 bits", 11, "ppmtobmp -bpp 4 %s > %o", 4, 0},
        {"netpbm 8 bits", 200, "ppmtobmp -bpp 8 %s > %o", 8, 0},
        {"netpbm 24 bits", 700, "ppmtobmp -bpp 24 %s > %o", 24, 0},
    };
    for (const Case& c : cases) {
        // A width of 37 leaves padding at the end of the rows: at 24 bits a row has 111 bytes and
        // is stored as 112.
        std::string source = WritePpm("source.ppm", 37, 23, Colours(c.colours));
        std::string output = PathOf("out.bmp");
        std::string command = FillCommand(c.command, source, output);
        ASSERT_TRUE(Run(command)) << c.name;
        std::string bytes = ReadWholeFile(output);
        // 54 bytes are the 14-byte file header and a 40-byte bitmap header, so the reads at 28
        // (bits per pixel) and 30 (compression) stay inside. Both are the low bytes of
        // little-endian fields.
        ASSERT_GT(bytes.size(), 54u) << c.name;
        EXPECT_EQ(static_cast<uint8_t>(bytes[28]), c.bitCount)
            << c.name << ": the writer chose another depth";
        EXPECT_EQ(static_cast<uint8_t>(bytes[30]), c.compression) << c.name;
        RefPtr<IGPBitmap> bitmap = LoadFile(output);
        ASSERT_EQ(bitmap->GetWidth(), 37) << c.name;
        ASSERT_EQ(bitmap->GetHeight(), 23) << c.name;
        EXPECT_EQ(BitmapPixels(bitmap.Get()), Reference(output)) << c.name;
    }
}

// A source with an alpha ramp across it, as a PNG.
std::string WriteAlphaSource(const std::string& path, int width, int height)
{
    PngFileLayout layout;
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(height);
    layout.pixels = NoisePixels(layout.width, layout.height, 4, 9);
    // Alpha grows with the column, from 0 on the left to 255 on the right; at width 37, column 1
    // gets 255 / 36 = 7. The width must be above 1, or this divides by zero.
    for (size_t i = 0; i < layout.pixels.size() / 4; ++i)
        layout.pixels[4 * i + 3] = static_cast<uint8_t>(i % static_cast<size_t>(width) * 255 / (width - 1));
    std::vector<uint8_t> png = WritePng(layout);
    // The unnamed stream closes at the end of the statement, so the file is complete before a tool
    // opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

// Every channel of each pixel kept to its top bits: ImageMagick widens a 4-, 5- or 6-bit
// sample otherwise than the reader (which scales by 255 / maximum), but both keep the sample.
std::vector<uint32_t> TopBits(const std::vector<uint32_t>& pixels, const uint32_t bits[4])
{
    const uint32_t shifts[4] = {16, 8, 0, 24}; // red, green, blue, alpha in 0xAARRGGBB
    std::vector<uint32_t> kept;
    for (uint32_t pixel : pixels) {
        uint32_t value = 0;
        // A 4-bit sample 9 scaled by 255 / 15 is 0x99, and its top four bits are 9 again. Channels
        // are packed from the lowest byte up as red, green, blue, alpha, so the result is for
        // comparison only and not a pixel. A bit count above 8 would make the shift invalid.
        for (int channel = 0; channel < 4; ++channel)
            value |= (pixel >> shifts[channel] & 0xFF) >> (8 - bits[channel]) << (8 * channel);
        kept.push_back(value);
    }
    return kept;
}

// The bottom-up file made top-down: the height negated and the rows stored the other way.
std::string TopDownCopy(const std::string& bytes)
{
    // The casts through uint8_t matter where char is signed: a byte of 0x80 or more would
    // otherwise spread ones over the higher bytes.
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    // The file header holds the offset of the bits at 10; width, height and depth follow at 18, 22
    // and 28. The depth is a 16-bit field, so the mask cuts off the compression read along with
    // it.
    uint32_t offset = le32(10);
    auto width = static_cast<int32_t>(le32(18));
    auto height = static_cast<int32_t>(le32(22));
    uint32_t bitCount = le32(28) & 0xFFFF;
    // At 37 pixels of 16 bits this is (592 + 31) / 32 * 4 = 76 bytes. Rows of equal length exist
    // only in uncompressed files, so run-length files cannot be turned this way.
    size_t rowBytes = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
    // Everything before the bits is kept, masks included; data after the rows is not copied.
    std::string copy = bytes.substr(0, offset);
    // Height 23 becomes 0xFFFFFFE9, stored from the low byte as E9 FF FF FF.
    uint32_t negative = static_cast<uint32_t>(-height);
    for (int i = 0; i < 4; ++i)
        copy[22 + static_cast<size_t>(i)] = static_cast<char>(negative >> (8 * i));
    // The last row of a bottom-up file is the top of the picture, so it goes first.
    for (int row = height - 1; row >= 0; --row)
        copy += bytes.substr(offset + rowBytes * static_cast<size_t>(row), rowBytes);
    return copy;
}

TEST_F(DibReaderCompare, AlphaMasksAndTopDownFilesDecodeAsImageMagickDecodesThem)
{
    struct Case
    {
        const char* name;
        std::string command; // %s: the source with alpha, %o: the output
        int bitCount;
        uint32_t headerSize;
        uint32_t bits[4]; // red, green, blue and alpha bits that both decodings keep
        bool hasAlpha;
    };
    // The bit counts follow each format's masks. RGB565 stores no alpha but still compares 8 bits
    // of it, so both decoders must fill in the same value.
    const Case cases[] = {
        {"BMP 32 with alpha", "convert %s BMP:%o", 32, 124, {8, 8, 8, 8}, true},
        {"ARGB4444", "convert %s -define bmp:subtype=ARGB4444 BMP:%o", 16, 124, {4, 4, 4, 4}, true},
        {"ARGB1555", "convert %s -define bmp:subtype=ARGB1555 BMP:%o", 16, 124, {5, 5, 5, 1}, true},
        {"RGB565", "convert %s -alpha off -define bmp:subtype=RGB565 BMP:%o", 16, 124, {5, 6, 5, 8}, false},
        {"BMP 24", "convert %s -alpha off BMP:%o", 24, 124, {8, 8, 8, 8}, false},
        {"BMP3 24", "convert %s -alpha off BMP3:%o", 24, 40, {8, 8, 8, 8}, false},
    };
    std::string source = WriteAlphaSource(PathOf("alpha.png"), 37, 23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = PathOf("out.bmp");
        ASSERT_TRUE(Run(FillCommand(c.command, source, output)));
        std::string bytes = ReadWholeFile(output);
        ASSERT_GT(bytes.size(), 54u);
        ASSERT_EQ(static_cast<uint8_t>(bytes[28]), c.bitCount) << "the writer chose another depth";
        // The header's size is at offset 14, and both 124 and 40 fit its low byte.
        ASSERT_EQ(static_cast<uint8_t>(bytes[14]), c.headerSize) << "the writer chose another header";
        std::vector<uint32_t> reference = TopBits(Reference(output), c.bits);
        std::string topDown = PathOf("top-down.bmp");
        std::ofstream(topDown, std::ios::binary) << TopDownCopy(bytes);
        // Shows that the turned copy is the same picture to ImageMagick, so a later difference
        // points at the reader and not at TopDownCopy.
        EXPECT_EQ(TopBits(Reference(topDown), c.bits), reference) << "ImageMagick reads the copy otherwise";
        for (const std::string& path : {output, topDown}) {
            SCOPED_TRACE(path);
            RefPtr<IGPBitmap> bitmap = LoadFile(path);
            ASSERT_EQ(bitmap->GetWidth(), 37);
            ASSERT_EQ(bitmap->GetHeight(), 23);
            EXPECT_EQ(bitmap->HasAlpha(), c.hasAlpha);
            EXPECT_EQ(TopBits(BitmapPixels(bitmap.Get()), c.bits), reference);
        }
    }
}

TEST_F(DibReaderCompare, IconFramesDecodeAsImageMagickDecodesThem)
{
    PngFileLayout layout;
    layout.width = 64;
    layout.height = 64;
    layout.pixels = NoisePixels(64, 64, 4, 5);
    // The left half transparent, the rest opaque but for a band of half alpha.
    for (size_t i = 0; i < layout.pixels.size() / 4; ++i)
        layout.pixels[4 * i + 3] = i % 64 < 32 ? 0 : (i % 64 < 40 ? 128 : 255);
    std::vector<uint8_t> png = WritePng(layout);
    std::string source = PathOf("source.png");
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::string icon = PathOf("out.ico");
    ASSERT_TRUE(Run(std::string(kConvert) + " " + source + " -define icon:auto-resize=16,32,48 " + icon));
    RefPtr<IGPBitmap> bitmap = LoadFile(icon);
    // The frames are expected in the order in which the command lists the sizes.
    ASSERT_EQ(bitmap->GetImageCount(), 3);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        IGPImage* frame = bitmap->GetFrame(i);
        ASSERT_EQ(frame->GetWidth(), sizes[i]);
        EXPECT_TRUE(frame->HasAlpha());
        // ImageMagick picks one image of a file by an index in brackets, counted from 0 like
        // GetFrame.
        std::vector<uint32_t> expected = Reference(icon + "[" + std::to_string(i) + "]");
        std::vector<uint32_t> ours = BitmapPixels(static_cast<IGPBitmap*>(frame));
        ASSERT_EQ(ours.size(), expected.size());
        int transparent = 0;
        for (size_t k = 0; k < ours.size(); ++k) {
            // A fully transparent pixel's colour is not part of the picture.
            if ((expected[k] >> 24) == 0) {
                // Only the alpha has to agree here, as the decoders may leave different colours
                // under it.
                EXPECT_EQ(ours[k] >> 24, 0u) << "frame " << i << " pixel " << k;
                ++transparent;
                continue;
            }
            ASSERT_EQ(ours[k], expected[k]) << "frame " << i << " pixel " << k;
        }
        // Without a transparent pixel the branch above would not have been tested for this frame.
        EXPECT_GT(transparent, 0);
    }
}

// Covers icons whose large entry is an embedded PNG next to a small one. The alpha source is 256
// pixels wide, so its alpha equals the column number.
TEST_F(DibReaderCompare, IconsOf256PixelsWithPngEntriesDecodeAsImageMagickDecodesThem)
{
    std::string source = WriteAlphaSource(PathOf("alpha256.png"), 256, 256);
    std::string icon = PathOf("large.ico");
    ASSERT_TRUE(Run(std::string(kConvert) + " " + source + " -define icon:auto-resize=256,48 " + icon));
    std::string bytes = ReadWholeFile(icon);
    // An icon file starts with 6 bytes followed by 16 bytes per entry, so two entries end at 38.
    ASSERT_GT(bytes.size(), 38u);
    // The width is a single byte, in which 256 is written as 0.
    ASSERT_EQ(bytes[6], 0) << "the first entry is not 256 pixels wide";
    // The offset of the first image is the last field of its entry, at 6 + 12 = 18. The top byte
    // is widened to unsigned before the shift, since 24 places would push it into the sign bit of
    // an int.
    uint32_t firstImage = static_cast<uint8_t>(bytes[18]) | static_cast<uint8_t>(bytes[19]) << 8 |
                          static_cast<uint8_t>(bytes[20]) << 16 |
                          static_cast<uint32_t>(static_cast<uint8_t>(bytes[21])) << 24;
    // A PNG file starts with the byte 0x89 and then these letters, hence the + 1.
    ASSERT_EQ(bytes.substr(firstImage + 1, 3), "PNG") << "the writer stored the 256-pixel image otherwise";
    RefPtr<IGPBitmap> bitmap = LoadFile(icon);
    ASSERT_EQ(bitmap->GetImageCount(), 2);
    const int sizes[] = {256, 48};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        auto* frame = static_cast<IGPBitmap*>(bitmap->GetFrame(i));
        ASSERT_EQ(frame->GetWidth(), sizes[i]);
        ASSERT_EQ(frame->GetHeight(), sizes[i]);
        EXPECT_TRUE(frame->HasAlpha());
        std::vector<uint32_t> expected = Reference(icon + "[" + std::to_string(i) + "]");
        std::vector<uint32_t> ours = BitmapPixels(frame);
        ASSERT_EQ(ours.size(), expected.size());
        for (size_t k = 0; k < ours.size(); ++k) {
            // A fully transparent pixel's colour is not part of the picture.
            if ((expected[k] >> 24) == 0)
                ASSERT_EQ(ours[k] >> 24, 0u) << "pixel " << k;
            else
                ASSERT_EQ(ours[k], expected[k]) << "pixel " << k;
        }
    }
}

} // namespace
