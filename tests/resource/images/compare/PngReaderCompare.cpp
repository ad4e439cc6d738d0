/*
 * Holds the PNG reader against libpng and pins down what it gives for damaged, cut short and
 * oversized files. Tests fill a PngFileLayout and serialise it with WritePng, or append chunks by
 * hand, then load the bytes through Load or LoadCounted and compare the pixels as 0xAARRGGBB
 * values. Two kinds of failure are told apart: a picture of the declared size in opaque black, and
 * an empty picture of width 0. The counts behind CountsOfTestZlibDecoder() live outside the tests,
 * so they are read directly after the counted load they describe.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/images/compare/PngFiles.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/StoredPng.h"
#include "support/ImageFuzzEntries.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> Load(const std::vector<uint8_t>& file, bool inPieces = false)
{
    return RefPtr<IGPBitmap>::Adopt(LoadPngForTest(file, inPieces));
}

// Loads through the test decoder that counts into CountsOfTestZlibDecoder().
RefPtr<IGPBitmap> LoadCounted(const std::vector<uint8_t>& file)
{
    // The registry is made with NoReaders and then given one parser, so the load has to go through
    // the reader that uses the counting decoder. Callers read the bitmap after both of these
    // RefPtrs have gone out of scope.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    RefPtr<CLQImageFilePng> reader = MakeRef<CLQImageFilePng>(MakeCountingTestZlibDecoder);
    registry->AddParser(reader.Get(), nullptr);
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
}

// Ours against libpng's, pixel for pixel.
void ExpectLikeLibpng(const std::vector<uint8_t>& file, const std::string& name, bool hasAlpha)
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> expected;
    // A failing ASSERT leaves only this helper, not the test that called it, so the caller's loop
    // goes on with its next variant. The name in the message is what identifies the failing one.
    ASSERT_TRUE(DecodeWithLibpng(file, &width, &height, &expected)) << name;
    RefPtr<IGPBitmap> bitmap = Load(file);
    ASSERT_TRUE(bitmap) << name;
    // The sizes are compared before the pixels because the pixel lists are flat: a 2 x 3 and a 3 x
    // 2 picture could hold equal lists.
    ASSERT_EQ(bitmap->GetWidth(), static_cast<int>(width)) << name;
    ASSERT_EQ(bitmap->GetHeight(), static_cast<int>(height)) << name;
    EXPECT_EQ(BitmapPixels(bitmap.Get()), expected) << name;
    EXPECT_EQ(bitmap->HasAlpha(), hasAlpha) << name;
}

// Entry i is (i, 255 - i, i * 7 modulo 256), so red alone tells the entries apart: entry 1 is 01
// FE 07, and entry 37 has blue 259 - 256 = 3. Zero entries give an empty palette.
std::vector<uint8_t> Palette(int entries)
{
    std::vector<uint8_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.insert(palette.end(),
                       {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
    return palette;
}

TEST(PngReaderCompare, GeneratedFilesDecodeAsLibpngDecodesThem)
{
    // For colour type 3, trns holds one alpha byte per palette entry; for the grey and RGB types
    // it holds the transparent key, two bytes per sample with the high byte first. bitDepth stands
    // last with a default so that the 8-bit rows can leave it out.
    struct Variant
    {
        const char* name;
        int colorType;
        int paletteEntries;
        std::vector<uint8_t> trns;
        bool hasAlpha;
        int bitDepth = 8;
    };
    // Alpha falls as the index rises: index 0 is opaque, index 255 fully transparent.
    std::vector<uint8_t> fullTrns(256);
    for (int i = 0; i < 256; ++i)
        fullTrns[static_cast<size_t>(i)] = static_cast<uint8_t>(255 - i);
    // hasAlpha is expected for colour types 4 and 6 and wherever trns is filled, even if a given
    // picture has no transparent pixel. In "indexed 256, tRNS 2" the entries from 2 on have no
    // alpha byte and count as opaque.
    const Variant variants[] = {
        {"rgb", 2, 0, {}, false},
        {"rgb with a key", 2, 0, {0, 7, 0, 3, 0, 5}, true},
        {"rgb with a palette too", 2, 16, {}, false},
        {"indexed 2", 3, 2, {}, false},
        {"indexed 256", 3, 256, {}, false},
        {"indexed 256, tRNS 2", 3, 256, {0, 128}, true},
        {"indexed 256, tRNS 256", 3, 256, fullTrns, true},
        {"indexed 2, tRNS 2", 3, 2, {0, 128}, true},
        {"grey and alpha", 4, 0, {}, true},
        {"rgba", 6, 0, {}, true},
        {"grey", 0, 0, {}, false},
        {"grey with a key", 0, 0, {0, 7}, true},
        {"grey 16", 0, 0, {}, false, 16},
        {"grey 16 with a key", 0, 0, {0, 1}, true, 16},
        {"rgb 16", 2, 0, {}, false, 16},
        {"rgb 16 with a key", 2, 0, {0, 1, 0, 0, 0, 1}, true, 16},
        {"grey and alpha 16", 4, 0, {}, true, 16},
        {"rgba 16", 6, 0, {}, true, 16},
    };
    for (const Variant& v : variants) {
        for (uint32_t width : {1u, 7u, 64u, 333u}) {
            // A chunk size of 1 puts each compressed byte into an IDAT of its own, so the reader
            // has to join the stream across chunk borders, the zlib header included.
            for (size_t idat : {size_t{1}, size_t{65536}}) {
                if (idat == 1 && width == 333)
                    continue; // 1-byte chunks of the large picture add time, not cases
                PngFileLayout layout;
                layout.width = width;
                layout.height = 9;
                layout.colorType = v.colorType;
                layout.bitDepth = v.bitDepth;
                // This is the number of bytes per pixel: RGB at 16 bits gives 3 * 16 / 8 = 6. The
                // division is exact for the depths used here, 8 and 16; a depth of 1 with one
                // channel would give 0.
                int channels = PngChannels(v.colorType) * v.bitDepth / 8;
                // Keyed files take samples from a small range so that the key occurs; at 16
                // bits each byte of the key's samples is 0 or 1.
                int keyRange = v.bitDepth == 16 ? 2 : 8;
                // Indexed samples stay below the palette's size, so no index here lacks an entry.
                // Unkeyed pictures use the full byte range. The 8-bit key {0, 7, 0, 3, 0, 5} means
                // the colour (7, 3, 5), which samples from 0 to 7 can form.
                int modulo = v.colorType == 3 ? v.paletteEntries : (v.trns.empty() ? 256 : keyRange);
                layout.pixels =
                    NoisePixels(width, layout.height, channels, width + static_cast<uint32_t>(idat), modulo);
                layout.palette = Palette(v.paletteEntries);
                layout.trns = v.trns;
                layout.idatChunk = idat;
                std::string name =
                    std::string(v.name) + " width " + std::to_string(width) + " idat " + std::to_string(idat);
                ExpectLikeLibpng(WritePng(layout), name, v.hasAlpha);
            }
        }
    }
}

TEST(PngReaderCompare, IndexesBeyondThePaletteAreOpaqueBlack)
{
    PngFileLayout layout;
    layout.width = 4;
    layout.colorType = 3;
    layout.pixels = {0, 1, 2, 200};
    layout.palette = Palette(2);
    RefPtr<IGPBitmap> bitmap = Load(WritePng(layout));
    // GetPixel takes the row first and the column second, so (0, 1) is the second index of the
    // file. Its value 1 selects palette entry 1, red 01, green FE, blue 07. The next two indexes,
    // 2 and 200, lie past the two entries.
    EXPECT_EQ(bitmap->GetPixel(0, 1), 0xFF01FE07u);
    EXPECT_EQ(bitmap->GetPixel(0, 2), 0xFF000000u);
    EXPECT_EQ(bitmap->GetPixel(0, 3), 0xFF000000u);
    // With an empty palette index 1 has no entry either, and the same pixel turns from a colour
    // into opaque black.
    layout.palette.clear();
    bitmap = Load(WritePng(layout));
    EXPECT_EQ(bitmap->GetPixel(0, 1), 0xFF000000u);
}

TEST(PngReaderCompare, IconThemeFilesDecodeAsLibpngDecodesThem)
{
    int compared = 0;
    for (const char* root : {"/usr/share/icons"}) {
        // A missing directory is passed over here, but the count at the end then makes the test
        // fail, so it cannot pass without having compared anything.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png")
                continue;
            std::string text = ReadWholeFile(entry.path().string());
            std::vector<uint8_t> file(text.begin(), text.end());
            // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for the length, 4 for
            // the type, 13 of data and 4 for the CRC. The size check must come before file[25] is
            // read.
            if (file.size() < 33)
                continue;
            // The IHDR data begins at byte 16, after signature, length and type. Width and height
            // take 8 bytes, the bit depth is byte 24 and the colour type byte 25; types 4 and 6
            // carry an alpha channel.
            bool hasAlpha = file[25] == 4 || file[25] == 6;
            uint32_t width = 0, height = 0;
            std::vector<uint32_t> expected;
            if (!DecodeWithLibpng(file, &width, &height, &expected))
                continue;
            RefPtr<IGPBitmap> bitmap = Load(file);
            ASSERT_EQ(BitmapPixels(bitmap.Get()), expected) << entry.path();
            // For the colour types without an alpha channel, HasAlpha has to follow the presence
            // of a tRNS chunk, which is looked up by its four letters in the file's bytes.
            if (!hasAlpha) {
                EXPECT_EQ(bitmap->HasAlpha(), text.find("tRNS") != std::string::npos) << entry.path();
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 100) << "the icon theme's PNGs are installed";
}

TEST(PngReaderCompare, FilesWithoutTheirEndStayOpaqueBlack)
{
    PngFileLayout rgba;
    rgba.width = 5;
    rgba.height = 3;
    rgba.pixels = NoisePixels(5, 3, 4, 1);
    PngFileLayout noEnd = rgba;
    noEnd.writeIend = false;
    std::vector<uint8_t> crcFlipped = WritePng(rgba);
    // The IEND chunk is the last 12 bytes; the byte before it ends the IDAT chunk's CRC.
    crcFlipped[crcFlipped.size() - 13] ^= 1;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Both files still hold their complete image data, so black pixels here come from the failed
    // end of the file and not from missing rows.
    const Case cases[] = {{"no IEND", WritePng(noEnd)}, {"CRC flipped", crcFlipped}};
    for (const Case& c : cases) {
        RefPtr<IGPBitmap> bitmap = Load(c.file);
        ASSERT_TRUE(bitmap) << c.name;
        EXPECT_EQ(bitmap->GetWidth(), 5) << c.name;
        EXPECT_EQ(bitmap->GetHeight(), 3) << c.name;
        // The size survives from the header while the 5 * 3 = 15 pixels stay opaque black.
        EXPECT_EQ(BitmapPixels(bitmap.Get()), std::vector<uint32_t>(15, 0xFF000000u)) << c.name;
    }
}

// A picture whose image data spans many chunks and many pieces of decoder output keeps
// opaque black when any chunk up to IEND is damaged: no row is decoded, and no byte of
// the image data reaches the decoder, before the whole image has been read with its CRCs.
TEST(PngReaderCompare, DamagedLargeFilesStayOpaqueBlack)
{
    // The rows take 200 * (1 + 300 * 4) = 240200 bytes before compression, and noise leaves
    // deflate little to shorten, so the data fills several 8192-byte chunks.
    PngFileLayout layout;
    layout.width = 300;
    layout.height = 200;
    layout.pixels = NoisePixels(300, 200, 4, 9);
    layout.idatChunk = 8192;
    const std::vector<uint8_t> good = WritePng(layout);
    std::vector<size_t> idats; // where each IDAT chunk's type lies
    // Walks the chunks from behind the 8-byte signature. A chunk is 12 bytes plus its data, so
    // IHDR at 8 with length 13 puts the next chunk at 8 + 12 + 13 = 33. The loop condition keeps
    // the length and type reads inside the file.
    for (size_t at = 8; at + 8 <= good.size();) {
        const uint32_t length = static_cast<uint32_t>(good[at]) << 24 |
                                static_cast<uint32_t>(good[at + 1]) << 16 |
                                static_cast<uint32_t>(good[at + 2]) << 8 | good[at + 3];
        if (std::string(good.begin() + static_cast<long>(at) + 4, good.begin() + static_cast<long>(at) + 8) ==
            "IDAT")
            idats.push_back(at + 4);
        at += 12 + length;
    }
    ASSERT_GE(idats.size(), 4u) << "the image data spans several chunks";
    struct Case
    {
        const char* name;
        size_t at; // the byte flipped
    };
    // The offsets in idats point at the chunk type, so + 4 reaches the data and + 100 a byte well
    // inside it. Counted from the end, IEND has its length at 12 to 9, its type at 8 to 5 and its
    // CRC at 4 to 1, which leaves 13 for the last byte of the IDAT's CRC.
    const Case cases[] = {
        {"a byte of the middle IDAT's data", idats[idats.size() / 2] + 4 + 100},
        {"the last IDAT's CRC", good.size() - 13},
        {"the IEND type", good.size() - 8},
        {"the IEND CRC", good.size() - 1},
    };
    const std::vector<uint32_t> black(300 * 200, 0xFF000000u);
    for (bool inPieces : {false, true}) {
        RefPtr<IGPBitmap> whole = Load(good, inPieces);
        ASSERT_TRUE(whole);
        // Without this control the comparisons below would also pass for a reader that leaves each
        // picture black.
        ASSERT_NE(BitmapPixels(whole.Get()), black) << "the undamaged file decodes";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inPieces ? ", output in pieces" : ""));
            std::vector<uint8_t> damaged = good;
            damaged[c.at] ^= 0x20;
            RefPtr<IGPBitmap> bitmap = Load(damaged, inPieces);
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->GetWidth(), 300);
            EXPECT_EQ(bitmap->GetHeight(), 200);
            EXPECT_EQ(BitmapPixels(bitmap.Get()), black);
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", counted");
        std::vector<uint8_t> damaged = good;
        damaged[c.at] ^= 0x20;
        ASSERT_TRUE(LoadCounted(damaged));
        // Black pixels alone would not show when the damage was noticed. A count of zero shows
        // that no compressed byte was handed over before the checks failed.
        EXPECT_EQ(CountsOfTestZlibDecoder().fed, 0);
    }
}

// Rows the reader cannot unfilter (filter type 5 or more) or whose bytes the image data
// lacks stay opaque black; the others decode.
TEST(PngReaderCompare, RowsThatNeverArriveOrCannotBeUnfilteredAreOpaqueBlack)
{
    const std::vector<uint8_t> pixels = NoisePixels(5, 3, 4, 4);
    // Turns one row of R, G, B, A bytes into the 0xAARRGGBB values that BitmapPixels gives.
    auto rowOf = [&](int y) {
        std::vector<uint32_t> row;
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = pixels.data() + static_cast<size_t>(y * 5 + x) * 4;
            row.push_back(static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                          static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
        return row;
    };
    const std::vector<uint32_t> black(5, 0xFF000000u);
    struct Case
    {
        const char* name;
        int badFilterRow; // -1: none
        size_t rawBytes;  // of the 3 x 21 the rows take
        std::vector<std::vector<uint32_t>> expected;
    };
    // A row is one filter byte plus 5 * 4 = 20 bytes. 30 raw bytes are the first row's 21 and 9 of
    // the second: its filter byte and two complete pixels. The second row is still expected wholly
    // black, so a partial row shows nothing.
    const Case cases[] = {
        {"middle row of filter type 5", 1, 63, {rowOf(0), black, rowOf(2)}},
        {"last row of filter type 255", 2, 63, {rowOf(0), rowOf(1), black}},
        {"data ends inside the second row", -1, 30, {rowOf(0), black, black}},
        {"no data for any row", -1, 0, {black, black, black}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> raw;
        for (int y = 0; y < 3; ++y) {
            // The good rows use filter 0, which does not refer to the row above. That is why the
            // last row can decode although the middle one was rejected.
            raw.push_back(y == c.badFilterRow ? (y == 1 ? 5 : 255) : 0);
            raw.insert(raw.end(), pixels.begin() + y * 20, pixels.begin() + (y + 1) * 20);
        }
        // Cutting happens before compression, so the zlib stream itself is complete and simply
        // holds fewer bytes than the header calls for.
        raw.resize(c.rawBytes);
        // size goes into compress2 as the room available and comes back as the length written, so
        // idat has to be shrunk to it afterwards.
        uLongf size = compressBound(static_cast<uLong>(raw.size()));
        std::vector<uint8_t> idat(size);
        compress2(idat.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
        idat.resize(size);
        std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        // The header data is width 5, height 3, bit depth 8, colour type 6 (RGBA), then zero for
        // compression, filter method and interlacing.
        AppendPngChunk(file, "IHDR", {0, 0, 0, 5, 0, 0, 0, 3, 8, 6, 0, 0, 0});
        AppendPngChunk(file, "IDAT", idat);
        AppendPngChunk(file, "IEND", {});
        for (bool inPieces : {false, true}) {
            RefPtr<IGPBitmap> bitmap = Load(file, inPieces);
            ASSERT_TRUE(bitmap);
            std::vector<uint32_t> expected;
            for (const std::vector<uint32_t>& row : c.expected)
                expected.insert(expected.end(), row.begin(), row.end());
            EXPECT_EQ(BitmapPixels(bitmap.Get()), expected) << (inPieces ? "in pieces" : "whole");
        }
    }
}

TEST(PngReaderCompare, PiecesThatEndInsideRowsDecodeTheSame)
{
    PngFileLayout layout;
    layout.width = 13;
    layout.height = 11;
    layout.pixels = NoisePixels(13, 11, 4, 9);
    std::vector<uint8_t> file = WritePng(layout);
    RefPtr<IGPBitmap> whole = Load(file);
    RefPtr<IGPBitmap> pieces = Load(file, true);
    EXPECT_EQ(BitmapPixels(pieces.Get()), BitmapPixels(whole.Get()));
    // Equality alone would also hold if both loads had failed to opaque black.
    EXPECT_NE(BitmapPixels(whole.Get()), std::vector<uint32_t>(13 * 11, 0xFF000000u));
}

TEST(PngReaderCompare, DeclaredSizesAboveTheLimitGiveAnEmptyPicture)
{
    PngFileLayout layout;
    layout.width = 60000;
    layout.height = 60000;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 0xEA60 is 234 * 256 + 96 = 60000 for both sides, which at 4 bytes per pixel would need 14.4
    // billion bytes.
    std::vector<uint8_t> header = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60, 8, 6, 0, 0, 0};
    AppendPngChunk(file, "IHDR", header);
    // Signature and IHDR take 33 bytes; seven zero bytes follow and no image data, so the result
    // rests on the declared size.
    file.resize(40, 0);
    RefPtr<IGPBitmap> bitmap = Load(file);
    ASSERT_TRUE(bitmap);
    // Unlike a damaged file, which keeps its declared size in black, this one yields a bitmap
    // object of width 0 without pixels.
    EXPECT_EQ(bitmap->GetWidth(), 0);
    EXPECT_EQ(bitmap->GetPixels(), nullptr);
}

// The bound is shown by the counts it stops at: the reader limits the decoder's output to
// its rows (5 bytes), inflating stops within the first 64 KiB piece of the gigabyte, and
// the reader hands the decoder no more of the data once its rows are done.
// How long the load takes is for the benchmarks.
TEST(PngReaderCompare, ImageDataThatInflatesToAGigabyteStopsAtTheRows)
{
    // 1 x 1 RGBA: the rows use 5 bytes; the IDAT inflates to 1 GB of zeros.
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, 9), Z_OK);
    std::vector<uint8_t> zeros(1 << 20, 0);
    std::vector<uint8_t> compressed;
    std::vector<uint8_t> out(1 << 16);
    // 1024 rounds of 1 MiB make 2^30 bytes. Only the last round passes Z_FINISH, which writes out
    // the end of the stream.
    for (int i = 0; i < 1024; ++i) {
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(zeros.size());
        int flush = i == 1023 ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled output buffer means deflate may hold more, so it is called again
        // until room is left over. By then the input of the round is used up and zeros can serve
        // again.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            // avail_out is the unused tail of the buffer, so out.end() less that amount is the end
            // of what this call wrote.
            compressed.insert(compressed.end(), out.begin(), out.end() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    AppendPngChunk(file, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    AppendPngChunk(file, "IDAT", compressed);
    AppendPngChunk(file, "IEND", {});
    RefPtr<IGPBitmap> bitmap = Load(file);
    ASSERT_TRUE(bitmap);
    // Zero is transparent black, which differs from the 0xFF000000 of a row that was not decoded,
    // so it proves that the row arrived.
    EXPECT_EQ(bitmap->GetPixel(0, 0), 0u); // the one row: filter 0, four zero bytes

    RefPtr<IGPBitmap> counted = LoadCounted(file);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->GetPixel(0, 0), 0u);
    const TestZlibCounts& counts = CountsOfTestZlibDecoder();
    // 65536 - 2 = 65534. Deflate shrinks data at best about 1032 to 1, so the IDAT is around 1 MB
    // long and most of it is not handed over.
    EXPECT_EQ(counts.fed, (int64_t{1} << 16) - 2)
        << "the first 64 KiB piece of the IDAT less its zlib header: the row is done within it";
    EXPECT_EQ(counts.handedOut, 5) << "the one row: its filter byte and four bytes";
    EXPECT_LE(counts.inflated, int64_t{1} << 16) << "of the " << (int64_t{1} << 30) << " the data holds";
}

} // namespace

namespace {

// The sweep of the fuzz target's body with a decoder that inflates, so that the row
// filter sees damaged data too.
int FuzzImagePngInflating(const uint8_t* data, size_t size)
{
    return FuzzImagePngWith(data, size, MakeTestZlibDecoderInPieces);
}

TEST(PngReaderCompare, DamagedFilesLoadSafelyThroughAnInflatingDecoder)
{
    for (const StoredPngFixture& fixture : StoredPngFixtures()) {
        SCOPED_TRACE(fixture.name);
        const std::vector<uint8_t>& seed = fixture.bytes;
        // The bound includes seed.size(), so lengths run from the empty input to the undamaged
        // file.
        for (size_t length = 0; length <= seed.size(); ++length)
            FuzzImagePngInflating(seed.data(), length);
        for (size_t offset = 0; offset < seed.size(); ++offset) {
            std::vector<uint8_t> mutated = seed;
            // Inverting the whole byte guarantees that it differs from the seed. The return values
            // are dropped: the sweep is about each load coming back, not about the picture it
            // gives.
            mutated[offset] ^= 0xFF;
            FuzzImagePngInflating(mutated.data(), mutated.size());
        }
    }
    // The fixtures themselves decode: the generator and the reader agree on stored blocks.
    std::vector<uint8_t> rgba = StoredPngFixtures()[4].bytes;
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(LoadPngForTest(rgba));
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> expected;
    ASSERT_TRUE(DecodeWithLibpng(rgba, &width, &height, &expected));
    EXPECT_EQ(BitmapPixels(bitmap.Get()), expected);
}

} // namespace
