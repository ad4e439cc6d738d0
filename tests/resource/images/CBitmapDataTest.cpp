/*
 * Feeds small hand-made bitmaps to the decoders that CreateBitmapData picks by bit count and
 * compares the resulting pixels with expected values. The Decode helper parses the header, makes
 * the decoder, lets ReadHeader take the palette or masks, and only then runs DecodeStream over the
 * remaining bytes. ReadHeader has to come first because indexed and masked rows depend on what it
 * stored. Pictures start filled with kUntouched, so a pixel that still has this value was not
 * written. The tests for run-length chunks, DecodeMemory and null arguments call the decoder
 * directly instead of going through Decode.
 */
#include "resource/images/CBitmapData.h"

#include <cstdlib>
#include <vector>

#include "common/object/MakeRef.h"
#include "resource/images/CLQImageData.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/DibBytes.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kUntouched = 0xFF123456; // the pictures' fill before decoding
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000; // pixels: red in bits 16-23
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Copies the pixels, top row first, so that a whole picture can be compared in one expectation. A
// picture without a buffer gives an empty vector, which shows up as a mismatch instead of a read
// through null.
std::vector<uint32_t> Pixels(CLQImageData& image)
{
    const uint32_t* pixels = image.GetPixels();
    return pixels != nullptr ? std::vector<uint32_t>(pixels, pixels + image.GetWidth() * image.GetHeight())
                             : std::vector<uint32_t>();
}

// Result of one Decode call. The reference keeps the picture alive after the decoder and stream
// are gone; consumed stays 0 when no decoder exists for the bit count.
struct Decoded
{
    RefPtr<CLQImageData> image;
    int64_t consumed = 0;
};

// Decodes the bits that follow headerBytes bytes of a packed bitmap through a memory
// stream, into a picture filled with kUntouched.
Decoded Decode(const std::vector<uint8_t>& packed, size_t headerBytes, bool topDown = false)
{
    CBitmapInfoHeader header;
    // EXPECT rather than ASSERT: the fatal gtest macros return without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(ReadBitmapInfoHeader(packed.data(), packed.size(), header));
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(header.bitCount);
    Decoded out;
    // A top-down bitmap has a negative height, so the picture takes the absolute value: a height
    // of -2 makes 2 rows.
    out.image = MakeRef<CLQImageData>(header.width, std::abs(header.height), kUntouched);
    if (decoder == nullptr)
        return out;
    // headerBytes must cover the header and its colour table, since ReadHeader sees only these
    // bytes and the stream starts right behind them. With a 40-byte header and two entries of 4
    // bytes it is 48. It must not exceed the packed size, or the stream length below would be
    // wrong.
    decoder->ReadHeader(header, packed.data(), headerBytes);
    CLQByteStream stream(packed.data() + headerBytes, static_cast<int64_t>(packed.size() - headerBytes), "");
    // The row order comes from the topDown argument; this helper does not derive it from the sign
    // of the height. A top-down test therefore has to pass both a negative height and true.
    decoder->DecodeStream(out.image.Get(), &stream, stream.GetSize(), &out.consumed, topDown);
    return out;
}

