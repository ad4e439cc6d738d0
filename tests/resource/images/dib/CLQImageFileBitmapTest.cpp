/*
 * Builds BMP files in memory, loads them through the image registry and compares the size, alpha
 * flag and pixels of the resulting picture with values worked out by hand. Most tests go through
 * LoadBmpBytes, so choosing the reader is exercised along with decoding; the probe test also calls
 * the reader directly to see where it leaves the stream. Refused files are expected to give a
 * picture that exists but is 0 wide and has no pixels. Rows passed to GetPixel count from the top,
 * while a BMP with positive height stores its bottom row first.
 */
#include "resource/images/dib/CLQImageFileBitmap.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileBytes.h"
#include "resource/support/ImageFileFixtures.h"

#include <gtest/gtest.h>

namespace {

// The registry is a local, so its reference is dropped on return and the tests use the picture
// without holding the registry that loaded it.
RefPtr<IGPBitmap> LoadBmpBytes(const std::vector<uint8_t>& bytes, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), hook));
}

// Each case loads its file afresh and checks one pixel, so a file appears once per pixel of
// interest. The run-length cases cover literal pixels, the end of a run and pixels skipped by a
// delta, which are expected to be opaque black.
TEST(CLQImageFileBitmapTest, DecodesEachVariant)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int row; // from the top
        int column;
        uint32_t pixel;
        // Left out by the cases that expect no alpha, so just the two version 5 cases state it.
        bool hasAlpha = false;
    };
    // The plain 32-bit file returns its fourth byte in the top of the pixel, as in 0x11223344, yet
    // HasAlpha stays false. With a masked version 5 header the top byte counts as alpha.
    const Case cases[] = {
        {"5-5-5 red", Bmp555(), 0, 0, 0xFFFF0000},
        {"5-5-5 green", Bmp555(), 0, 1, 0xFF00FF00},
        {"5-6-5 red", Bmp565(), 0, 0, 0xFFFF0000},
        {"5-6-5 green", Bmp565(), 0, 1, 0xFF00FF00},
        {"5-6-5 blue", Bmp565(), 0, 2, 0xFF0000FF},
        {"rle4 absolute 1", BmpRle4(), 2, 0, 0xFF111111},
        {"rle4 absolute 5", BmpRle4(), 2, 4, 0xFF555555},
        {"rle4 after the run", BmpRle4(), 2, 5, 0xFF000000},
        {"rle4 skipped by the delta", BmpRle4(), 1, 7, 0xFF000000},
        {"rle4 after the delta", BmpRle4(), 1, 8, 0xFF666666},
        {"rle4 after the delta, second", BmpRle4(), 1, 9, 0xFF777777},
        {"32 first stored row at the bottom", Bmp32(), 1, 0, 0x11223344},
        {"32 second stored row at the top", Bmp32(), 0, 1, 0xDDEEFF00},
        {"v5 masked keeps its alpha", BmpVersion5(), 0, 0, 0x80102030, true},
        {"v5 masked second", BmpVersion5(), 0, 1, 0x00405060, true},
        {"24 white", Bmp24White(), 3, 3, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(c.file);
        // ASSERT rather than EXPECT, because the next lines dereference the picture.
        ASSERT_TRUE(bitmap) << c.name;
        EXPECT_EQ(bitmap->GetPixel(c.row, c.column), c.pixel) << c.name;
        EXPECT_EQ(bitmap->HasAlpha(), c.hasAlpha) << c.name;
    }
    // The size is checked apart from the cases. With 3 rows, row 2 in the cases above is the
    // bottom one, which is the first in the stored order.
    RefPtr<IGPBitmap> rle = LoadBmpBytes(BmpRle4());
    EXPECT_EQ(rle->GetWidth(), 10);
    EXPECT_EQ(rle->GetHeight(), 3);
}

