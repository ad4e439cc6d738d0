/*
 * Checks how device-independent bitmaps are measured, validated and decoded into 32-bit pixels.
 * Test headers, colour tables and bits are put together in memory, then decoded either as one
 * packed block or as a header block with separate bits. CheckPackedDib reports the layout it
 * worked out, which the tests compare with the picture that PackedDibToImage makes of the same
 * block. Stored rows run bottom-up unless the height is negative, while decoded pixels start at
 * the top row, so many expected values are in the opposite order to the bytes.
 */
#include "resource/images/DibToImage.h"

#include <cstdlib>
#include <vector>

#include "resource/images/CLQImageData.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

namespace {

// Colour table entries in these tests are written as 0x00RRGGBB; decoding them gives the same
// colour with alpha 0xFF.
constexpr uint32_t kDecodedBlack = 0xFF000000;
constexpr uint32_t kDecodedRed = 0xFFFF0000; // pixels: red in bits 16-23
constexpr uint32_t kDecodedGreen = 0xFF00FF00;
constexpr uint32_t kDecodedBlue = 0xFF0000FF;

std::vector<uint32_t> DecodedPixels(CLQImageData& image)
{
    // The copy relies on the rows lying one after another without padding, width x height pixels
    // in all.
    const uint32_t* pixels = image.GetPixels();
    return std::vector<uint32_t>(pixels, pixels + image.GetWidth() * image.GetHeight());
}

// A packed bitmap of the given width and height whose rows hold 1, 2, 3, ... in every
// byte, after a table of the given entries.
std::vector<uint8_t> Numbered(CBitmapInfoHeader header, const std::vector<uint32_t>& table)
{
    // Rows are padded to whole 32-bit units: 3 pixels of 8 bits are 24 bits, (24 + 31) / 32 = 1
    // unit, so 4 bytes; 3 pixels of 16 bits take 8 bytes.
    size_t rowBytes = (static_cast<size_t>(header.width) * header.bitCount + 31) / 32 * 4;
    std::vector<uint8_t> bits;
    // The height may be negative for a top-down bitmap, so its magnitude gives the number of rows.
    for (int row = 0; row < std::abs(header.height); ++row)
        bits.insert(bits.end(), rowBytes, static_cast<uint8_t>(row + 1));
    return PackedDib(header, table, bits);
}

TEST(DibToImageTest, PackedBitsStartAfterTheHeaderAndTheTable)
{
    struct Case
    {
        const char* name;
        int bits;
        uint32_t offset;
    };
    // The 8-bit offset is 40 header bytes plus 256 table entries of 4 bytes, 1064; the other two
    // depths have no table here.
    const Case cases[] = {{"8 bits", 8, 1064}, {"32 bits", 32, 40}, {"16 bits", 16, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> table;
        // Entry i is the grey i, so the blue byte of a decoded pixel gives back its index.
        if (c.bits == 8) {
            for (uint32_t i = 0; i < 256; ++i)
                table.push_back(i * 0x010101);
        }
        // With image size 0 the length of the bits has to follow from the width, height and depth.
        CBitmapInfoHeader header = DibHeader(3, 4, c.bits); // image size 0
        std::vector<uint8_t> packed = Numbered(header, table);
        GPDibLayout layout{};
        ASSERT_TRUE(CheckPackedDib(packed.data(), packed.size(), layout));
        EXPECT_EQ(layout.headerBytes, c.offset);
        RefPtr<CLQImageData> image = PackedDibToImage(packed.data(), packed.size());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_EQ(image->GetHeight(), 4);
        // The first stored row is the bottom one, hence 3 - row. At 16 bits the first row's pixels
        // are 0x0101, whose low five bits are 1, and 1 * 255 / 31 gives 8.
        for (int row = 0; row < 4; ++row) {
            // Every byte of the row read r-th holds r + 1; 16 bits read it as 5-5-5 blue.
            uint32_t value = static_cast<uint32_t>(row + 1);
            EXPECT_EQ(image->GetPixel(3 - row, 0) & 0xFF, c.bits == 16 ? value * 255 / 31 : value)
                << "row " << row << " was decoded";
        }
    }
}

TEST(DibToImageTest, ColoursUsedAndBitMasksMoveTheBits)
{
    CBitmapInfoHeader two = DibHeader(1, 1, 8);
    two.colorsUsed = 2;
    // More colours than 8 bits can index are cut to 256, so the size is 1064 and not 40 + 1000 *
    // 4.
    CBitmapInfoHeader many = DibHeader(1, 1, 8);
    many.colorsUsed = 1000;
    // A 40-byte header is followed by three 4-byte masks, 52 in all; the 124-byte header contains
    // its masks and adds nothing.
    CBitmapInfoHeader masks = DibHeader(1, 1, 32, kDibBitFields);
    CBitmapInfoHeader version5 = DibHeader(1, 1, 32, kDibBitFields);
    version5.size = 124;
    // A table is counted even at a depth that does not index it: 40 + 3 * 4 = 52.
    CBitmapInfoHeader wide = DibHeader(1, 1, 24);
    wide.colorsUsed = 3;
    struct Case
    {
        const char* name;
        CBitmapInfoHeader header;
        int64_t size;
    };
    // With no colours used given, the depth sets the table's length: 16 entries at 4 bits make 104
    // bytes, 2 entries at 1 bit make 48.
    const Case cases[] = {{"two colours used", two, 48},       {"colours used beyond 256", many, 1064},
                          {"masks after 40 bytes", masks, 52}, {"masks in the header", version5, 124},
                          {"a table for 24 bits", wide, 52},   {"4 bits", DibHeader(1, 1, 4), 104},
                          {"1 bit", DibHeader(1, 1, 1), 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DibHeaderSize(c.header), c.size);
    }
    CBitmapInfoHeader small = DibHeader(1, 1, 8);
    small.size = 39;
    EXPECT_EQ(DibHeaderSize(small), -1);

    // The single pixel is index 1 and three padding bytes follow. Had the bits been looked for
    // after a full 256-entry table, they would lie past this 52-byte block.
    std::vector<uint8_t> packed = PackedDib(two, {0x0000FF, 0x00FF00}, Bytes({1, 0, 0, 0}));
    RefPtr<CLQImageData> image = PackedDibToImage(packed.data(), packed.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPixel(0, 0), kDecodedGreen) << "the bits follow the two colours";
}

TEST(DibToImageTest, ColoursImportantOneMarksAlpha)
{
    CBitmapInfoHeader header = DibHeader(1, 1, 32);
    header.colorsImportant = 1;
    // The bytes are blue, green, red and alpha, which read as one little-endian number give
    // 0x80030201.
    std::vector<uint8_t> bits = Bytes({1, 2, 3, 0x80});
    std::vector<uint8_t> head = DibHeaderBytes(header);
    RefPtr<CLQImageData> image = DibToImage(head.data(), head.size(), bits.data(), bits.size());
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_EQ(image->GetPixel(0, 0), 0x80030201u);
    // Only the value 1 is the mark; 2 leaves the same bits without alpha.
    header.colorsImportant = 2;
    head = DibHeaderBytes(header);
    EXPECT_FALSE(DibToImage(head.data(), head.size(), bits.data(), bits.size())->HasAlpha());
}

TEST(DibToImageTest, DecodesBitFieldsAndRunLengths)
{
    CBitmapInfoHeader fields = DibHeader(3, 1, 16, kDibBitFields);
    std::vector<uint8_t> head = PackedDib(fields, {0xF800, 0x07E0, 0x001F}, {});
    // Three 16-bit pixels, each filling one mask, take 6 bytes; the last two zeros pad the row to
    // 8.
    std::vector<uint8_t> bits = Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0});
    RefPtr<CLQImageData> image = DibToImage(head.data(), head.size(), bits.data(), bits.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(DecodedPixels(*image), (std::vector<uint32_t>{kDecodedRed, kDecodedGreen, kDecodedBlue}))
        << "5-6-5";

    CBitmapInfoHeader rle = DibHeader(4, 2, 8, kDibRle8);
    rle.colorsUsed = 2;
    head = PackedDib(rle, {0x0000FF, 0x00FF00}, {});
    // Three of index 1, end of line, two of index 0, one of index 1, end of bitmap. The first line
    // is the bottom row, so it comes second in the result, and the fourth pixel of both rows,
    // which no run reaches, turns opaque black.
    bits = Bytes({3, 1, 0, 0, 2, 0, 1, 1, 0, 1});
    image = DibToImage(head.data(), head.size(), bits.data(), bits.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(DecodedPixels(*image),
              (std::vector<uint32_t>{kDecodedBlue, kDecodedBlue, kDecodedGreen, kDecodedBlack, kDecodedGreen,
                                     kDecodedGreen, kDecodedGreen, kDecodedBlack}));
}

TEST(DibToImageTest, TopDownBitmapsKeepTheirRowOrder)
{
    // The negative height keeps the first stored row on top. The fourth byte of each 32-bit pixel
    // comes through unchanged, as alpha was not asked for and nothing fills it in.
    std::vector<uint8_t> packed = Numbered(DibHeader(1, -3, 32), {});
    RefPtr<CLQImageData> image = PackedDibToImage(packed.data(), packed.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(DecodedPixels(*image), (std::vector<uint32_t>{0x01010101, 0x02020202, 0x03030303}));
}

TEST(DibToImageTest, RunLengthsAreReadOnlyUpToTheBlocksEnd)
{
    CBitmapInfoHeader header = DibHeader(4, 1, 8, kDibRle8);
    header.imageSize = 100000; // claims far more than the block holds
    header.colorsUsed = 1;
    // The run 2, 0 draws two pixels; the 9 is a count whose value byte is absent, so it draws
    // nothing. The block has 47 bytes, 44 of them header and table, which leaves 3 for the bits
    // whatever the header claims.
    std::vector<uint8_t> packed = PackedDib(header, {0x0000FF}, Bytes({2, 0, 9}));
    GPDibLayout layout{};
    ASSERT_TRUE(CheckPackedDib(packed.data(), packed.size(), layout));
    EXPECT_EQ(layout.bitsBytes, 3u);
    RefPtr<CLQImageData> image = PackedDibToImage(packed.data(), packed.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(DecodedPixels(*image),
              (std::vector<uint32_t>{kDecodedBlue, kDecodedBlue, kDecodedBlack, kDecodedBlack}))
        << "no end marker needed";
}

TEST(DibToImageTest, HeadersThatLieAreRefused)
{
    // Each change starts from a 4 x 2 bitmap of 32 bits, whose rows need exactly 32 bytes, so a
    // refusal comes from the changed field.
    auto with = [](auto change) {
        CBitmapInfoHeader header = DibHeader(4, 2, 32);
        change(header);
        return header;
    };
    struct Case
    {
        const char* name;
        CBitmapInfoHeader header;
        std::vector<uint32_t> table;
        size_t bitsBytes;
        uint32_t sizeField = 0; // written over the header's size when not 0
    };
    const Case cases[] = {
        {"width 0", with([](auto& h) { h.width = 0; }), {}, 32},
        {"negative width", with([](auto& h) { h.width = -4; }), {}, 32},
        {"height 0", with([](auto& h) { h.height = 0; }), {}, 32},
        {"the lowest height", with([](auto& h) { h.height = INT32_MIN; }), {}, 32},
        {"pixels beyond 2 GiB",
         with([](auto& h) {
             // 0x10000 * 0x2001 pixels of 4 bytes are 0x80040000 bytes, just over 2 GiB.
             h.width = 0x10000;
             h.height = 0x2001;
         }),
         {},
         32},
        {"area overflowing 32 bits",
         with([](auto& h) {
             // The area is 2 to the power 32, which would wrap to 0 in 32 bits and pass a check
             // for size.
             h.width = 0x10000;
             h.height = -0x10000;
         }),
         {},
         32},
        {"header size below 40", with([](auto& h) { h.size = 12; }), {}, 32},
        {"header size beyond the block", DibHeader(4, 2, 32), {}, 32, 0x7FFFFFFF},
        {"header size just beyond the block", DibHeader(4, 2, 32), {}, 32, 73},
        {"colour table beyond the block", with([](auto& h) { h.bitCount = 8; }), {1, 2}, 32},
        {"2 bits", with([](auto& h) { h.bitCount = 2; }), {}, 32},
        {"no bits", with([](auto& h) { h.bitCount = 0; }), {}, 32},
        {"rows shorter than claimed", with([](auto&) {}), {}, 31},
        {"run lengths top-down",
         with([](auto& h) {
             h.bitCount = 8;
             h.compression = kDibRle8;
             h.height = -2;
             h.colorsUsed = 1;
         }),
         {1},
         32},
        {"RLE8 of 4 bits",
         with([](auto& h) {
             h.bitCount = 4;
             h.compression = kDibRle8;
             h.colorsUsed = 1;
         }),
         {1},
         32},
        {"RLE4 of 8 bits",
         with([](auto& h) {
             h.bitCount = 8;
             h.compression = kDibRle4;
             h.colorsUsed = 1;
         }),
         {1},
         32},
        {"bit fields of 24 bits",
         with([](auto& h) {
             h.bitCount = 24;
             h.compression = kDibBitFields;
         }),
         {1, 2, 3},
         32},
        {"JPEG bits", with([](auto& h) { h.compression = 4; }), {}, 32},
        {"PNG bits", with([](auto& h) { h.compression = 5; }), {}, 32},
    };
    // The size field is the header's first, so it is overwritten at offset 0 after packing. The
    // block is then 40 + 32 = 72 bytes long, which makes 73 the smallest header size beyond it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> packed = PackedDib(c.header, c.table, std::vector<uint8_t>(c.bitsBytes, 7));
        if (c.sizeField != 0)
            PutLe32(packed, 0, c.sizeField);
        GPDibLayout layout{};
        EXPECT_FALSE(CheckPackedDib(packed.data(), packed.size(), layout));
        EXPECT_FALSE(PackedDibToImage(packed.data(), packed.size()));
    }
    // A block of 44 bytes that decodes, as the last line confirms, so the refusals between come
    // from the one argument that differs.
    std::vector<uint8_t> good = PackedDib(DibHeader(1, 1, 32), {}, Bytes({1, 2, 3, 4}));
    EXPECT_FALSE(PackedDibToImage(nullptr, 44));
    EXPECT_FALSE(PackedDibToImage(good.data(), 39)) << "a block under 40 bytes";
    EXPECT_FALSE(DibToImage(good.data(), 40, nullptr, 4)) << "no bits";
    EXPECT_FALSE(DibToImage(nullptr, 40, good.data() + 40, 4));
    EXPECT_TRUE(PackedDibToImage(good.data(), good.size()));
}

} // namespace