// Only the listed depths 1, 4, 8, 16, 24 and 32 have a decoder; others, negative ones included,
// give null. A maximum of 0 does not mean an empty palette: the 8-bit decoder reports 0 and still
// takes 15 entries in the palette test below.
TEST(CBitmapDataTest, EachBitCountHasItsDecoder)
{
    struct Case
    {
        int bits;
        bool made;
        uint32_t maxColors;
    };
    const Case cases[] = {{1, true, 2},   {4, true, 16},  {8, true, 0},   {16, true, 0},
                          {24, true, 0},  {32, true, 0},  {0, false, 0},  {2, false, 0},
                          {15, false, 0}, {33, false, 0}, {-8, false, 0}, {64, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        std::unique_ptr<CBitmapData> decoder = CreateBitmapData(c.bits);
        ASSERT_EQ(decoder != nullptr, c.made);
        if (decoder != nullptr) {
            EXPECT_EQ(decoder->GetMaxColors(), c.maxColors);
        }
    }
}

// Columns count from the high end of each byte. 0xA5 is 1010 0101 and 0x3C is 0011 1100, so 1-bit
// column 10 is the third bit of the second byte, which is 1, and 4-bit column 3 is that byte's low
// half, 0xC. Depths without palette indexes answer 0.
TEST(CBitmapDataTest, GetIndexReadsTheBitsOfAColumn)
{
    const uint8_t row[] = {0xA5, 0x3C};
    struct Case
    {
        int bits;
        int column;
        uint32_t index;
    };
    const Case cases[] = {{1, 0, 1}, {1, 1, 0},   {1, 7, 1},    {1, 10, 1}, {4, 0, 0xA},
                          {4, 1, 5}, {4, 3, 0xC}, {8, 1, 0x3C}, {16, 0, 0}, {32, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, column " << c.column);
        EXPECT_EQ(CreateBitmapData(c.bits)->GetIndex(row, c.column), c.index);
    }
}

// The table starts at the size the header announces and runs to the end of the block, capped at 2
// entries for 1 bit and 16 for 4 bits. If the announced size lies beyond the block, as with 124 in
// a block of 100 bytes, the table is taken from byte 40 instead: (100 - 40) / 4 = 15 entries.
TEST(CBitmapDataTest, ReadHeaderTakesThePaletteAfterTheHeaderItAnnounces)
{
    struct Case
    {
        const char* name;
        int bits;
        uint32_t headerSize;
        size_t blockLength; // header and table
        uint32_t count;
        uint32_t first; // the first entry: the value stored at the palette start
    };
    // Each block holds entries 0x100 + i at every 4 bytes after byte 40.
    const Case cases[] = {
        {"40-byte header", 8, 40, 40 + 4 * 5, 5, 0x100},
        {"mono keeps two", 1, 40, 40 + 4 * 5, 2, 0x100},
        {"4 bits keep sixteen", 4, 40, 40 + 4 * 20, 16, 0x100},
        {"masks header", 8, 56, 56 + 4 * 2, 2, 0x104},
        {"version 4", 8, 108, 108 + 4, 1, 0x111},
        {"version 5", 8, 124, 124 + 8, 2, 0x115},
        {"version 5 cut short", 8, 124, 100, 15, 0x100},
        {"fewer than 4 bytes left", 8, 40, 43, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmapInfoHeader header = DibHeader(1, 1, c.bits);
        header.size = c.headerSize;
        std::vector<uint8_t> block = DibHeaderBytes(header);
        block.resize(c.blockLength);
        // Numbering starts at byte 40 whatever the announced size, so the first palette value
        // reveals where the table was taken from: 0x111 is entry 17, at byte 40 + 17 * 4 = 108.
        for (size_t offset = 40; offset + 4 <= block.size(); offset += 4)
            PutLe32(block, offset, static_cast<uint32_t>(0x100 + (offset - 40) / 4));
        std::unique_ptr<CBitmapData> decoder = CreateBitmapData(c.bits);
        decoder->ReadHeader(header, block.data(), block.size());
        EXPECT_EQ(decoder->GetPaletteCount(), c.count);
        // With no entries there is no first element to read.
        if (c.count > 0) {
            EXPECT_EQ(decoder->GetPalette()[0], c.first);
        }
    }
}

TEST(CBitmapDataTest, IndexedRowsGoBottomUpThroughThePalette)
{
    // 3 x 2 of 8 bits: rows padded to 4 bytes; index 2 lies beyond the two entries.
    std::vector<uint8_t> bits = Bytes({0, 1, 2, 0, /**/ 1, 1, 0, 0});
    // The stored rows are 0, 1, 2 and 1, 1, 0, each with one pad byte. The second one lands on top
    // as green, green, blue, and both together consume 8 bytes, padding included.
    Decoded d = Decode(PackedDib(DibHeader(3, 2, 8), {0x0000FF, 0x00FF00}, bits), 48);
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{kGreen, kGreen, kBlue, kBlue, kGreen, kBlack}))
        << "the first row read is the bottom one; an index beyond the palette is opaque black";
    EXPECT_EQ(d.consumed, 8);

    // The same bytes with a negative height and topDown set: the first stored row is now the top
    // one.
    Decoded top = Decode(PackedDib(DibHeader(3, -2, 8), {0x0000FF, 0x00FF00}, bits), 48, true);
    EXPECT_EQ(Pixels(*top.image), (std::vector<uint32_t>{kBlue, kGreen, kBlack, kGreen, kGreen, kBlue}));
}

TEST(CBitmapDataTest, MonoAndFourBitRowsReadTheirBitsHighFirst)
{
    // 1 bit: palette red, blue; 0 bits red and 1 bits blue.
    Decoded mono =
        Decode(PackedDib(DibHeader(10, 1, 1), {0xFF0000, 0x0000FF}, Bytes({0x40, 0xC0, 0, 0})), 48);
    EXPECT_EQ(Pixels(*mono.image),
              (std::vector<uint32_t>{kRed, kBlue, kRed, kRed, kRed, kRed, kRed, kRed, kBlue, kBlue}));
    // The half bytes of 0x12 0x50 give the indexes 1, 2 and 5 for the three columns. The header
    // and three entries make 52 bytes.
    Decoded four =
        Decode(PackedDib(DibHeader(3, 1, 4), {0x000000, 0xFFFFFF, 0xFF0000}, Bytes({0x12, 0x50, 0, 0})), 52);
    EXPECT_EQ(Pixels(*four.image), (std::vector<uint32_t>{kWhite, kRed, kBlack}))
        << "index 5 lies beyond the three entries";
}

// An empty palette differs from an index beyond a filled one: the latter draws opaque black, while
// here the pixels are left alone.
TEST(CBitmapDataTest, IndexedRowsWithoutAPaletteDecodeNothing)
{
    Decoded d = Decode(PackedDib(DibHeader(2, 1, 8), {}, Bytes({1, 1, 0, 0})), 40);
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{kUntouched, kUntouched}));
}

