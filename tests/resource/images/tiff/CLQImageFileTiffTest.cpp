#include "resource/images/tiff/CLQImageFileTiff.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/DibBytes.h"
#include "resource/support/RasterFileBytes.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> LoadTiffBytes(const std::vector<uint8_t>& bytes, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), hook));
}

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
    file[offset + (bigEndian ? 1 : 0)] = static_cast<uint8_t>(value);
    file[offset + (bigEndian ? 0 : 1)] = static_cast<uint8_t>(value >> 8);
}

void PutTiff32(std::vector<uint8_t>& file, size_t offset, uint32_t value, bool bigEndian)
{
    for (int k = 0; k < 4; ++k)
        file[offset + static_cast<size_t>(bigEndian ? 3 - k : k)] = static_cast<uint8_t>(value >> (8 * k));
}

const TiffImage kTiffFirst{2, 2, {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0}};
const TiffImage kTiffSecond{2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x7F010203}};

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
        size_t at = 8 + 2 + 12 * entry;
        PutTiff16(file, at + 2, 3, true);
        PutTiff16(file, at + 8, 2, true);
        PutTiff16(file, at + 10, 0, true);
    }
    RefPtr<IGPBitmap> set = LoadTiffBytes(file);
    ASSERT_EQ(set->GetImageCount(), 1);
    EXPECT_EQ(FramePixels(set.Get(), 0), kTiffFirst.pixels);
}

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
        file.resize(8 + 2 + 12 * 11 + 4 + c.keptPixelBytes);
        RefPtr<IGPBitmap> set = LoadTiffBytes(file);
        ASSERT_EQ(set->GetImageCount(), 1);
        EXPECT_EQ(FramePixels(set.Get(), 0), c.expected);
    }
}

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
            PutTiff32(file, RgbaTiffDirectoryOffset(images, 1) + 2 + 12 * 11, c.secondNext, bigEndian);
            RefPtr<IGPBitmap> set = LoadTiffBytes(file);
            EXPECT_EQ(set->GetImageCount(), c.frames);
            EXPECT_EQ(FramePixels(set.Get(), 0), kTiffFirst.pixels);
        }
    }
}

TEST(CLQImageFileTiffTest, FilesWithoutADirectoryLoadAsTheEmptyPicture)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> noEntries = RgbaTiff(false, {kTiffFirst});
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
    // Directories of 4096 x 4096 each, no pixels: four fill the limit, the fifth ends it.
    std::vector<TiffImage> images(6, TiffImage{1, 1, {0xFF000000}});
    std::vector<uint8_t> file = RgbaTiff(false, images);
    for (size_t i = 0; i < images.size(); ++i) {
        PutLe32(file, RgbaTiffDirectoryOffset(images, i) + 2 + 8, 4096);
        PutLe32(file, RgbaTiffDirectoryOffset(images, i) + 2 + 12 + 8, 4096);
    }
    RefPtr<IGPBitmap> set = LoadTiffBytes(file);
    EXPECT_EQ(set->GetImageCount(), 4);
}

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

} // namespace
