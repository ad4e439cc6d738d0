/*
 * Builds small TIFF files in memory, loads them through a CLQImageInstance and checks the frames,
 * pixels and alpha flags that come back. RgbaTiff gives plain RGBA files in either byte order,
 * which some tests then patch or cut at fixed offsets; HandTiff lays out little-endian pages from
 * lists of tag entries, so that a test can change one entry at a time. A file without a usable
 * page loads as one frame of width 0, and a bad page after good ones ends the chain but keeps what
 * was made. The last test also bounds the memory spent before a refusal.
 */
#include "resource/images/tiff/CLQImageFileTiff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/DibBytes.h"
#include "resource/support/HeapWorkCounter.h"
#include "resource/support/RasterFileBytes.h"

#include <gtest/gtest.h>

namespace {

// The registry is released when this returns, and the bytes are often a temporary, so the picture
// must stay usable without either. Adopt takes over the reference that LoadMemory hands out.
RefPtr<IGPBitmap> LoadTiffBytes(const std::vector<uint8_t>& bytes, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), hook));
}

// Lists the pixels row by row from the top, the order in which TiffImage holds them, so the two
// vectors compare directly. The frame is borrowed from its set and is not released here.
std::vector<uint32_t> FramePixels(IGPBitmap* bitmap, int index)
{
    auto* frame = static_cast<IGPBitmap*>(bitmap->GetFrame(index));
    std::vector<uint32_t> pixels;
    for (int row = 0; row < frame->GetHeight(); ++row)
        for (int column = 0; column < frame->GetWidth(); ++column)
            pixels.push_back(frame->GetPixel(row, column));
    return pixels;
}