TEST(CBitmapDataTest, SixteenBitRowsAreFiveFiveFiveOrMasked)
{
    // 0x7C00 is pure red in 5-5-5; a row of 3 values takes 8 bytes.
    Decoded plain =
        Decode(PackedDib(DibHeader(3, 1, 16), {}, Bytes({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0})), 40);
    EXPECT_EQ(Pixels(*plain.image), (std::vector<uint32_t>{kRed, kGreen, kBlue}));

    // 5-6-5 masks as the first three table entries of a 40-byte header.
    std::vector<uint8_t> bits = Bytes({0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x10, 0x84});
    Decoded masked =
        Decode(PackedDib(DibHeader(3, 1, 16, kDibBitFields), {0xF800, 0x07E0, 0x001F}, bits), 52);
    EXPECT_EQ(Pixels(*masked.image), (std::vector<uint32_t>{kRed, kGreen, kBlue}))
        << "0x8410 is cut by the row";
    // 0x8410 splits under 5-6-5 into 16, 32 and 16. Scaling divides by each channel's own maximum
    // and rounds down, giving 131, 129 and 131, or 0x83, 0x81 and 0x83.
    Decoded grey = Decode(
        PackedDib(DibHeader(1, 1, 16, kDibBitFields), {0xF800, 0x07E0, 0x001F}, Bytes({0x10, 0x84, 0, 0})),
        52);
    EXPECT_EQ(Pixels(*grey.image)[0], 0xFF838183u) << "16 * 255 / 31, 32 * 255 / 63, 16 * 255 / 31";

    // A zero mask has a maximum of 0, so scaling must not divide by it; the channel becomes 0
    // while red and blue reach 255.
    Decoded zero = Decode(
        PackedDib(DibHeader(1, 1, 16, kDibBitFields), {0xF800, 0, 0x001F}, Bytes({0xFF, 0xFF, 0, 0})), 52);
    EXPECT_EQ(Pixels(*zero.image)[0], 0xFFFF00FFu) << "a zero mask gives 0 for its channel";

    Decoded none = Decode(PackedDib(DibHeader(1, 1, 16, kDibBitFields), {}, Bytes({0xFF, 0xFF, 0, 0})), 40);
    EXPECT_EQ(Pixels(*none.image)[0], kUntouched) << "bit fields without masks decode nothing";
}

