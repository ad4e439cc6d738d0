#include "resource/images/dib/CLQImageFileIcon.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/DibBytes.h"
#include "resource/support/ImageFileFixtures.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> LoadIconBytes(const std::vector<uint8_t>& bytes)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
}

void ExpectTwoFrames(const std::vector<uint8_t>& file)
{
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->GetImageCount(), 2);
    auto* first = static_cast<CLQImageData*>(icon->GetFrame(0));
    auto* second = static_cast<CLQImageData*>(icon->GetFrame(1));
    EXPECT_EQ(first->GetNextFrame(), second);
    EXPECT_NE(first->GetOwningSet(), nullptr);
    EXPECT_EQ(first->GetWidth(), 16);
    EXPECT_EQ(first->GetHeight(), 16);
    EXPECT_TRUE(first->HasAlpha());
    EXPECT_EQ(first->GetPixel(15, 0), 0x00FF0000u); // the masked bottom-left pixel
    EXPECT_EQ(first->GetPixel(15, 1), 0xFFFF0000u);
    EXPECT_EQ(first->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(second->GetWidth(), 32);
    EXPECT_TRUE(second->HasAlpha());
    EXPECT_EQ(second->GetPixel(31, 31), 0x80FF0000u);
    EXPECT_EQ(icon->GetWidth(), 16); // the current frame's
}

TEST(CLQImageFileIconTest, TwoEntriesGiveTwoFrames)
{
    ExpectTwoFrames(IconTwoEntries());
}

TEST(CLQImageFileIconTest, ImagesAreReadInDirectoryOrderWhateverTheOffsets)
{
    std::vector<uint8_t> file = IconTwoEntries();
    PutLe32(file, 6 + 12, 0x12345678);
    PutLe32(file, 6 + 16 + 12, 3);
    ExpectTwoFrames(file);
}

TEST(CLQImageFileIconTest, ProbeRefusesANonZeroReservedByteOrAnEmptyDirectory)
{
    std::vector<uint8_t> file = IconTwoEntries();
    file[6 + 16 + 3] = 1; // the second entry's reserved byte
    RefPtr<IGPBitmap> refused = LoadIconBytes(file);
    EXPECT_EQ(refused->GetImageCount(), 1);
    EXPECT_EQ(refused->GetWidth(), 0);

    file = IconTwoEntries();
    file[4] = 0; // no images
    file[5] = 0;
    EXPECT_EQ(LoadIconBytes(file)->GetWidth(), 0);
    file = IconTwoEntries();
    file[4] = 3; // a directory longer than the stream... of 3 entries still fits; take 65535
    file[5] = 0xFF;
    file[4] = 0xFF;
    EXPECT_EQ(LoadIconBytes(file)->GetWidth(), 0);
}

TEST(CLQImageFileIconTest, DirectoryOf65535EntriesAndEntriesBeyondTheStream)
{
    std::vector<uint8_t> file = {0, 0, 1, 0, 0xFF, 0xFF};
    file.resize(6 + 16 * 65535, 0);
    for (size_t entry = 6; entry < file.size(); entry += 16) {
        file[entry] = 1;
        file[entry + 1] = 1;
        PutLe32(file, entry + 8, 0x80000000u); // 2^31 bytes in the resource
    }
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->GetImageCount(), 65535);
    EXPECT_EQ(icon->GetFrame(65534)->GetWidth(), 0);
}

TEST(CLQImageFileIconTest, RepeatedLoadsLeaveNoReaderBehind)
{
    // LeakSanitizer reports any reader instance or frame a load leaves allocated.
    std::vector<uint8_t> file = IconTwoEntries();
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    for (int i = 0; i < 1000; ++i) {
        RefPtr<IGPBitmap> icon = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
        ASSERT_EQ(icon->GetImageCount(), 2);
    }
}

TEST(CLQImageFileIconTest, RowBytesByColourAndBitCount)
{
    struct Case
    {
        int width;
        int colors;
        int bits;
        int64_t bytes;
    };
    const Case cases[] = {{16, 2, 1, 4},   {33, 2, 1, 8},  {16, 16, 4, 8},  {17, 16, 4, 12},
                          {16, 0, 24, 48}, {5, 0, 24, 16}, {16, 0, 32, 64}, {5, 0, 8, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CLQImageFileIcon::GetHeaderSize(c.width, c.colors, c.bits), c.bytes)
            << c.width << " " << c.bits;
}

} // namespace
