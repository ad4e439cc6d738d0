/*
 * Checks the PNG reader against libpng on files ImageMagick converts during the test, and checks
 * that undefined headers are refused. A source picture is written as PPM, PGM or PAM, converted
 * with options for one layout, read back and confirmed from its IHDR bytes, then decoded by both
 * sides and compared pixel by pixel. A second test loads plain and interlaced versions of a
 * picture through a hook and expects equal results. The refusal test needs no tool, as it
 * assembles its files from chunks.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/compare/ToolComparison.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"

#include <gtest/gtest.h>

// PNG files of every colour type, bit depth and interlace method, written by ImageMagick at
// test time and decoded by the reader and by libpng in process; headers the format does not
// define, written field by field, are refused.

namespace {

class PngLayoutsCompare : public ToolComparison
{
protected:
    // A P5 picture of width x height whose grey levels are the multiples of step up to 255.
    static std::string WritePgm(const std::string& name, int width, int height, int step)
    {
        std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary);
        out << "P5\n" << width << " " << height << "\n255\n";
        // Step 255 gives 2 levels, 85 gives 4 and 17 gives 16, just what grey depths of 1, 2 and 4
        // bits can hold, so those conversions lose nothing. At x = 4, y = 1 with step 85, the sum
        // is 1 + 5 + 4 = 10, its remainder by 4 is 2, and the byte is 170.
        const int levels = 255 / step + 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.put(static_cast<char>((x / 3 + y * 5 + x * y) % levels * step));
        return path;
    }
    // A P7 RGBA picture of irregular colours and alpha.
    static std::string WritePam(const std::string& name, int width, int height)
    {
        std::string path = PathOf(name);
        std::ofstream out(path, std::ios::binary);
        out << "P7\nWIDTH " << width << "\nHEIGHT " << height
            << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        std::vector<uint8_t> noise =
            NoisePixels(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 4, 11);
        // Every fourth byte is alpha and keeps the full range of the noise. Colours are halved and
        // drift up by one per 97 bytes; at 37 x 23 they reach at most 127 + 35 = 162, so none
        // wraps.
        for (size_t i = 0; i < noise.size(); ++i)
            out.put(static_cast<char>(i % 4 == 3 ? noise[i] : noise[i] / 2 + static_cast<uint8_t>(i / 97)));
        return path;
    }
    static std::vector<uint8_t> ReadBytes(const std::string& path)
    {
        std::string text = ReadWholeFile(path);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
};

// The file with a tRNS chunk put before its first IDAT chunk.
std::vector<uint8_t> WithTrns(const std::vector<uint8_t>& file, const std::vector<uint8_t>& trns)
{
    // Chunks start after the 8-byte signature. One takes 12 bytes besides its data, for length,
    // type and CRC, so IHDR with 13 bytes moves idat from 8 to 33. The file must have an IDAT
    // chunk, since the position found is used as it is.
    size_t idat = 8;
    while (idat + 8 <= file.size() &&
           std::string(file.begin() + static_cast<std::ptrdiff_t>(idat + 4),
                       file.begin() + static_cast<std::ptrdiff_t>(idat + 8)) != "IDAT") {
        uint32_t length = static_cast<uint32_t>(file[idat]) << 24 |
                          static_cast<uint32_t>(file[idat + 1]) << 16 |
                          static_cast<uint32_t>(file[idat + 2]) << 8 | file[idat + 3];
        idat += 12 + length;
    }
    std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(idat));
    // Right before IDAT is also after any PLTE, the order the format requires. A tRNS chunk
    // already in the file would not be replaced, so pass files without one.
    AppendPngChunk(out, "tRNS", trns);
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(idat), file.end());
    return out;
}

// Ours, whole and through a decoder handing its output out in 7-byte pieces, against
// libpng's, pixel for pixel; has-alpha follows the colour type and tRNS.
void ExpectLikeLibpng(const std::vector<uint8_t>& file, const std::string& name)
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> expected;
    // A failed ASSERT leaves only this function; the calling test goes on with its next case.
    ASSERT_TRUE(DecodeWithLibpng(file, &width, &height, &expected)) << name;
    // Byte 25 is the colour type in IHDR: 8 bytes of signature, 8 of length and type, 8 of width
    // and height, then the bit depth at 24. Types 4 and 6 carry alpha themselves.
    const bool hasAlpha = file[25] == 4 || file[25] == 6 ||
                          std::string(file.begin(), file.end()).find("tRNS") != std::string::npos;
    // The rounds differ in inflater as well as piece size: false passes the reader no decoder
    // factory, true passes the seven-byte test decoder.
    for (bool inPieces : {false, true}) {
        SCOPED_TRACE(inPieces ? "in pieces" : "whole");
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(LoadPngForTest(file, inPieces));
        ASSERT_TRUE(bitmap) << name;
        ASSERT_EQ(bitmap->GetWidth(), static_cast<int>(width)) << name;
        ASSERT_EQ(bitmap->GetHeight(), static_cast<int>(height)) << name;
        EXPECT_EQ(BitmapPixels(bitmap.Get()), expected) << name;
        EXPECT_EQ(bitmap->HasAlpha(), hasAlpha) << name;
    }
}

TEST_F(PngLayoutsCompare, ImageMagickFilesOfEveryLayoutDecodeAsLibpngDecodesThem)
{
    const std::string noBackground = " -define png:exclude-chunks=bKGD"; // bKGD adds a palette entry
    const std::string photo = WritePpm("photo.ppm", 37, 23, Colours(251));
    // At 3 x 2 the interlace passes 2, 3 and 5 are empty, as they start at column 4, row 4 and row
    // 2. Passes 1, 4 and 6 hold one pixel and pass 7 holds three, six in all.
    const std::string tiny = WritePpm("tiny.ppm", 3, 2, Colours(251));
    const std::string two = WritePpm("two.ppm", 37, 23, Colours(2));
    const std::string four = WritePpm("four.ppm", 37, 23, Colours(4));
    const std::string sixteen = WritePpm("sixteen.ppm", 37, 23, Colours(16));
    const std::string grey2 = WritePgm("grey2.pgm", 37, 23, 255);
    const std::string grey4 = WritePgm("grey4.pgm", 37, 23, 85);
    const std::string grey16 = WritePgm("grey16.pgm", 37, 23, 17);
    const std::string rgba = WritePam("rgba.pam", 37, 23);
    const std::string keyColour = " -transparent '#4F3D57'"; // Colours' second colour
    // One conversion with the IHDR values it must lead to. trns serves the grey depths below 8,
    // where the key is given as a raw sample value instead of a colour option.
    struct Case
    {
        const char* name;
        std::string source;
        std::string options; // between the source and the output
        int colorType;
        int bitDepth;
        int interlace;
        std::vector<uint8_t> trns; // added to the tool's file when not empty
    };
    auto png = [](int type, int depth) {
        return " -define png:color-type=" + std::to_string(type) +
               " -define png:bit-depth=" + std::to_string(depth);
    };
    // The key '#888888' is 136 = 8 x 17, a level grey16 really contains, so some pixels do turn
    // transparent. A grey tRNS is one 16-bit sample: {0, 2} keys level 2 of a 2-bit picture.
    // {0x12, 0x37} is 0x1237, too large for 4 bits though its low four bits are 7, and the reader
    // must treat it as libpng does.
    const Case cases[] = {
        {"grey 1", grey2, png(0, 1), 0, 1, 0, {}},
        {"grey 2", grey4, png(0, 2), 0, 2, 0, {}},
        {"grey 4", grey16, png(0, 4), 0, 4, 0, {}},
        {"grey 8", photo, " -colorspace Gray" + png(0, 8), 0, 8, 0, {}},
        {"grey 16", photo, " -colorspace Gray" + png(0, 16), 0, 16, 0, {}},
        {"grey 8 keyed", grey16, " -transparent '#888888'" + png(0, 8), 0, 8, 0, {}},
        {"grey 16 keyed", grey16, " -transparent '#888888'" + png(0, 16), 0, 16, 0, {}},
        {"grey 1 keyed", grey2, png(0, 1), 0, 1, 0, {0, 1}},
        {"grey 2 keyed", grey4, png(0, 2), 0, 2, 0, {0, 2}},
        {"grey 4 keyed beyond its depth", grey16, png(0, 4), 0, 4, 0, {0x12, 0x37}},
        {"rgb 16", photo, png(2, 16), 2, 16, 0, {}},
        {"rgb 8 keyed", four, keyColour + png(2, 8), 2, 8, 0, {}},
        {"rgb 16 keyed", four, keyColour + png(2, 16), 2, 16, 0, {}},
        {"indexed 1", two, noBackground + png(3, 1), 3, 1, 0, {}},
        {"indexed 2", four, noBackground + png(3, 2), 3, 2, 0, {}},
        {"indexed 4", sixteen, noBackground + png(3, 4), 3, 4, 0, {}},
        {"indexed 2 with alpha",
         four,
         noBackground + keyColour + " -type PaletteAlpha -define png:bit-depth=2",
         3,
         2,
         0,
         {}},
        {"grey and alpha 16", rgba, " -colorspace Gray" + png(4, 16), 4, 16, 0, {}},
        {"rgba 16", rgba, png(6, 16), 6, 16, 0, {}},
        {"interlaced grey 1", grey2, png(0, 1) + " -interlace PNG", 0, 1, 1, {}},
        {"interlaced grey 8", photo, " -colorspace Gray" + png(0, 8) + " -interlace PNG", 0, 8, 1, {}},
        {"interlaced grey 16 keyed",
         grey16,
         " -transparent '#888888'" + png(0, 16) + " -interlace PNG",
         0,
         16,
         1,
         {}},
        {"interlaced rgb 8", photo, png(2, 8) + " -interlace PNG", 2, 8, 1, {}},
        {"interlaced rgb 16", photo, png(2, 16) + " -interlace PNG", 2, 16, 1, {}},
        {"interlaced indexed 4", sixteen, noBackground + png(3, 4) + " -interlace PNG", 3, 4, 1, {}},
        {"interlaced indexed 8", photo, noBackground + png(3, 8) + " -interlace PNG", 3, 8, 1, {}},
        {"interlaced grey and alpha 8",
         rgba,
         " -colorspace Gray" + png(4, 8) + " -interlace PNG",
         4,
         8,
         1,
         {}},
        {"interlaced rgba 8", rgba, png(6, 8) + " -interlace PNG", 6, 8, 1, {}},
        {"interlaced rgba 16", rgba, png(6, 16) + " -interlace PNG", 6, 16, 1, {}},
        {"interlaced 3 x 2, passes without pixels", tiny, png(2, 8) + " -interlace PNG", 2, 8, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = PathOf("layout.png");
        // The quotes keep the shell from splitting paths, and the PNG: prefix sets the format
        // whatever the file name. All cases write to the same path, so the file has to be read
        // before the next conversion.
        ASSERT_TRUE(Run(std::string(kConvert) + " '" + c.source + "'" + c.options + " 'PNG:" + out + "'"));
        std::vector<uint8_t> file = ReadBytes(out);
        // Signature and IHDR chunk take 8 + 25 = 33 bytes, so this guards the fixed offsets 24, 25
        // and 28 read below.
        ASSERT_GT(file.size(), 33u);
        // The tool wrote the layout the row names.
        ASSERT_EQ(file[25], c.colorType);
        ASSERT_EQ(file[24], c.bitDepth);
        ASSERT_EQ(file[28], c.interlace);
        // Inserted only after the layout checks. IHDR stays in place, so the offsets
        // ExpectLikeLibpng uses still hold.
        if (!c.trns.empty())
            file = WithTrns(file, c.trns);
        ExpectLikeLibpng(file, c.name);
    }
}

// A load hook sees the same writes, in whatever order the passes make them, whether the
// picture is interlaced or not: it shrinks the picture and drops a column.
TEST_F(PngLayoutsCompare, AHookSeesInterlacedPixelsAsItSeesTheRowsOfAPlainFile)
{
    const std::string photo = WritePpm("hooked.ppm", 37, 23, Colours(251));
    const std::string grey = WritePgm("hooked.pgm", 37, 23, 255);
    struct Case
    {
        const char* name;
        std::string source;
        std::string options;
        int divisor;
    };
    const Case cases[] = {
        {"rgb 8, full size", photo, " -define png:color-type=2 -define png:bit-depth=8", 1},
        {"rgb 8, half size", photo, " -define png:color-type=2 -define png:bit-depth=8", 2},
        {"grey 1, half size", grey, " -define png:color-type=0 -define png:bit-depth=1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the plain file's result and index 1 the interlaced one's.
        std::vector<uint32_t> pixels[2];
        int asked[2] = {};
        for (int interlace = 0; interlace < 2; ++interlace) {
            const std::string out = PathOf("hooked.png");
            ASSERT_TRUE(Run(std::string(kConvert) + " '" + c.source + "'" + c.options +
                            (interlace != 0 ? " -interlace PNG" : "") + " 'PNG:" + out + "'"));
            std::vector<uint8_t> file = ReadBytes(out);
            ASSERT_EQ(file[28], interlace);
            RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
            RefPtr<CLQImageFilePng> reader = MakeRef<CLQImageFilePng>();
            registry->AddParser(reader.Get(), nullptr);
            // A new hook for each load keeps the two counts apart; one hook shared by both would
            // mix them.
            RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(c.divisor, 1000, 5);
            RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(
                registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), hook.Get()));
            ASSERT_TRUE(bitmap);
            // Integer division drops the odd column: 37 / 2 is 18.
            EXPECT_EQ(bitmap->GetWidth(), 37 / c.divisor);
            pixels[interlace] = BitmapPixels(bitmap.Get());
            asked[interlace] = hook->m_asked;
        }
        EXPECT_EQ(asked[0], 37 * 23) << "every pixel of the file is offered";
        // 851 again for the interlaced file: a reader that offered a pixel in more than one pass,
        // or skipped a pass, would change the count.
        EXPECT_EQ(asked[1], asked[0]);
        EXPECT_EQ(pixels[1], pixels[0]);
        // Two blank pictures would pass the comparison above, so the result must not be opaque
        // black throughout.
        EXPECT_NE(pixels[0], std::vector<uint32_t>(pixels[0].size(), 0xFF000000u));
    }
}

TEST(PngLayoutsRefused, HeadersTheFormatDoesNotDefineGiveNoPicture)
{
    // Values stand in IHDR order, bit depth before colour type, unlike the conversion table, which
    // puts colour type first. Thus {"grey 3", 3, 0, 0} is depth 3 with colour type 0.
    struct Case
    {
        const char* name;
        uint8_t bitDepth;
        uint8_t colorType;
        uint8_t interlace;
    };
    constexpr Case kCases[] = {
        {"colour type 1", 8, 1, 0}, {"colour type 5", 8, 5, 0},      {"colour type 7", 8, 7, 0},
        {"grey 3", 3, 0, 0},        {"grey 32", 32, 0, 0},           {"rgb 4", 4, 2, 0},
        {"indexed 16", 16, 3, 0},   {"grey and alpha 2", 2, 4, 0},   {"rgba 1", 1, 6, 0},
        {"bit depth 0", 0, 6, 0},   {"interlace method 2", 8, 6, 2}, {"interlace method 255", 8, 2, 255},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        // A 4 x 2 picture. The chunk gets a correct length and CRC from AppendPngChunk, so the
        // header's values are what remains to be refused.
        AppendPngChunk(file, "IHDR", {0, 0, 0, 4, 0, 0, 0, 2, c.bitDepth, c.colorType, 0, 0, c.interlace});
        // Data a decoder could make something of: four rows' worth of zero bytes.
        std::vector<uint8_t> zeros(2 * (1 + 4 * 8), 0);
        // The 66 raw bytes are two rows of a filter byte and 32 bytes, enough for four pixels of 8
        // bytes, the widest layout the format has. A refusal therefore cannot come from too little
        // data.
        uLongf size = compressBound(static_cast<uLong>(zeros.size()));
        std::vector<uint8_t> idat(size);
        compress2(idat.data(), &size, zeros.data(), static_cast<uLong>(zeros.size()), 6);
        idat.resize(size);
        AppendPngChunk(file, "IDAT", idat);
        AppendPngChunk(file, "IEND", {});
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> reference;
        EXPECT_FALSE(DecodeWithLibpng(file, &width, &height, &reference)) << "libpng refuses it too";
        RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(LoadPngForTest(file));
        // Refusal shows as a bitmap object of 0 x 0 with null pixels, not as a null pointer, so a
        // caller has to look at the size to tell that loading failed.
        ASSERT_TRUE(bitmap) << "the registry answers an empty picture";
        EXPECT_EQ(bitmap->GetWidth(), 0);
        EXPECT_EQ(bitmap->GetHeight(), 0);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
    }
}

} // namespace
