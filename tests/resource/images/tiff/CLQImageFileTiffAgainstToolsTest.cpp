/*
 * Checks the TIFF reader against files that command-line tools write while the test runs;
 * /usr/bin/convert, tiffcp, tiff2rgba and /usr/bin/python3 have to be present, or the tests fail.
 * The fixture creates one temporary folder with source pictures and a Python dump script, and the
 * tests then work through that folder in sequence. For each layout a command writes a TIFF,
 * Reference gets the tools' pixels, and Load and Decoded get the reader's in the same form.
 * Working files keep the same names from case to case, so old results are removed where they could
 * pass for new ones.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/RgbaPixels.h"

#include <gtest/gtest.h>

// TIFF files written by ImageMagick and tiffcp in the layouts the reader decodes, compared
// pixel for pixel with libtiff's tiff2rgba decoding of the same file where it is opaque, and
// with ImageMagick's where it is translucent: tiff2rgba multiplies colours by alpha, while
// pictures hold them straight. And files in layouts it does not decode, which tiff2rgba
// reads and the reader refuses.

namespace {

// Dumps the pixels of every directory of a file tiff2rgba wrote (uncompressed RGBA strips)
// as raw RGBA, and each directory's size as "width height" lines.
const char kStripDump[] = R"(import struct, sys
b = open(sys.argv[1], 'rb').read()
e = '<' if b[:2] == b'II' else '>'
offset = struct.unpack(e + 'I', b[4:8])[0]
pixels = bytearray()
sizes = []
while offset:
    n = struct.unpack(e + 'H', b[offset:offset + 2])[0]
    tags = {}
    for i in range(n):
        at = offset + 2 + 12 * i
        tag, kind, count = struct.unpack(e + 'HHI', b[at:at + 8])
        size = {3: 2, 4: 4}.get(kind, 1)
        field = at + 8 if size * count <= 4 else struct.unpack(e + 'I', b[at + 8:at + 12])[0]
        if kind in (3, 4):
            tags[tag] = list(struct.unpack(e + ('H' if kind == 3 else 'I') * count, b[field:field + size * count]))
    for start, length in zip(tags[273], tags[279]):
        pixels += b[start:start + length]
    sizes.append('%d %d' % (tags[256][0], tags[257][0]))
    offset = struct.unpack(e + 'I', b[offset + 2 + 12 * n:offset + 6 + 12 * n])[0]
open(sys.argv[2], 'wb').write(pixels)
open(sys.argv[3], 'w').write('\n'.join(sizes))
)";

// Holds the folder and the helpers that run the tools. The state is static because the sources are
// written once for the suite, and the tests reuse them without changing them.
class CLQImageFileTiffAgainstToolsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders. PathOf dereferences s_folder, so it has to be set before anything else
        // here runs.
        s_folder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                             ("qxv-tiff-tools-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*s_folder);
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before any test starts Python on it.
        std::ofstream(PathOf("dump.py")) << kStripDump;
        WriteSources();
    }
    static void TearDownTestSuite()
    {
        std::filesystem::remove_all(*s_folder);
        delete s_folder;
        s_folder = nullptr;
    }

    static std::string PathOf(const std::string& name) { return (*s_folder / name).string(); }
    // Sends the output to /dev/null and reports success only for exit status 0. In commands joined
    // with &&, a failing first tool keeps the second from running and makes the whole command
    // fail.
    static bool Run(const std::string& command)
    {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    // A file that cannot be opened gives an empty string and no error, so callers learn of a
    // missing result by its size.
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Irregular pictures: colour.pam with varying alpha, and a second, smaller colour.ppm.
    static void WriteSources()
    {
        std::ofstream pam(PathOf("colour.pam"), std::ios::binary);
        pam << "P7\nWIDTH 61\nHEIGHT 43\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        // A fixed seed and unsigned arithmetic modulo 2^32 give the same noise on every run. The
        // noise is taken from the high bits, because the low bits of such a generator repeat after
        // a few steps.
        uint32_t state = 7;
        for (int i = 0; i < 61 * 43; ++i) {
            state = state * 1103515245u + 12345u;
            // x runs from 0 to 60 and y from 0 to 42. Red is at most 60 * 4 + 7 = 247 and green at
            // most 42 * 6 = 252, so neither wraps, whereas x * y is cut to its low byte for blue.
            int x = i % 61;
            int y = i / 61;
            // Smooth areas with noise in them, so that runs, strings and differences all occur.
            pam.put(static_cast<char>(x * 4 + (state >> 29))).put(static_cast<char>(y * 6));
            // Rows 0 to 9 are opaque. From row 10 on alpha is x * 4, from 0 in the first column to
            // 240 in the last, so those rows hold no opaque pixel and both branches of Reference
            // are used.
            pam.put(static_cast<char>((x * y) ^ (state >> 24 & 0x0F)))
                .put(static_cast<char>(y < 10 ? 255 : x * 4));
        }
        std::ofstream ppm(PathOf("small.ppm"), std::ios::binary);
        ppm << "P6\n19 7\n255\n";
        // Red and blue pass 255 and wrap to their low byte, which keeps neighbouring pixels
        // different in this 19 x 7 picture.
        for (int i = 0; i < 19 * 7; ++i)
            ppm.put(static_cast<char>(i * 7)).put(static_cast<char>(255 - i)).put(static_cast<char>(i * i));
    }
    // The command with %s the source folder and %o the output.
    static std::string Fill(std::string command, const std::string& output)
    {
        // Replaces %s as often as it occurs, since the tiffcp commands name the folder several
        // times.
        for (size_t at; (at = command.find("%s")) != std::string::npos;)
            command.replace(at, 2, s_folder->string());
        // Replaces a single %o, so a command has to contain it exactly once; without it find
        // returns npos and replace throws std::out_of_range.
        command.replace(command.find("%o"), 2, output);
        return command;
    }
    // tiff2rgba's pixels of every page, 0xAARRGGBB, each page top row first, and the sizes.
    static std::vector<uint32_t> LibtiffPixels(const std::string& path, std::string* sizes)
    {
        // Uncompressed output lets the script copy the strips out as plain RGBA bytes. EXPECT is
        // used here because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(Run("tiff2rgba -c none " + path + " " + PathOf("reference.tif")))
            << "tiff2rgba refused it";
        // The script follows the chain of directories, appends each page's pixels to one file and
        // writes one size per line to another.
        EXPECT_TRUE(Run("/usr/bin/python3 " + PathOf("dump.py") + " " + PathOf("reference.tif") + " " +
                        PathOf("reference.rgba") + " " + PathOf("reference.sizes")));
        *sizes = ReadAll(PathOf("reference.sizes"));
        return RgbaPixels(ReadAll(PathOf("reference.rgba")));
    }
    // The same, except that a translucent pixel is ImageMagick's, whose colours are not
    // multiplied by alpha.
    static std::vector<uint32_t> Reference(const std::string& path, std::string* sizes)
    {
        std::vector<uint32_t> pixels = LibtiffPixels(path, sizes);
        // If convert fails, the file is then missing and the size check below fails, where an
        // older file could have supplied the pixels of an earlier case.
        std::filesystem::remove(PathOf("straight.rgba"));
        EXPECT_TRUE(Run("/usr/bin/convert " + path + " -depth 8 RGBA:" + PathOf("straight.rgba")))
            << "ImageMagick refused it";
        const std::vector<uint32_t> straight = RgbaPixels(ReadAll(PathOf("straight.rgba")));
        // The check does not stop the function, so the loop below is bounded by both sizes.
        EXPECT_EQ(straight.size(), pixels.size()) << "ImageMagick reads other pages";
        for (size_t i = 0; i < pixels.size() && i < straight.size(); ++i) {
            // Multiplying by alpha changes the colours but not alpha itself, so the two tools have
            // to agree on it even where their colours differ.
            EXPECT_EQ(straight[i] >> 24, pixels[i] >> 24) << "ImageMagick reads another alpha at " << i;
            // For example a red of 200 at alpha 128 comes out of tiff2rgba as about 100, while
            // ImageMagick gives the 200 that the reader should return. At alpha 255 both forms are
            // equal and libtiff's pixel stays.
            if (pixels[i] >> 24 != 0xFF)
                pixels[i] = straight[i];
        }
        return pixels;
    }
    static RefPtr<IGPBitmap> Load(const std::string& path)
    {
        // The string is gone when this function returns, so the bitmap cannot lean on the file's
        // bytes afterwards.
        std::string bytes = ReadAll(path);
        RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
        return RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
    }
    // The reader's pixels of every frame, and the sizes in the reference's form.
    static std::vector<uint32_t> Decoded(IGPBitmap* set, std::string* sizes)
    {
        std::vector<uint32_t> pixels;
        sizes->clear();
        // Sizes are joined by line breaks with none at the end, exactly as the script writes them:
        // the file of three pages gives "61 43", "19 7" and "19 7". Pixels of later frames follow
        // those of earlier ones without a gap.
        for (int i = 0; i < set->GetImageCount(); ++i) {
            auto* frame = static_cast<IGPBitmap*>(set->GetFrame(i));
            *sizes += (i == 0 ? "" : "\n") + std::to_string(frame->GetWidth()) + " " +
                      std::to_string(frame->GetHeight());
            for (int row = 0; row < frame->GetHeight(); ++row)
                for (int column = 0; column < frame->GetWidth(); ++column)
                    pixels.push_back(frame->GetPixel(row, column));
        }
        return pixels;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite and null outside
    // that span.
    static inline std::filesystem::path* s_folder = nullptr;
};

// tiff2rgba and ImageMagick take a file's pages one after another into their output.
TEST_F(CLQImageFileTiffAgainstToolsTest, ToolFilesDecodeAsTheToolsDecodeThem)
{
    struct Case
    {
        const char* name;
        const char* command; // %s: the folder of the sources, %o: the output
    };
    // Several sizes are picked so that blocks do not divide the 61 x 43 picture evenly. Strips of
    // 7 rows leave a last strip of one row, since 43 = 6 * 7 + 1, and strips of 5 leave one of
    // three. Tiles of 16 need four across and three down, covering 64 x 48, so the right and
    // bottom tiles carry padding the reader has to drop. Twelve colours fit a 4-bit palette, and
    // the tiffcp cases first write plain.tif, which tiffcp then rewrites.
    const Case cases[] = {
        {"RGB uncompressed", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress None TIFF:%o"},
        {"RGB uncompressed big-endian",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -endian MSB -compress None TIFF:%o"},
        {"RGB PackBits", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress RLE TIFF:%o"},
        {"RGB LZW",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress LZW -define tiff:predictor=1 TIFF:%o"},
        {"RGB LZW differenced",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress LZW -define tiff:predictor=2 TIFF:%o"},
        {"RGB strips of 7 rows", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress None -define "
                                 "tiff:rows-per-strip=7 TIFF:%o"},
        {"RGB tiles of 16", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress LZW "
                            "-define tiff:tile-geometry=16x16 TIFF:%o"},
        {"RGBA unassociated",
         "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha -compress LZW TIFF:%o"},
        {"RGBA associated", "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha -compress None "
                            "-define tiff:alpha=associated TIFF:%o"},
        {"RGBA differenced LZW", "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha -compress LZW "
                                 "-define tiff:predictor=2 TIFF:%o"},
        {"grey 8",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -type Grayscale -compress LZW TIFF:%o"},
        {"grey 4",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 4 -type Grayscale -compress None TIFF:%o"},
        {"grey 2",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 2 -type Grayscale -compress RLE TIFF:%o"},
        {"grey with alpha",
         "/usr/bin/convert %s/colour.pam -depth 8 -type GrayscaleAlpha -compress LZW TIFF:%o"},
        {"grey with associated alpha", "/usr/bin/convert %s/colour.pam -depth 8 -type GrayscaleAlpha "
                                       "-compress None -define tiff:alpha=associated TIFF:%o"},
        {"palette 8", "/usr/bin/convert %s/colour.pam -alpha off -type Palette -compress LZW TIFF:%o"},
        {"palette 4",
         "/usr/bin/convert %s/colour.pam -alpha off -colors 12 -type Palette -compress None TIFF:%o"},
        {"bilevel",
         "/usr/bin/convert %s/colour.pam -alpha off -type Bilevel -depth 1 -compress None TIFF:%o"},
        {"bilevel PackBits",
         "/usr/bin/convert %s/colour.pam -alpha off -type Bilevel -depth 1 -compress RLE TIFF:%o"},
        {"bilevel min-is-white LZW",
         "/usr/bin/convert %s/colour.pam -alpha off -type Bilevel -depth 1 -compress LZW "
         "-define quantum:polarity=min-is-white TIFF:%o"},
        {"grey 4 min-is-white",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 4 -type Grayscale -compress None "
         "-define quantum:polarity=min-is-white TIFF:%o"},
        {"separate planes", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -interlace Plane TIFF:%o"},
        {"separate planes with alpha", "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha "
                                       "-interlace Plane -compress RLE TIFF:%o"},
        {"three pages",
         "/usr/bin/convert %s/colour.pam %s/small.ppm \\( %s/small.ppm -colorspace Gray \\) -alpha off "
         "-depth 8 -compress LZW TIFF:%o"},
        {"tiffcp LZW differenced", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 TIFF:%s/plain.tif && "
                                   "tiffcp -c lzw:2 %s/plain.tif %o"},
        {"tiffcp PackBits strips of 5",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 TIFF:%s/plain.tif && "
         "tiffcp -c packbits -r 5 %s/plain.tif %o"},
        {"tiffcp separate planes differenced",
         "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha TIFF:%s/plain.tif && "
         "tiffcp -p separate -c lzw:2 -r 9 %s/plain.tif %o"},
        {"tiffcp separate tiles", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 TIFF:%s/plain.tif && "
                                  "tiffcp -p separate -c packbits -t -w 16 -l 32 %s/plain.tif %o"},
        {"tiffcp tiles", "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha TIFF:%s/plain.tif && "
                         "tiffcp -c lzw -t -w 32 -l 16 %s/plain.tif %o"},
        {"tiffcp big-endian grey", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -type Grayscale "
                                   "TIFF:%s/plain.tif && tiffcp -B -c packbits %s/plain.tif %o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = PathOf("out.tif");
        // Without this a file left by the case before could be compared in place of the one this
        // command should write.
        std::filesystem::remove(output);
        ASSERT_TRUE(Run(Fill(c.command, output))) << Fill(c.command, output);
        std::string referenceSizes;
        std::vector<uint32_t> reference = Reference(output, &referenceSizes);
        // Two empty results would compare equal, so an empty reference ends the test here. It also
        // makes reference[0] below valid.
        ASSERT_FALSE(reference.empty());
        RefPtr<IGPBitmap> set = Load(output);
        ASSERT_TRUE(set);
        std::string sizes;
        std::vector<uint32_t> decoded = Decoded(set.Get(), &sizes);
        EXPECT_EQ(sizes, referenceSizes);
        // The loop below reads both vectors by one index, so unequal sizes are reported and the
        // next case is taken.
        if (decoded.size() != reference.size()) {
            ADD_FAILURE() << decoded.size() << " pixels decoded, " << reference.size() << " in the reference";
            continue;
        }
        // Counting gives one short message for a picture of 2623 pixels. The two colours printed
        // are those of the first pixel, which need not be one that differs.
        size_t differing = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            differing += decoded[i] != reference[i];
        EXPECT_EQ(differing, 0u) << "first pixel " << std::hex << decoded[0] << " against " << reference[0];
        // A page with alpha says so, so that it is drawn blended.
        bool translucent =
            std::any_of(reference.begin(), reference.end(), [](uint32_t p) { return p >> 24 != 255; });
        // Checked in both directions: a picture with an alpha below 255 somewhere has to report
        // alpha, and a fully opaque one must not.
        EXPECT_EQ(set->HasAlpha(), translucent);
    }
}

// One translucent picture has one set of pixels whatever format carries it.
TEST_F(CLQImageFileTiffAgainstToolsTest, ATranslucentPictureLoadsAsItsPngLoads)
{
    const std::string png = PathOf("colour.png");
    // The PNG32 prefix makes ImageMagick write 8-bit red, green, blue and alpha whatever the
    // picture contains.
    ASSERT_TRUE(Run("/usr/bin/convert " + PathOf("colour.pam") + " PNG32:" + png));
    std::string sizes;
    RefPtr<IGPBitmap> fromPng = Load(png);
    ASSERT_TRUE(fromPng);
    const std::vector<uint32_t> expected = Decoded(fromPng.Get(), &sizes);
    // Fixes the PNG as a single 61 x 43 frame first, so that the vector it gives is a usable
    // reference for the TIFF layouts.
    ASSERT_EQ(sizes, "61 43");
    // All three are lossless, so exact equality can be asked for: plain, LZW with differences
    // between neighbouring pixels, and PackBits with each channel in a plane of its own.
    const char* const layouts[] = {"-compress None", "-compress LZW -define tiff:predictor=2",
                                   "-interlace Plane -compress RLE"};
    for (const char* layout : layouts) {
        SCOPED_TRACE(layout);
        const std::string tiff = PathOf("translucent.tif");
        ASSERT_TRUE(Run("/usr/bin/convert " + PathOf("colour.pam") + " -depth 8 -type TrueColorAlpha " +
                        layout + " TIFF:" + tiff));
        RefPtr<IGPBitmap> fromTiff = Load(tiff);
        ASSERT_TRUE(fromTiff);
        EXPECT_EQ(Decoded(fromTiff.Get(), &sizes), expected);
    }
}

// Refusal shows as a set with one image of 0 x 0, not as null or as a picture with wrong colours.
TEST_F(CLQImageFileTiffAgainstToolsTest, LayoutsNotDecodedAreRefused)
{
    struct Case
    {
        const char* name;
        const char* command;
    };
    const Case cases[] = {
        {"JPEG", "/usr/bin/convert %s/colour.pam -alpha off -compress JPEG TIFF:%o"},
        {"Deflate", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -compress Zip TIFF:%o"},
        {"16 bits", "/usr/bin/convert %s/colour.pam -alpha off -depth 16 -compress None TIFF:%o"},
        {"CMYK",
         "/usr/bin/convert %s/colour.pam -alpha off -depth 8 -colorspace CMYK -compress None TIFF:%o"},
        {"unspecified extra sample", "/usr/bin/convert %s/colour.pam -depth 8 -type TrueColorAlpha "
                                     "-define tiff:alpha=unspecified TIFF:%o"},
        {"CCITT group 4",
         "/usr/bin/convert %s/colour.pam -alpha off -type Bilevel -depth 1 -compress Group4 TIFF:%o"},
        {"tiffcp Deflate", "/usr/bin/convert %s/colour.pam -alpha off -depth 8 TIFF:%s/plain.tif && "
                           "tiffcp -c zip %s/plain.tif %o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string output = PathOf("refused.tif");
        std::filesystem::remove(output);
        ASSERT_TRUE(Run(Fill(c.command, output))) << Fill(c.command, output);
        std::string sizes;
        // Reading the file with tiff2rgba first shows that the refusal is due to the layout and
        // not to a damaged file. Only the presence of pixels counts here, and the sizes are not
        // used.
        EXPECT_FALSE(LibtiffPixels(output, &sizes).empty()) << "a valid file: tiff2rgba reads it";
        RefPtr<IGPBitmap> set = Load(output);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(set->GetWidth(), 0);
        EXPECT_EQ(set->GetHeight(), 0);
    }
}

} // namespace
