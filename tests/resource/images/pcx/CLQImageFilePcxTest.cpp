/*
 * Builds small PCX files in memory, loads them through the image registry and compares the pixels
 * that come back with values worked out by hand. The loader tests are tables: a header and a body
 * go through PcxFile and LoadPcxBytes, and PcxPixels flattens the bitmap for a single comparison.
 * A file that is refused still yields a bitmap, but one of 0 x 0, so refusal is tested by size and
 * not by a null pointer. The last test goes round the registry and calls the base decoder class
 * directly.
 */
#include "resource/images/pcx/CLQImageFilePcx.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/pcx/CPcxData.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/RasterFileBytes.h"

#include <gtest/gtest.h>

namespace {

// Names no format, so the registry's recognition of the bytes is tested along with the decoding.
// The registry reference ends with this function, and callers go on using the bitmap after that.
RefPtr<IGPBitmap> LoadPcxBytes(const std::vector<uint8_t>& bytes)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
}

// Pixel (row, column) lands at index row * width + column, the order in which the expected tables
// are written.
std::vector<uint32_t> PcxPixels(IGPBitmap* bitmap)
{
    std::vector<uint32_t> pixels;
    for (int row = 0; row < bitmap->GetHeight(); ++row)
        for (int column = 0; column < bitmap->GetWidth(); ++column)
            pixels.push_back(bitmap->GetPixel(row, column));
    return pixels;
}

constexpr uint32_t kPcxBlack = 0xFF000000;
constexpr uint32_t kPcxWhite = 0xFFFFFFFF;

// v must fit in a byte, since a larger value would spill into the next channel; 0x7F gives
// 0xFF7F7F7F.
uint32_t PcxGray(uint32_t v)
{
    return 0xFF000000 | v << 16 | v << 8 | v;
}

// Besides the plain layouts, the table fixes what happens when lengths disagree: pixels without
// data stay opaque black, and the run FF 44, 63 bytes long, stops after the two pixels that fit.
TEST(CLQImageFilePcxTest, LayoutsDecodeRowByRow)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> header;
        // Bytes as they stand in the file, line padding included. A run may cross a row end: in
        // the 1-bit run-length case C2 C0 is two bytes of C0, the first ending row 0 after A5 and
        // the second opening row 1, where 0F adds two black pixels and six unused bits.
        std::vector<uint8_t> data;
        std::vector<uint32_t> expected; // top row first
    };
    // In run-length data a byte from C0 up holds a count in its low six bits and the next byte is
    // the value, except that C0, with a count of zero, stands for itself. In the first case C4 FF
    // fills the four-byte red line and two runs of zeros fill green and blue, which makes three
    // red pixels and a padding byte per plane. The second row's planes 10 20 30, 40 40 40 and 50
    // 50 50 combine to 104050, 204050 and 304050.
    const Case cases[] = {
        {"24-bit run-length, first line red",
         PcxHeader(3, 2, 8, 3, 4, 1),
         {0xC4, 0xFF, 0xC4, 0x00, 0xC4, 0x00, 0x10, 0x20, 0x30, 0x00, 0xC3, 0x40, 0x00, 0xC4, 0x50},
         {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF104050, 0xFF204050, 0xFF304050}},
        {"24-bit uncompressed",
         PcxHeader(2, 1, 8, 3, 2, 0),
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06},
         {0xFF010305, 0xFF020406}},
        {"1-bit run-length, bits from the top",
         PcxHeader(10, 2, 1, 1, 2, 1),
         {0xA5, 0xC2, 0xC0, 0x0F},
         {kPcxWhite, kPcxBlack, kPcxWhite, kPcxBlack, kPcxBlack, kPcxWhite, kPcxBlack,
          kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxBlack, kPcxBlack,
          kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack}},
        {"1-bit uncompressed",
         PcxHeader(10, 1, 1, 1, 2, 0),
         {0x80, 0x40},
         {kPcxWhite, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack,
          kPcxWhite}},
        {"C0 is one byte of 192, C3 10 three of 16",
         PcxHeader(4, 1, 8, 1, 4, 1),
         {0xC0, 0xC3, 0x10},
         {PcxGray(192), PcxGray(16), PcxGray(16), PcxGray(16)}},
        {"8-bit uncompressed without the marker is gray",
         PcxHeader(3, 1, 8, 1, 4, 0),
         {0x00, 0x7F, 0xFE, 0x55},
         {PcxGray(0), PcxGray(0x7F), PcxGray(0xFE)}},
        {"an uncompressed row cut short stops",
         PcxHeader(2, 2, 8, 1, 2, 0),
         {0x11, 0x22, 0x33},
         {PcxGray(0x11), PcxGray(0x22), kPcxBlack, kPcxBlack}},
        {"runs past the bottom row stop",
         PcxHeader(2, 1, 8, 1, 2, 1),
         {0xFF, 0x44, 0x55},
         {PcxGray(0x44), PcxGray(0x44)}},
        {"bytes per line 0, uncompressed: black, nothing read",
         PcxHeader(2, 2, 8, 3, 0, 0),
         {0x11, 0x22, 0x33},
         {kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack}},
        {"bytes per line 0, run-length: each byte ends its line",
         PcxHeader(2, 2, 8, 1, 0, 1),
         {0x11, 0x22, 0x33},
         {PcxGray(0x11), kPcxBlack, PcxGray(0x22), kPcxBlack}},
        {"bytes per line 65535 without the bytes",
         PcxHeader(2, 2, 8, 3, 65535, 0),
         {0x11, 0x22, 0x33},
         {kPcxBlack, kPcxBlack, kPcxBlack, kPcxBlack}},
        {"a 1-bit line narrower than the width",
         PcxHeader(12, 1, 1, 1, 1, 0),
         {0xFF},
         {kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxWhite, kPcxBlack,
          kPcxBlack, kPcxBlack, kPcxBlack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadPcxBytes(PcxFile(c.header, c.data));
        int pixels = bitmap->GetWidth() * bitmap->GetHeight();
        // ASSERT leaves the whole test, so the cases after a wrong pixel count do not run, while a
        // wrong colour below only marks its own case.
        ASSERT_EQ(static_cast<size_t>(pixels), c.expected.size());
        EXPECT_EQ(PcxPixels(bitmap.Get()), c.expected);
    }
}