// With a 56-byte header the masks lie inside the header at bytes 40 to 51, not in a table behind
// it, so they are patched in after packing. The pixel reads as 0x44332211: the low byte 0x11 goes
// to red, 0x22 to green and 0x33 to blue, and the unmasked 0x44 is replaced by full alpha.
TEST(CBitmapDataTest, MasksComeFromALongerHeader)
{
    CBitmapInfoHeader header = DibHeader(1, 1, 32, kDibBitFields);
    header.size = 56;
    std::vector<uint8_t> packed = PackedDib(header, {}, Bytes({0x11, 0x22, 0x33, 0x44}));
    PutLe32(packed, 40, 0x000000FF); // red from the lowest byte
    PutLe32(packed, 44, 0x0000FF00);
    PutLe32(packed, 48, 0x00FF0000);
    Decoded d = Decode(packed, 56);
    EXPECT_EQ(Pixels(*d.image)[0], 0xFF112233u) << "masked 32-bit pixels are opaque";
}

TEST(CBitmapDataTest, TwentyFourBitRowsArePadded)
{
    // 3 x 2: rows of 9 bytes and 3 of padding; the first stored row is the bottom one.
    std::vector<uint8_t> bits = Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0, 9, 9, 9, //
                                       1, 2, 3,   4, 5,   6, 7,   8, 9, 0, 0, 0});
    // Each pixel is stored as blue, green, red, so the bytes 1, 2, 3 become 0xFF030201. If the
    // padding were not skipped, the 9s would shift into the next row.
    Decoded d = Decode(PackedDib(DibHeader(3, 2, 24), {}, bits), 40);
    EXPECT_EQ(Pixels(*d.image),
              (std::vector<uint32_t>{0xFF030201, 0xFF060504, 0xFF090807, kRed, kGreen, kBlue}));
}

// Without masks the fourth byte becomes the alpha: 1, 2, 3, 4 reads as 0x04030201. This differs
// from the masked case, where the pixel is made opaque.
TEST(CBitmapDataTest, ThirtyTwoBitRowsKeepTheirFourthByte)
{
    std::vector<uint8_t> bits = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    Decoded d = Decode(PackedDib(DibHeader(1, 2, 32), {}, bits), 40);
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{0x08070605, 0x04030201}));
}