// A 16-bit TIFF field at the offset in the file's byte order.
void PutTiff16(std::vector<uint8_t>& file, size_t offset, uint16_t value, bool bigEndian)
{
    // The low byte goes second in an "MM" file and first in an "II" file: 0x0102 is stored as 01
    // 02 or as 02 01.
    file[offset + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(value);
    file[offset + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
}

// Byte k, counted from the low end, goes to offset + k, or to offset + 3 - k when big-endian. The
// four bytes must already exist, as the vector is not grown.
void PutTiff32(std::vector<uint8_t>& file, size_t offset, uint32_t value, bool bigEndian)
{
    for (int k = 0; k < 4; ++k)
        file[offset + static_cast<size_t>(bigEndian ? 3 - k : k)] = static_cast<uint8_t>(value >> (8 * k));
}

// Pixels are 0xAARRGGBB. The colour bytes all differ, so a swapped channel, row or column shows
// up, and the alphas 0x80 and 0x00 show that colours under them are kept.
const TiffImage kTiffFirst{2, 2, {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0}};
const TiffImage kTiffSecond{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x7F010203}};

// Field types of the format: a short takes two bytes a value and a long four, which is how
// HandTiff sizes them.
constexpr uint16_t kShort = 3;
constexpr uint16_t kLong = 4;
constexpr uint32_t kPackBits = 32773;
// HandTiff treats this tag apart and moves its values by the position of the page's data.
constexpr uint16_t kStripOffsets = 273;

struct HandEntry
{
    uint16_t tag;
    uint16_t type;
    // Held as 32 bits whatever the type; a kShort value is cut to its low 16 bits when written.
    std::vector<uint32_t> values;
};

// One page of a hand-made file: its entries, in any order, and its strip data. The strip
// offsets count from the start of the page's data.
struct HandPage
{
    std::vector<HandEntry> entries;
    std::vector<uint8_t> data;
};

// A little-endian TIFF: for each page its data, its directory (entries sorted by tag), then
// the values that do not fit in their fields; the pages chained in order.
std::vector<uint8_t> HandTiff(const std::vector<HandPage>& pages)
{
    // The last four bytes are the offset of the first directory. They are filled in through link
    // once it is known, and stay 0 if there are no pages.
    std::vector<uint8_t> file = {'I', 'I', 42, 0, 0, 0, 0, 0};
    size_t link = 4; // where the offset of the next directory goes
    for (const HandPage& page : pages) {
        size_t dataStart = file.size();
        file.insert(file.end(), page.data.begin(), page.data.end());
        std::vector<HandEntry> entries = page.entries;
        std::sort(entries.begin(), entries.end(),
                  [](const HandEntry& a, const HandEntry& b) { return a.tag < b.tag; });
        // Rounded up to an even offset, as the format asks of directories: 8 header bytes and 5 of
        // data give 13, so the directory starts at 14.
        size_t directory = file.size() + (file.size() & 1);
        // Room for the entry count, twelve bytes an entry and the next offset. New bytes are zero,
        // so the last page's next offset stays 0 and ends the chain.
        file.resize(directory + 2 + 12 * entries.size() + 4);
        PutLe32(file, link, static_cast<uint32_t>(directory));
        PutTiff16(file, directory, static_cast<uint16_t>(entries.size()), false);
        for (size_t i = 0; i < entries.size(); ++i) {
            const HandEntry& entry = entries[i];
            size_t at = directory + 2 + 12 * i;
            size_t size = entry.type == kShort ? 2 : 4;
            PutTiff16(file, at, entry.tag, false);
            PutTiff16(file, at + 2, entry.type, false);
            PutLe32(file, at + 4, static_cast<uint32_t>(entry.values.size()));
            size_t field = at + 8;
            // Values of up to four bytes in all sit in the entry itself. Two shorts fit; three
            // take six bytes, so they go to the end of the file and the field holds their offset.
            // Positions are kept as offsets because resize may move the buffer.
            if (size * entry.values.size() > 4) {
                field = file.size();
                PutLe32(file, at + 8, static_cast<uint32_t>(field));
                file.resize(field + size * entry.values.size());
            }
            for (size_t k = 0; k < entry.values.size(); ++k) {
                // A page cannot know where its data will land, so its strip offsets are relative:
                // 0 on the first page becomes 8, just behind the header.
                uint32_t value =
                    entry.values[k] + (entry.tag == kStripOffsets ? static_cast<uint32_t>(dataStart) : 0);
                if (size == 2)
                    PutTiff16(file, field + 2 * k, static_cast<uint16_t>(value), false);
                else
                    PutLe32(file, field + 4 * k, value);
            }
        }
        // The next page writes the offset of its directory here, right behind this page's entries.
        link = directory + 2 + 12 * entries.size();
    }
    return file;
}

// The entries of a grey page of one strip at the start of the page's data.
std::vector<HandEntry> GreyEntries(uint32_t width, uint32_t height, uint32_t bits, uint32_t compression,
                                   size_t stripBytes)
{
    // Photometric 1 makes 0 black, and as many rows per strip as the page is high puts all of it
    // in one strip.
    return {{256, kLong, {width}},
            {257, kLong, {height}},
            {258, kShort, {bits}},
            {259, kShort, {compression}},
            {262, kShort, {1}},
            {kStripOffsets, kLong, {0}},
            {277, kShort, {1}},
            {278, kLong, {height}},
            {279, kLong, {static_cast<uint32_t>(stripBytes)}}};
}

// The entries with the tag's values replaced, or the tag added.
std::vector<HandEntry> With(std::vector<HandEntry> entries, HandEntry changed)
{
    // Works on its own copy, so calls can be nested and the base list used again. The whole entry
    // is replaced, type included; an added one may go last because HandTiff sorts.
    for (HandEntry& entry : entries) {
        if (entry.tag == changed.tag) {
            entry = changed;
            return entries;
        }
    }
    entries.push_back(changed);
    return entries;
}

std::vector<HandEntry> Without(std::vector<HandEntry> entries, uint16_t tag)
{
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const HandEntry& e) { return e.tag == tag; }),
        entries.end());
    return entries;
}