TEST(CLQImageFilePcxTest, ThePaletteAtTheEndColoursEightBitPixels)
{
    // The body decodes to the indexes 0, 1 and 255 and one padding byte. Index 255 has to be
    // written as the run C2 FF, because a bare FF would be read as a count.
    std::vector<uint8_t> file = PcxFile(PcxHeader(3, 1, 8, 1, 4, 1), {0x00, 0x01, 0xC2, 0xFF});
    // The marker 12 and 256 entries of three bytes make 769 bytes, which is why the marker is
    // later changed at size - 769. Entry i is (i, 255 - i, 0x42), so index 1 becomes 0xFF01FE42.
    file.push_back(12);
    for (int i = 0; i < 256; ++i) {
        file.push_back(static_cast<uint8_t>(i));
        file.push_back(static_cast<uint8_t>(255 - i));
        file.push_back(0x42);
    }
    EXPECT_EQ(PcxPixels(LoadPcxBytes(file).Get()),
              (std::vector<uint32_t>{0xFF00FF42, 0xFF01FE42, 0xFFFF0042}));
    // Any other byte in the marker's place: no palette, gray.
    file[file.size() - 769] = 11;
    EXPECT_EQ(PcxPixels(LoadPcxBytes(file).Get()),
              (std::vector<uint32_t>{PcxGray(0), PcxGray(1), PcxGray(0xFF)}));
}

// A header whose 16-colour palette gives entry i the colour (16 i, 255 - i, i).
std::vector<uint8_t> PcxSixteenColourHeader(int width, int height, int bitsPerPixel, int planes,
                                            int bytesPerLine, int encoding)
{
    std::vector<uint8_t> header = PcxHeader(width, height, bitsPerPixel, planes, bytesPerLine, encoding);
    // Sixteen entries of three bytes from offset 16 take up header bytes 16 to 63. The red value
    // reaches 240 at most and so fits its byte.
    for (int i = 0; i < 16; ++i) {
        header[static_cast<size_t>(16 + 3 * i)] = static_cast<uint8_t>(16 * i);
        header[static_cast<size_t>(17 + 3 * i)] = static_cast<uint8_t>(255 - i);
        header[static_cast<size_t>(18 + 3 * i)] = static_cast<uint8_t>(i);
    }
    return header;
}

// Has to use the same formula as PcxSixteenColourHeader, or the expected colours no longer match
// the palette; entry 5 is 0xFF50FA05.
uint32_t PcxEntry(uint32_t i)
{
    return 0xFF000000 | (16 * i) << 16 | (255 - i) << 8 | i;
}