// Ten bytes hold two rows of 4 and half of a third. The bottom and middle rows are drawn, the top
// one stays untouched, and consumed counts 8, without the two stray bytes.
TEST(CBitmapDataTest, AShortStreamEndsDecodingAfterTheLastWholeRow)
{
    std::vector<uint8_t> packed = PackedDib(DibHeader(1, 3, 32), {}, Bytes({1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    Decoded d = Decode(packed, 40);
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{kUntouched, 0x02020202, 0x01010101}));
    EXPECT_EQ(d.consumed, 8);
}

TEST(CBitmapDataTest, RunLengthEightDrawsRunsDeltasAndAbsoluteRuns)
{
    // 6 x 3: a run of 2, an absolute run of 3 (padded), end of line; a delta (3, 1) from
    // (0, 1) to (3, 2); a run of 1; end of bitmap; a run after the end is not drawn.
    std::vector<uint8_t> bits = Bytes({2, 1, 0, 3, 2, 2, 1, 0, 0, 0, 0, 2, 3, 1, 1, 2, 0, 1, 6, 1});
    // Positions are column and row, with rows counted from the bottom, so the single green pixel
    // at (3, 2) appears in the top row. Pixels passed over by the delta or by the end of a line
    // keep their fill.
    Decoded d =
        Decode(PackedDib(DibHeader(6, 3, 8, kDibRle8), {0x000000, 0x0000FF, 0x00FF00}, bits), 40 + 12);
    const uint32_t u = kUntouched;
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{u, u, u, kGreen, u, u, //
                                                       u, u, u, u, u, u,      //
                                                       kBlue, kBlue, kGreen, kGreen, kBlue, u}));
}

TEST(CBitmapDataTest, RunLengthFourSkipsThePadOfAnAbsoluteRun)
{
    // An absolute run of 5 indexes (3 data bytes and one pad), then a run of 3 alternating
    // 1 and 2.
    std::vector<uint8_t> bits = Bytes({0, 5, 0x12, 0x01, 0x20, 0xEE, 3, 0x12, 0, 1});
    // The data bytes give 1, 2, 0, 1, 2 and an unused half byte. Were the pad 0xEE not skipped, it
    // would be taken as the length of the next run. The last run starts with the high half of
    // 0x12, giving 1, 2, 1.
    Decoded d =
        Decode(PackedDib(DibHeader(8, 1, 4, kDibRle4), {0x000000, 0x0000FF, 0x00FF00}, bits), 40 + 12);
    EXPECT_EQ(Pixels(*d.image),
              (std::vector<uint32_t>{kBlue, kGreen, kBlack, kBlue, kGreen, kBlue, kGreen, kBlue}));
}

// The decoder itself remembers the rest of an absolute run, a pending delta and the drawing
// position, so one decoder with one ReadHeader call must serve the chunks in order. After four
// pixels the position is (4, 0); the delta (1, 1) moves it to (5, 1), where the green pixel goes.
TEST(CBitmapDataTest, RunLengthStateCarriesOverBetweenChunks)
{
    CBitmapInfoHeader header = DibHeader(8, 2, 8, kDibRle8);
    std::vector<uint8_t> table = PackedDib(header, {0x000000, 0x0000FF, 0x00FF00}, {});
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(8);
    decoder->ReadHeader(header, table.data(), table.size());
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(8, 2, kUntouched);
    // An absolute run of 4 split after its first pair; a delta split from its pair.
    const std::vector<uint8_t> chunks[] = {Bytes({0, 4, 1, 2}), Bytes({1, 2, 0, 2}), Bytes({1, 1, 1, 2, 0})};
    bool ended = false;
    for (const std::vector<uint8_t>& chunk : chunks) {
        // The position is relative to the chunk and starts again at 0, while the state of the run
        // lives on in the decoder. Input is taken in pairs, so of the 5 bytes in the last chunk 4
        // are used.
        size_t position = 0;
        decoder->DecodeRleChunk(chunk.data(), chunk.size(), &position, &ended, image.Get());
        EXPECT_EQ(position, chunk.size() / 2 * 2) << "an odd last byte is left";
    }
    // The data holds no end-of-bitmap code, and running out of input does not count as one.
    EXPECT_FALSE(ended);
    const uint32_t u = kUntouched;
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{u, u, u, u, u, kGreen, u, u, //
                                                     kBlue, kGreen, kBlue, kGreen, u, u, u, u}));
}

