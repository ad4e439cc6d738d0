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
        std::string source = WritePpm("source.ppm", 37, 23, Colours(c.colours));
        std::string output = PathOf("out.bmp");
        std::string command = FillCommand(c.command, source, output);
        ASSERT_TRUE(Run(command)) << c.name;
        std::string bytes = ReadWholeFile(output);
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
    ASSERT_EQ(bitmap->GetImageCount(), 3);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        IGPImage* frame = bitmap->GetFrame(i);
        ASSERT_EQ(frame->GetWidth(), sizes[i]);
        EXPECT_TRUE(frame->HasAlpha());
        std::vector<uint32_t> expected = Reference(icon + "[" + std::to_string(i) + "]");
        std::vector<uint32_t> ours = BitmapPixels(static_cast<IGPBitmap*>(frame));
        ASSERT_EQ(ours.size(), expected.size());
        int transparent = 0;
        for (size_t k = 0; k < ours.size(); ++k) {
            // A fully transparent pixel's colour is not part of the picture.
            if ((expected[k] >> 24) == 0) {
                EXPECT_EQ(ours[k] >> 24, 0u) << "frame " << i << " pixel " << k;
                ++transparent;
                continue;
            }
            ASSERT_EQ(ours[k], expected[k]) << "frame " << i << " pixel " << k;
        }
        EXPECT_GT(transparent, 0);
    }
}

} // namespace