// The frames must be linked as well as counted: GetNextFrame of the first has to be the very
// object that GetFrame(1) returns.
TEST(CLQImageFileTiffTest, EachDirectoryGivesAFrameInEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "MM" : "II");
        RefPtr<IGPBitmap> set = LoadTiffBytes(RgbaTiff(bigEndian, {kTiffFirst, kTiffSecond}));
        ASSERT_EQ(set->GetImageCount(), 2);
        EXPECT_EQ(FramePixels(set.Get(), 0), kTiffFirst.pixels); // the first stored pixel top-left
        EXPECT_EQ(FramePixels(set.Get(), 1), kTiffSecond.pixels);
        auto* first = static_cast<CLQImageData*>(set->GetFrame(0));
        EXPECT_EQ(first->GetNextFrame(), set->GetFrame(1));
        EXPECT_NE(first->GetOwningSet(), nullptr);
        EXPECT_FALSE(first->HasAlpha());
    }
}

TEST(CLQImageFileTiffTest, ShortSizesOfABigEndianFileAreReadByTheirWidth)
{
    // Width and length as shorts: "MM" keeps them in the field's first two bytes.
    std::vector<uint8_t> file = RgbaTiff(true, {kTiffFirst});
    for (size_t entry : {0u, 1u}) {
        // The first directory starts at 8, and its 12-byte entries follow a two-byte count, so the
        // width entry is at 10 and the length entry at 22.
        size_t at = 8 + 2 + 12 * entry;
        // Leaves the field as 00 02 00 00 with type short. Read as a long, the same bytes would
        // give 131072 instead of 2.
        PutTiff16(file, at + 2, 3, true);
        PutTiff16(file, at + 8, 2, true);
        PutTiff16(file, at + 10, 0, true);
    }
    RefPtr<IGPBitmap> set = LoadTiffBytes(file);
    ASSERT_EQ(set->GetImageCount(), 1);
    EXPECT_EQ(FramePixels(set.Get(), 0), kTiffFirst.pixels);
}

// Ten bytes hold two whole pixels and half of a third. The half is dropped, and the second pixel
// fills the remaining two places. With no whole pixel to repeat, the page comes out opaque black.
TEST(CLQImageFileTiffTest, DataStoppingHalfWayRepeatsTheLastWholePixel)
{
    struct Case
    {
        const char* name;
        size_t keptPixelBytes; // of the 16
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"two pixels", 8, {0xFF102030, 0x80405060, 0x80405060, 0x80405060}},
        {"two and a half", 10, {0xFF102030, 0x80405060, 0x80405060, 0x80405060}},
        {"none", 0, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}},
        {"half of one", 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = RgbaTiff(false, {kTiffFirst});
        // Header, entry count, eleven entries and next offset come to 146 bytes. The pixels start
        // right behind them, so the cut leaves exactly keptPixelBytes of them.
        file.resize(8 + 2 + 12 * 11 + 4 + c.keptPixelBytes);
        RefPtr<IGPBitmap> set = LoadTiffBytes(file);
        ASSERT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(FramePixels(set.Get(), 0), c.expected);
    }
}

// A link back to a directory already read has to end the chain, or loading would never finish. A
// link to something that is no usable directory ends it too, and both frames made before it stay.
TEST(CLQImageFileTiffTest, ChainsThatLoopOrBreakKeepTheFramesMade)
{
    struct Case
    {
        const char* name;
        uint32_t secondNext; // the second directory's next offset
        int frames;
    };
    std::vector<TiffImage> images = {kTiffFirst, kTiffSecond};
    const Case cases[] = {
        {"back to the first", RgbaTiffDirectoryOffset(images, 0), 2},
        {"to itself", RgbaTiffDirectoryOffset(images, 1), 2},
        {"past the end", 0x7FFFFFF0, 2},
        {"into a pixel", RgbaTiffDirectoryOffset(images, 1) + 2 + 12 * 11 + 4, 2},
    };
    for (bool bigEndian : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<uint8_t> file = RgbaTiff(bigEndian, images);
            // The next offset lies behind the directory's two-byte count and its eleven entries.
            PutTiff32(file, RgbaTiffDirectoryOffset(images, 1) + 2 + 12 * 11, c.secondNext, bigEndian);
            RefPtr<IGPBitmap> set = LoadTiffBytes(file);
            EXPECT_EQ(set->GetImageCount(), c.frames);
            EXPECT_EQ(FramePixels(set.Get(), 0), kTiffFirst.pixels);
        }
    }
}