TEST(CLQImageFilePcxTest, SixteenColourLayoutsTakeTheHeadersPalette)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> header;
        std::vector<uint8_t> data;
        std::vector<uint32_t> expected; // top row first
    };
    // In the packed run-length case C2 9A gives 9A 9A, read as 9, 10, 9 and a padding nibble. In
    // the run across planes C4 40 puts the bits 01 in all four planes of row 0, so its pixels are
    // 0 and 15; then 80 00 80 00 sets bits 0 and 2 of row 1's first pixel, which makes 5. The
    // three planes C0 40 80 start with 11, 01 and 10, giving 1 + 4 = 5 and 1 + 2 = 3.
    const Case cases[] = {
        {"4 bits packed, high nibble first",
         PcxSixteenColourHeader(3, 1, 4, 1, 2, 0),
         {0x1F, 0x70},
         {PcxEntry(1), PcxEntry(15), PcxEntry(7)}},
        {"4 bits packed, run-length over two rows",
         PcxSixteenColourHeader(3, 2, 4, 1, 2, 1),
         {0xC2, 0x9A, 0x34, 0x50},
         {PcxEntry(9), PcxEntry(10), PcxEntry(9), PcxEntry(3), PcxEntry(4), PcxEntry(5)}},
        // Plane p holds bit p of each index: the planes 1000, 0100, 0010, 0001 (first
        // pixel's bits from the left) give 1, 2, 4, 8 to the first four pixels.
        {"4 planes of 1 bit, uncompressed",
         PcxSixteenColourHeader(4, 1, 1, 4, 1, 0),
         {0x80, 0x40, 0x20, 0x10},
         {PcxEntry(1), PcxEntry(2), PcxEntry(4), PcxEntry(8)}},
        {"4 planes of 1 bit, run-length, a run across planes",
         PcxSixteenColourHeader(2, 2, 1, 4, 1, 1),
         {0xC4, 0x40, 0x80, 0x00, 0x80, 0x00},
         {PcxEntry(0), PcxEntry(15), PcxEntry(5), PcxEntry(0)}},
        {"3 planes of 1 bit",
         PcxSixteenColourHeader(2, 1, 1, 3, 1, 0),
         {0xC0, 0x40, 0x80},
         {PcxEntry(5), PcxEntry(3)}},
        {"2 bits packed",
         PcxSixteenColourHeader(4, 1, 2, 1, 2, 0),
         {0x1B, 0x00},
         {PcxEntry(0), PcxEntry(1), PcxEntry(2), PcxEntry(3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadPcxBytes(PcxFile(c.header, c.data));
        ASSERT_EQ(static_cast<size_t>(bitmap->GetWidth() * bitmap->GetHeight()), c.expected.size());
        EXPECT_EQ(PcxPixels(bitmap.Get()), c.expected);
    }
}

// The last header declares two bytes per line where five 4-bit pixels need three, and is refused.
// A 1-bit line that is too short is decoded with black at its end instead, as the first test
// shows.
TEST(CLQImageFilePcxTest, LayoutsWithoutADecodingAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> header;
    };
    const Case cases[] = {
        {"two planes of 8 bits", PcxHeader(2, 1, 8, 2, 2, 0)},
        {"four planes of 8 bits (RGBA)", PcxHeader(2, 1, 8, 4, 2, 1)},
        {"two planes of 4 bits", PcxHeader(2, 1, 4, 2, 2, 0)},
        {"one plane of 24 bits", PcxHeader(2, 1, 24, 1, 6, 0)},
        {"4 bits packed in lines too short for the width", PcxSixteenColourHeader(5, 1, 4, 1, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen bytes are more than any of these headers calls for, so a refusal cannot come
        // from missing data.
        RefPtr<IGPBitmap> bitmap = LoadPcxBytes(PcxFile(c.header, std::vector<uint8_t>(16, 0x37)));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 0);
        EXPECT_EQ(bitmap->GetHeight(), 0);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
    }
}

TEST(CLQImageFilePcxTest, HeadersTheReaderDoesNotDecode)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> header;
        int width;
        int height;
    };
    // Byte 1 is the version, and bytes 4 to 11 hold Xmin, Ymin, Xmax and Ymax in 16 bits each. A
    // side is the distance between its two ends plus 1: Xmax 0xFFFF gives 65536, and Xmin 3 with
    // Xmax 0 gives 3 + 1 = 4.
    std::vector<uint8_t> version3 = PcxHeader(2, 2, 8, 3, 2, 1);
    version3[1] = 3;
    std::vector<uint8_t> huge = PcxHeader(1, 1, 8, 3, 2, 1);
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF; // 65536 x 65536
    std::vector<uint8_t> reversed = PcxHeader(1, 1, 8, 1, 4, 0);
    reversed[4] = 3; // Xmin 3 beyond Xmax 0: the width is still 4
    const Case cases[] = {
        {"version 3: the empty picture", version3, 0, 0},
        {"beyond the pixel limit: the empty picture", huge, 0, 0},
        {"Xmin above Xmax", reversed, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadPcxBytes(PcxFile(c.header, {1, 2, 3, 4}));
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        EXPECT_EQ(bitmap->GetHeight(), c.height);
    }
}

TEST(CLQImageFilePcxTest, TheBaseDecoderStopsAtOnce)
{
    // The base class has to leave its arguments alone: PutByte returns false and column stays 0,
    // and pixel (1, 0) still has the fill colour after both calls, although they were given the
    // values 7 and 9.
    CPcxData base(1, 1, 8, 4);
    CLQImageData picture(2, 2, 0xFF000000);
    int row = 1, column = 0, plane = 0, byteInLine = 0;
    uint8_t rowBytes[4] = {9, 9, 9, 9};
    EXPECT_FALSE(base.PutByte(&picture, &row, &column, 7, &plane, &byteInLine));
    base.PutPixel(&picture, 0, 0, rowBytes);
    EXPECT_EQ(picture.GetPixel(1, 0), 0xFF000000u);
    EXPECT_EQ(column, 0);
}

} // namespace