TEST(CBitmapDataTest, RunsBeyondThePictureAreDropped)
{
    // A run far right of the bottom row, an end of line, a run of 255 from the left edge of
    // the top row, a move far above the picture and a run there.
    std::vector<uint8_t> bits = Bytes({0, 2, 200, 0, 255, 1, 0, 0, 255, 1, 0, 2, 0, 250, 255, 1, 0, 1});
    // The run at column 200 must not wrap into the next row, so the bottom row stays untouched. Of
    // the 255 pixels on the top row only the two that fit are drawn, and the last run lies above
    // the picture.
    Decoded d = Decode(PackedDib(DibHeader(2, 2, 8, kDibRle8), {0x000000, 0xFFFFFF}, bits), 48);
    EXPECT_EQ(Pixels(*d.image), (std::vector<uint32_t>{kWhite, kWhite, kUntouched, kUntouched}));
}

TEST(CBitmapDataTest, DecodeMemoryReadsMonoAndThirtyTwoBitRows)
{
    RefPtr<CLQImageData> mono = MakeRef<CLQImageData>(3, 2, kUntouched);
    std::unique_ptr<CBitmapData> decoder = CreateBitmapData(1);
    // No header is read here, so the palette has to be set by hand: index 0 is black and 1 is
    // white. 0xA0 fills the bottom row with white, black, white.
    decoder->SetDefaultPalette();
    const std::vector<uint8_t> monoRows = Bytes({0xA0, 0, 0, 0, 0x40, 0, 0, 0});
    decoder->DecodeMemory(mono.Get(), monoRows.data(), monoRows.size());
    EXPECT_EQ(Pixels(*mono), (std::vector<uint32_t>{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}));

    RefPtr<CLQImageData> full = MakeRef<CLQImageData>(1, 2, kUntouched);
    // Seven bytes are one row of 4 and an incomplete second one, so only the bottom row is drawn.
    const std::vector<uint8_t> fullRows = Bytes({1, 2, 3, 4, 5, 6, 7});
    CreateBitmapData(32)->DecodeMemory(full.Get(), fullRows.data(), fullRows.size());
    EXPECT_EQ(Pixels(*full), (std::vector<uint32_t>{kUntouched, 0x04030201})) << "only whole rows";

    // The 7 bytes would be enough for a padded 24-bit row of one pixel, so the untouched result
    // does not come from short input.
    RefPtr<CLQImageData> other = MakeRef<CLQImageData>(1, 1, kUntouched);
    CreateBitmapData(24)->DecodeMemory(other.Get(), fullRows.data(), fullRows.size());
    EXPECT_EQ(Pixels(*other)[0], kUntouched) << "other depths decode nothing from memory";
}

// Each call lacks a picture, its input or a pixel buffer, and must return without writing. The
// consumed pointer may be null as well. ReadHeader is not called, so the decoders run with
// whatever state they were created in.
TEST(CBitmapDataTest, NullArgumentsDecodeNothing)
{
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        std::unique_ptr<CBitmapData> decoder = CreateBitmapData(bits);
        RefPtr<CLQImageData> image = MakeRef<CLQImageData>(2, 2, kUntouched);
        CLQByteStream stream("\x01\x02\x03\x04", 4, "");
        decoder->DecodeStream(nullptr, &stream, 4, nullptr, false);
        decoder->DecodeStream(image.Get(), nullptr, 0, nullptr, false);
        decoder->DecodeMemory(image.Get(), nullptr, 4);
        decoder->DecodeMemory(nullptr, reinterpret_cast<const uint8_t*>("ab"), 2);
        size_t position = 0;
        bool ended = false;
        decoder->DecodeRleChunk(nullptr, 4, &position, &ended, image.Get());
        // A picture made without a size exists but has no pixel buffer, which is a separate case
        // from a null picture.
        RefPtr<CLQImageData> empty = MakeRef<CLQImageData>();
        decoder->DecodeStream(empty.Get(), &stream, 4, nullptr, false);
        EXPECT_EQ(Pixels(*image), std::vector<uint32_t>(4, kUntouched));
    }
}

} // namespace