// Each of these files still gives an object and not null, so a caller has to look at the width to
// notice that nothing was loaded.
TEST(CLQImageFileTiffTest, FilesWithoutADirectoryLoadAsTheEmptyPicture)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noEntries = RgbaTiff(false, {kTiffFirst});
    // The two bytes at 8 are the first directory's entry count, low byte first in an "II" file.
    noEntries[8] = 0;
    noEntries[9] = 0;
    std::vector<uint8_t> manyEntries = RgbaTiff(false, {kTiffFirst});
    manyEntries[8] = 0xFF; // 65535 entries, far more than the file holds
    manyEntries[9] = 0xFF;
    std::vector<uint8_t> offsetOut = RgbaTiff(false, {kTiffFirst});
    PutLe32(offsetOut, 4, 0xFFFFFFFF);
    std::vector<uint8_t> tooLarge = RgbaTiff(false, {kTiffFirst});
    PutLe32(tooLarge, 8 + 2 + 8, 65535); // 65535 x 65535 is beyond the pixel limit
    PutLe32(tooLarge, 8 + 2 + 12 + 8, 65535);
    const Case cases[] = {
        {"no entries", noEntries},
        {"65535 entries", manyEntries},
        {"first offset outside", offsetOut},
        {"beyond the pixel limit", tooLarge},
        {"header only", {'M', 'M', 0, 42, 0, 0, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> empty = LoadTiffBytes(c.bytes);
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->GetImageCount(), 1);
        EXPECT_EQ(empty->GetWidth(), 0);
    }
}

TEST(CLQImageFileTiffTest, FramesTogetherStopAtThePixelLimit)
{
    // Pages of 4096 x 4096 bilevel pixels, each a PackBits strip of 32 KB: four fill the
    // limit, the fifth ends the chain.
    std::vector<uint8_t> zeroRows;
    // A row of 4096 one-bit pixels is 512 bytes. The control byte 0x81, -127 when signed, repeats
    // the next byte 128 times, so four runs make a row, and 8 bytes for each of 4096 rows make the
    // 32 KB.
    for (int row = 0; row < 4096; ++row)
        zeroRows.insert(zeroRows.end(), {0x81, 0x00, 0x81, 0x00, 0x81, 0x00, 0x81, 0x00});
    HandPage page{GreyEntries(4096, 4096, 1, kPackBits, zeroRows.size()), zeroRows};
    // Four pages come to 4 x 16,777,216 = 67,108,864 pixels. Six are offered, so the count of 4
    // comes from the limit and not from the end of the file.
    RefPtr<IGPBitmap> set = LoadTiffBytes(HandTiff(std::vector<HandPage>(6, page)));
    ASSERT_EQ(set->GetImageCount(), 4);
    EXPECT_EQ(set->GetFrame(3)->GetWidth(), 4096);
    EXPECT_EQ(static_cast<IGPBitmap*>(set->GetFrame(3))->GetPixel(4095, 4095), 0xFF000000u);
}