TEST(CLQImageFileBitmapTest, ProbeTakesTheFileSizeFromTheStream)
{
    std::vector<uint8_t> file = Bmp24White();
    RefPtr<CLQImageFileBitmap> reader = MakeRef<CLQImageFileBitmap>();
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "");
    // Receives the parser that Probe hands out. It is a raw pointer, so the reference has to be
    // released by hand.
    IPAParser* fresh = nullptr;
    ASSERT_TRUE(reader->Probe(stream.Get(), &fresh));
    ASSERT_NE(fresh, nullptr);
    // A successful probe leaves the stream just past the 14-byte BMP file header, where the info
    // header begins.
    EXPECT_EQ(stream->Tell(), 14);
    fresh->Release();

    // Offset 2 of the file header holds the size of the whole file. One more than the stream's
    // length is the smallest excess, so this pins the exact limit.
    PutLe32(file, 2, static_cast<uint32_t>(file.size() + 1)); // a file size above the stream
    // A new stream starts again from the first byte; the old one was left at 14 by the accepted
    // probe.
    stream = MakeRef<CLQByteStream>(file.data(), static_cast<int64_t>(file.size()), "");
    EXPECT_FALSE(reader->Probe(stream.Get(), &fresh));
    // The variable still held the parser released above, so this shows that a refused probe writes
    // null instead of leaving the old pointer.
    EXPECT_EQ(fresh, nullptr);
    // A refusing reader puts the stream back at the start, so the next reader offered the file
    // sees its first bytes.
    EXPECT_EQ(stream->Tell(), 0);
    // Offered on to the other readers, which do not take it either.
    RefPtr<IGPBitmap> bitmap = LoadBmpBytes(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 0);
    EXPECT_EQ(bitmap->GetPixels(), nullptr);
}

// Four headers whose sizes don't agree with the bytes present. The load is expected to end with an
// empty picture, without decoding rows that are not there.
TEST(CLQImageFileBitmapTest, HeadersTheStreamCannotHoldLoadEmpty)
{
    std::vector<uint8_t> offset = Bmp24White();
    // Offset 10 holds the distance from the start of the file to the pixels. This value would turn
    // negative in a signed 32-bit integer.
    PutLe32(offset, 10, 0x80000000u); // 2^31 header bytes
    std::vector<uint8_t> shortHeader = Bmp24White();
    // Leaves 39 bytes between the file header and the pixels, one fewer than the 40 a basic info
    // header needs.
    PutLe32(shortHeader, 10, 14 + 39);
    // A row takes 60000 * 3 = 180000 bytes and the picture 10.8 billion, which does not fit in 32
    // bits, while the file holds no pixel bytes.
    std::vector<uint8_t> huge = BmpFile(PackedDib(DibHeader(60000, 60000, 24), {}, {}), 40);
    // The negative height reaches the same size by way of the top-down case, so a check on the
    // signed height alone would miss it.
    std::vector<uint8_t> hugeTopDown = BmpFile(PackedDib(DibHeader(60000, -60000, 24), {}, {}), 40);
    for (const auto& file : {offset, shortHeader, huge, hugeTopDown}) {
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
        EXPECT_EQ(bitmap->GetWidth(), 0);
    }
}

// The same rows stored bottom-up and top-down (negative height, rows in the other order).
std::vector<uint8_t> DibWithRows(int width, int height, int bitCount, uint32_t compression,
                                 const std::vector<uint32_t>& table, std::vector<uint8_t> bits, bool topDown)
{
    // The bits arrive in stored order for the bottom-up file. The height passed in must be
    // positive, because it divides the buffer here and gets its sign further down.
    if (topDown) {
        // The stride is derived from the buffer, so padding is included and the buffer must hold
        // whole rows: 12 bytes over 3 rows give 4.
        size_t rowBytes = bits.size() / static_cast<size_t>(height);
        std::vector<uint8_t> reversed;
        // Whole rows are copied from last to first, with the bytes inside a row left in order:
        // bytes 8 to 11, then 4 to 7, then 0 to 3.
        for (int row = height - 1; row >= 0; --row)
            reversed.insert(reversed.end(), bits.begin() + static_cast<std::ptrdiff_t>(rowBytes * row),
                            bits.begin() + static_cast<std::ptrdiff_t>(rowBytes * (row + 1)));
        bits = reversed;
    }
    CBitmapInfoHeader header = DibHeader(width, topDown ? -height : height, bitCount, compression);
    // The second argument covers the 40-byte header and the table after it, whether colours or
    // masks. Three masks make it 52.
    return BmpFile(PackedDib(header, table, bits), static_cast<uint32_t>(40 + 4 * table.size()));
}