// The hook is asked about all 5 x 3 = 15 source pixels though just four columns are kept: the cap
// narrows the frame, not what the hook gets to see.
TEST(CLQImageFileTiffTest, AHookSeesEveryPixelAndCapsTheFrame)
{
    TiffImage wide{5, 3, std::vector<uint32_t>(15, 0xFF336699)};
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 4, 1);
    RefPtr<IGPBitmap> set = LoadTiffBytes(RgbaTiff(false, {wide}), hook.Get());
    ASSERT_EQ(set->GetImageCount(), 1);
    EXPECT_EQ(set->GetWidth(), 4);
    EXPECT_EQ(set->GetHeight(), 3);
    EXPECT_EQ(hook->m_asked, 15);
    EXPECT_EQ(set->GetPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(set->GetPixel(0, 1), 0xFF000000u); // the hook dropped column 1
}

TEST(CLQImageFileTiffTest, AHookSeesEveryPixelOfAPageReadFromItsStrips)
{
    // 5 x 3 grey in PackBits runs of a row each.
    const std::vector<uint8_t> runs = {0xFC, 0x40, 0xFC, 0x80, 0xFC, 0xC0};
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 4, 1);
    RefPtr<IGPBitmap> set =
        LoadTiffBytes(HandTiff({{GreyEntries(5, 3, 8, kPackBits, runs.size()), runs}}), hook.Get());
    ASSERT_EQ(set->GetImageCount(), 1);
    EXPECT_EQ(set->GetWidth(), 4);
    EXPECT_EQ(hook->m_asked, 15);
    EXPECT_EQ(
        FramePixels(set.Get(), 0),
        (std::vector<uint32_t>{0xFF404040, 0xFF000000, 0xFF404040, 0xFF404040, 0xFF808080, 0xFF000000,
                               0xFF808080, 0xFF808080, 0xFFC0C0C0, 0xFF000000, 0xFFC0C0C0, 0xFFC0C0C0}));
}

TEST(CLQImageFileTiffTest, PagesInLayoutsNotDecodedOrNotInTheFileAreRefused)
{
    // A 4 x 2 grey page, one uncompressed strip of eight bytes.
    const std::vector<uint8_t> grey = {0, 50, 100, 150, 200, 250, 255, 1};
    const std::vector<HandEntry> plain = GreyEntries(4, 2, 8, 1, grey.size());
    struct Case
    {
        const char* name;
        HandPage page;
    };
    // Some cases rest on their numbers. One row per strip calls for two strips where one is named,
    // and 7 bytes fall short of 4 x 2 = 8. The first LZW data opens with nine zero bits, code 0,
    // and not with the clear code 256. The 16-bit page gets its full 4 x 2 x 2 = 16 bytes, so that
    // only its depth can rule it out. A palette for 8-bit samples needs 3 x 256 = 768 map values,
    // not three.
    const Case cases[] = {
        {"strip past the end", {With(plain, {kStripOffsets, kLong, {0xFFF0}}), grey}},
        {"strip count past the end", {With(plain, {279, kLong, {0x7FFFFFF0}}), grey}},
        {"no strip byte counts", {Without(plain, 279), grey}},
        {"fewer strips than rows need", {With(plain, {278, kLong, {1}}), grey}},
        {"strip shorter than its rows", {With(plain, {279, kLong, {7}}), grey}},
        {"LZW not starting with a clear",
         {With(plain, {259, kShort, {5}}), {0x00, 0x01, 0x80, 0x80, 0x80, 0x80}}},
        {"LZW ending early", {With(plain, {259, kShort, {5}}), {0x80, 0x00, 0x20, 0x10, 0x08, 0x04}}},
        {"PackBits ending early", {With(plain, {259, kShort, {kPackBits}}), {0x02, 5, 6, 7, 0xFE}}},
        {"JPEG", {With(plain, {259, kShort, {7}}), grey}},
        {"Deflate", {With(plain, {259, kShort, {8}}), grey}},
        {"floating-point predictor", {With(plain, {317, kShort, {3}}), grey}},
        {"differencing of 4-bit samples", {With(With(plain, {258, kShort, {4}}), {317, kShort, {2}}), grey}},
        {"16-bit samples",
         {With(With(plain, {258, kShort, {16}}), {279, kLong, {16}}), std::vector<uint8_t>(16, 9)}},
        {"3-bit samples", {With(plain, {258, kShort, {3}}), grey}},
        {"bits reversed", {With(plain, {266, kShort, {2}}), grey}},
        {"turned upside down", {With(plain, {274, kShort, {4}}), grey}},
        {"floating-point samples", {With(plain, {339, kShort, {3}}), grey}},
        {"YCbCr", {With(plain, {262, kShort, {6}}), grey}},
        {"no photometric", {Without(plain, 262), grey}},
        {"palette without colours", {With(plain, {262, kShort, {3}}), grey}},
        {"palette map too short", {With(With(plain, {262, kShort, {3}}), {320, kShort, {1, 2, 3}}), grey}},
        {"unspecified extra sample", {With(With(plain, {277, kShort, {2}}), {338, kShort, {0}}), grey}},
        {"strips and tiles", {With(plain, {324, kLong, {0}}), grey}},
        {"tiles without a size", {With(Without(plain, kStripOffsets), {324, kLong, {0}}), grey}},
    };
    {
        // The unchanged page must load, or the refusals below would say nothing about the entries
        // they change. A grey value fills all three colours, so 50 gives 0x323232.
        SCOPED_TRACE("as made");
        RefPtr<IGPBitmap> set = LoadTiffBytes(HandTiff({{plain, grey}}));
        ASSERT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(FramePixels(set.Get(), 0),
                  (std::vector<uint32_t>{0xFF000000, 0xFF323232, 0xFF646464, 0xFF969696, 0xFFC8C8C8,
                                         0xFFFAFAFA, 0xFFFFFFFF, 0xFF010101}));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> set = LoadTiffBytes(HandTiff({c.page}));
        ASSERT_TRUE(set);
        EXPECT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(set->GetWidth(), 0);
        // After a good page, the refused one ends the chain and the good one stays.
        RefPtr<IGPBitmap> pair = LoadTiffBytes(HandTiff({{plain, grey}, c.page}));
        ASSERT_EQ(pair->GetImageCount(), 1);
        EXPECT_EQ(pair->GetWidth(), 4);
    }
}

// Pictures hold colours not multiplied by alpha, whatever the format: unassociated alpha
// keeps its colours, associated alpha is divided out again (rounding down, at most 255,
// nothing under alpha 0).
TEST(CLQImageFileTiffTest, TranslucentPixelsAreStoredStraight)
{
    struct Case
    {
        const char* name;
        uint32_t photometric;
        uint32_t extraSample; // 1 associated, 2 unassociated
        std::vector<uint8_t> samples;
        std::vector<uint32_t> expected;
    };
    // Associated samples become sample * 255 / alpha. Under alpha 128, 50 gives 99.6, cut to 99
    // (0x63); under 64, 90 would give 358 and stops at 255, and grey 32 gives 127 (0x7F). Under
    // alpha 0 the unassociated 5, 5, 5 survives, while the associated one becomes 0.
    const Case cases[] = {
        {"RGBA unassociated",
         2,
         2,
         {200, 100, 50, 255, 200, 100, 50, 128, 90, 10, 0, 64, 5, 5, 5, 0},
         {0xFFC86432, 0x80C86432, 0x405A0A00, 0x00050505}},
        {"RGBA associated",
         2,
         1,
         {200, 100, 50, 255, 100, 50, 25, 128, 90, 10, 0, 64, 5, 5, 5, 0},
         {0xFFC86432, 0x80C76331, 0x40FF2700, 0x00000000}},
        {"grey unassociated",
         1,
         2,
         {200, 255, 128, 64, 9, 0, 255, 1},
         {0xFFC8C8C8, 0x40808080, 0x00090909, 0x01FFFFFF}},
        {"grey associated",
         1,
         1,
         {200, 255, 32, 64, 9, 0, 1, 1},
         {0xFFC8C8C8, 0x407F7F7F, 0x00000000, 0x01FFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three colours and alpha, or grey and alpha. Tag 258 needs one value for each sample:
        // four shorts go outside the entry, two still fit in it.
        const uint32_t samples = c.photometric == 2 ? 4 : 2;
        const std::vector<HandEntry> entries = {
            {256, kLong, {4}},
            {257, kLong, {1}},
            {258, kShort, std::vector<uint32_t>(samples, 8)},
            {259, kShort, {1}},
            {262, kShort, {c.photometric}},
            {kStripOffsets, kLong, {0}},
            {277, kShort, {samples}},
            {278, kLong, {1}},
            {279, kLong, {static_cast<uint32_t>(c.samples.size())}},
            {338, kShort, {c.extraSample}},
        };
        RefPtr<IGPBitmap> set = LoadTiffBytes(HandTiff({{entries, c.samples}}));
        ASSERT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(FramePixels(set.Get(), 0), c.expected);
        EXPECT_TRUE(set->HasAlpha());
    }
}

// The pixel limit does not refuse these pages: even 8000 x 8000 = 64,000,000 is below the
// 67,108,864 that four 4096 x 4096 pages reach. What rules them out is how little data stands
// behind the claim. The 300 PackBits bytes are 150 runs of 128, so 19,200 bytes where 16,777,216
// are needed.
TEST(CLQImageFileTiffTest, SmallFilesClaimingLargePagesAreRefusedBeforeTheWork)
{
    // Each file is a few hundred bytes; see note [TIFF work bound] for why each is refused.
    std::vector<uint8_t> afterDirectory = RgbaTiff(false, {kTiffFirst});
    // Width and length are raised in place, while the 16 pixel bytes behind the directory stay as
    // they were.
    PutLe32(afterDirectory, 8 + 2 + 8, 4096);
    PutLe32(afterDirectory, 8 + 2 + 12 + 8, 4096);
    std::vector<uint8_t> lzw = {0x80, 0x00, 0x20, 0x10, 0x08, 0x04};
    lzw.resize(300, 0x55);
    // Strips of one row each, their offsets and byte counts said to be a million values at 8.
    std::vector<uint8_t> millionStrips =
        HandTiff({{With(GreyEntries(4096, 4096, 8, 1, 16), {278, kLong, {1}}), std::vector<uint8_t>(16, 1)}});
    // HandTiff writes the true number of values, so the false ones are patched in afterwards. The
    // directory is found through the offset at byte 4 of the header.
    uint32_t directory = ReadLe32(millionStrips.data() + 4);
    for (size_t i = 0; i < 9; ++i) {
        size_t at = directory + 2 + 12 * i;
        uint16_t tag = ReadLe16(millionStrips.data() + at);
        if (tag == kStripOffsets || tag == 279) {
            // A million four-byte values would take 4,000,000 bytes, far more than the file has.
            PutLe32(millionStrips, at + 4, 1000000);
            PutLe32(millionStrips, at + 8, 8);
        }
    }
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"4096 x 4096 after the directory", afterDirectory},
        {"8000 x 8000 from 300 bytes of LZW", HandTiff({{GreyEntries(8000, 8000, 8, 5, lzw.size()), lzw}})},
        {"4096 x 4096 from 300 bytes of PackBits",
         HandTiff({{GreyEntries(4096, 4096, 8, kPackBits, 300), std::vector<uint8_t>(300, 0x81)}})},
        {"a million strips named", millionStrips},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.file.size(), 500u);
        RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1 << 20, -1);
        // Made after the file and the hook, so their own allocations are not counted against the
        // load.
        HeapWorkCounter counter;
        RefPtr<IGPBitmap> set = LoadTiffBytes(c.file, hook.Get());
        HeapWork work = counter.Get();
        ASSERT_TRUE(set);
        EXPECT_EQ(set->GetWidth(), 0);
        EXPECT_EQ(hook->m_asked, 0) << "pixels written";
        EXPECT_LT(work.m_bytes, 1u << 20) << "bytes allocated";
    }
}

} // namespace