// Loads the same picture stored both ways and expects identical pixels. It covers each depth
// separately, since packed, masked and byte-sized pixels are unpacked differently.
TEST(CLQImageFileBitmapTest, TopDownFilesReadTheirFirstRowAtTheTop)
{
    struct Case
    {
        const char* name;
        int bitCount;
        uint32_t compression;
        std::vector<uint32_t> table;
        std::vector<uint8_t> bits; // 3 rows, the first stored first
        uint32_t firstRowPixel;    // column 0 of the first stored row
    };
    // The expected pixel follows from the first stored bytes. For 1 bit, 0x80 has its top bit set
    // and picks entry 1, red; for 4 bits, 0x12 picks entry 1 through its high half. Bytes 00 7C
    // make 0x7C00, red in 5-5-5, and 24-bit bytes 1, 2, 3 are blue, green and red, giving
    // 0xFF030201.
    const Case cases[] = {
        {"1 bit",
         1,
         kDibRgb,
         {0x0000FF, 0xFF0000},
         Bytes({0x80, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0}),
         0xFFFF0000},
        {"4 bits",
         4,
         kDibRgb,
         {0, 0x112233, 0x445566},
         Bytes({0x12, 0, 0, 0, 0x21, 0, 0, 0, 0, 0, 0, 0}),
         0xFF112233},
        {"8 bits", 8, kDibRgb, {0, 0xABCDEF}, Bytes({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}), 0xFFABCDEF},
        {"16 bits 5-5-5",
         16,
         kDibRgb,
         {},
         Bytes({0x00, 0x7C, 0, 0, 0xE0, 0x03, 0, 0, 0, 0, 0, 0}),
         0xFFFF0000},
        {"16 bits masked",
         16,
         kDibBitFields,
         {0xF800, 0x07E0, 0x001F},
         Bytes({0x1F, 0x00, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0}),
         0xFF0000FF},
        {"24 bits", 24, kDibRgb, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}), 0xFF030201},
        {"32 bits", 32, kDibRgb, {}, Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0x04030201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bottomUp =
            LoadBmpBytes(DibWithRows(1, 3, c.bitCount, c.compression, c.table, c.bits, false));
        RefPtr<IGPBitmap> topDown =
            LoadBmpBytes(DibWithRows(1, 3, c.bitCount, c.compression, c.table, c.bits, true));
        // The size shows that the negative height was turned into a count of 3 rows.
        ASSERT_EQ(topDown->GetWidth(), 1);
        ASSERT_EQ(topDown->GetHeight(), 3);
        // The first row of the bottom-up file is stored last in the top-down one.
        EXPECT_EQ(bottomUp->GetPixel(2, 0), c.firstRowPixel);
        EXPECT_EQ(topDown->GetPixel(2, 0), c.firstRowPixel);
        // The fixed value covers the bottom row; comparing the two pictures covers the other rows
        // without further constants.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(topDown->GetPixel(row, 0), bottomUp->GetPixel(row, 0)) << "row " << row;
    }
}

// 16- and 32-bit masks with an alpha mask in a header that holds masks (56, 108 and 124
// bytes) give the alpha through it, scaled to 0..255; the picture has alpha.
TEST(CLQImageFileBitmapTest, AnAlphaMaskGivesAlpha)
{
    struct Case
    {
        const char* name;
        uint32_t headerSize;
        int bitCount;
        // In the order red, green, blue, alpha, as they are written into the header.
        uint32_t masks[4];
        uint32_t stored;
        uint32_t pixel;
        bool hasAlpha;
    };
    // A channel is scaled so that its largest value becomes 255. Two alpha bits holding 2 of 3
    // give 2 * 255 / 3 = 170, or 0xAA; in 4-4-4-4, 0x8F0A splits into alpha 8, red 15, green 0 and
    // blue 10, giving 0x88FF00AA. Without an alpha mask the stored 0x7F is ignored and the pixel
    // is opaque.
    const Case cases[] = {
        {"32, 124-byte header", 124, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0x7F102030, 0x7F102030, true},
        {"32, 108-byte header", 108, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0x00102030, 0x00102030, true},
        {"32, 56-byte header", 56, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0xC0102030, 0xC0102030, true},
        {"32, alpha in the low byte",
         124,
         32,
         {0xFF000000, 0xFF0000, 0xFF00, 0xFF},
         0x10203040,
         0x40102030,
         true},
        {"32, 2-bit alpha", 124, 32, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, 0x80000000, 0xAA000000, true},
        {"32, no alpha mask", 124, 32, {0xFF0000, 0xFF00, 0xFF, 0}, 0x7F102030, 0xFF102030, false},
        {"16 4-4-4-4", 124, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, 0x8F0A, 0x88FF00AA, true},
        {"16 1-5-5-5, clear", 56, 16, {0x7C00, 0x03E0, 0x001F, 0x8000}, 0x7C00, 0x00FF0000, true},
        {"16 1-5-5-5, set", 56, 16, {0x7C00, 0x03E0, 0x001F, 0x8000}, 0x801F, 0xFF0000FF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmapInfoHeader header = DibHeader(1, 1, c.bitCount, kDibBitFields);
        // Set before the header is turned into bytes, since the larger sizes are what make the
        // masks part of the header.
        header.size = c.headerSize;
        std::vector<uint8_t> block = DibHeaderBytes(header);
        // The masks go to offsets 40, 44, 48 and 52. The last one ends at 56, so that is the
        // smallest header able to hold the alpha mask.
        for (int i = 0; i < 4; ++i)
            PutLe32(block, 40 + 4 * static_cast<size_t>(i), c.masks[i]);
        // Writing at the end appends the one pixel. For 16 bits its two upper bytes are zero and
        // serve as the padding of the 4-byte row.
        PutLe32(block, block.size(), c.stored);
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(BmpFile(block, c.headerSize));
        ASSERT_EQ(bitmap->GetWidth(), 1);
        EXPECT_EQ(bitmap->GetPixel(0, 0), c.pixel);
        EXPECT_EQ(bitmap->HasAlpha(), c.hasAlpha);
    }
}

// Layouts without a decoding are refused: the picture stays 0 x 0 rather than black.
TEST(CLQImageFileBitmapTest, LayoutsWithoutADecodingAreRefused)
{
    struct Case
    {
        const char* name;
        int height;
        int bitCount;
        uint32_t compression;
        std::vector<uint32_t> table;
    };
    // The table holds palette colours or channel masks, depending on the compression. Several
    // cases differ from a layout that decodes in a single respect, such as the sign of the height
    // or the number of masks.
    const Case cases[] = {
        {"embedded JPEG", 2, 24, 4, {}},
        {"embedded PNG", 2, 32, 5, {}},
        {"masks with alpha in the palette", 2, 32, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"unknown compression", 2, 24, 99, {}},
        {"run lengths stored top-down", -2, 8, kDibRle8, {0, 0xFFFFFF}},
        {"4-bit run lengths in 8 bits", 2, 8, kDibRle4, {0, 0xFFFFFF}},
        {"bit fields of 24 bits", 2, 24, kDibBitFields, {0xFF0000, 0xFF00, 0xFF}},
        {"bit fields without masks", 2, 32, kDibBitFields, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 64 filler bytes exceed the 16 that a 2 x 2 picture needs at 32 bits, so a refusal
        // comes from the layout and not from missing rows.
        std::vector<uint8_t> file = BmpFile(PackedDib(DibHeader(2, c.height, c.bitCount, c.compression),
                                                      c.table, std::vector<uint8_t>(64, 0x5A)),
                                            static_cast<uint32_t>(40 + 4 * c.table.size()));
        RefPtr<IGPBitmap> bitmap = LoadBmpBytes(file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 0);
        EXPECT_EQ(bitmap->GetHeight(), 0);
        EXPECT_EQ(bitmap->GetPixels(), nullptr);
    }
}

// Row 3, column 3 exists in the full picture, but with this hook it loads as 2 x 2 and column 0 is
// left unwritten.
TEST(CLQImageFileBitmapTest, HookHalvesTheSizeAndDropsAColumn)
{
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(2, 1000, 0);
    RefPtr<IGPBitmap> bitmap = LoadBmpBytes(Bmp24White(), hook.Get());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 2);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    for (int row = 0; row < 2; ++row) {
        // A pixel the hook drops shows opaque black, so it stands out against the white source.
        EXPECT_EQ(bitmap->GetPixel(row, 0), 0xFF000000u);
        EXPECT_EQ(bitmap->GetPixel(row, 1), 0xFFFFFFFFu);
    }
    // Confirms that the load consulted the hook about pixels, which the reduced size alone would
    // not show.
    EXPECT_GT(hook->m_asked, 0);
}

} // namespace
