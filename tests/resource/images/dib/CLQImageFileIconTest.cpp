/*
 * Loads icon files built in memory through the registry and checks the frames they become. An icon
 * here is a 6-byte header, a directory of 16-byte entries and then the images, each a DIB with a
 * mask or a whole PNG. The tests establish that images are read one after another in directory
 * order, that an entry without usable image data still takes up a frame, and that a bad directory
 * makes the probe refuse the file. Frames are fetched as raw pointers and used while the icon that
 * holds them is alive.
 */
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
#include "resource/support/ImageFileBytes.h"
#include "resource/support/ImageFileFixtures.h"
#include "resource/support/StoredPng.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> LoadIconBytes(const std::vector<uint8_t>& bytes)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), nullptr));
}

// Shared by the plain file and the one with wrong offsets, so both are held to exactly the same
// frames.
void ExpectTwoFrames(const std::vector<uint8_t>& file)
{
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->GetImageCount(), 2);
    // GetFrame returns a more general type. The cast is unchecked and relies on the frames being
    // CLQImageData, which the links between frames and the owning set need.
    auto* first = static_cast<CLQImageData*>(icon->GetFrame(0));
    auto* second = static_cast<CLQImageData*>(icon->GetFrame(1));
    EXPECT_EQ(first->GetNextFrame(), second);
    EXPECT_NE(first->GetOwningSet(), nullptr);
    EXPECT_EQ(first->GetWidth(), 16);
    EXPECT_EQ(first->GetHeight(), 16);
    EXPECT_TRUE(first->HasAlpha());
    EXPECT_EQ(first->GetPixel(15, 0), 0x00FF0000u); // the masked bottom-left pixel
    // The neighbour of the masked pixel is opaque, so the mask bit affected a single pixel and the
    // bits are read in the right order.
    EXPECT_EQ(first->GetPixel(15, 1), 0xFFFF0000u);
    EXPECT_EQ(first->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(second->GetWidth(), 32);
    EXPECT_TRUE(second->HasAlpha());
    // The second frame's alpha of 0x80 lies between clear and opaque, so it can't have come from a
    // one-bit mask.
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
    // An entry's image offset sits 12 bytes into it. The first now points far beyond the file and
    // the second, set below, into the icon header, so a reader that followed them would not find
    // the two images.
    PutLe32(file, 6 + 12, 0x12345678);
    PutLe32(file, 6 + 16 + 12, 3);
    ExpectTwoFrames(file);
}

TEST(CLQImageFileIconTest, ProbeRefusesANonZeroReservedByteOrAnEmptyDirectory)
{
    std::vector<uint8_t> file = IconTwoEntries();
    // Entry 1 starts at 6 + 16 = 22 and its reserved byte is at 25. Spoiling the second entry
    // shows that the check goes beyond the first.
    file[6 + 16 + 3] = 1; // the second entry's reserved byte
    RefPtr<IGPBitmap> refused = LoadIconBytes(file);
    // A refused file still gives a picture with one frame, 0 wide, so the frame count alone does
    // not tell failure from success.
    EXPECT_EQ(refused->GetImageCount(), 1);
    EXPECT_EQ(refused->GetWidth(), 0);

    file = IconTwoEntries();
    // Bytes 4 and 5 are the low and high byte of the image count.
    file[4] = 0; // no images
    file[5] = 0;
    EXPECT_EQ(LoadIconBytes(file)->GetWidth(), 0);
    file = IconTwoEntries();
    file[4] = 3; // a directory longer than the stream... of 3 entries still fits; take 65535
    // Together with the next line this makes the count 65535, whose directory would need 6 + 16 *
    // 65535 = 1048566 bytes.
    file[5] = 0xFF;
    file[4] = 0xFF;
    EXPECT_EQ(LoadIconBytes(file)->GetWidth(), 0);
}

TEST(CLQImageFileIconTest, DirectoryOf65535EntriesAndEntriesBeyondTheStream)
{
    std::vector<uint8_t> file = {0, 0, 1, 0, 0xFF, 0xFF};
    // The file ends exactly where the directory does, so the largest possible count passes the
    // length check and no image bytes follow.
    file.resize(6 + 16 * 65535, 0);
    for (size_t entry = 6; entry < file.size(); entry += 16) {
        // The first two bytes of an entry are its width and height, here 1 x 1; the reserved byte
        // stays zero, as the probe requires.
        file[entry] = 1;
        file[entry + 1] = 1;
        PutLe32(file, entry + 8, 0x80000000u); // 2^31 bytes in the resource
    }
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_TRUE(icon);
    // Each entry gets its frame even though none has data. The last one is checked below for being
    // empty.
    EXPECT_EQ(icon->GetImageCount(), 65535);
    EXPECT_EQ(icon->GetFrame(65534)->GetWidth(), 0);
}

TEST(CLQImageFileIconTest, RepeatedLoadsLeaveNoReaderBehind)
{
    // LeakSanitizer reports any reader instance or frame a load leaves allocated.
    std::vector<uint8_t> file = IconTwoEntries();
    // One registry serves the 1000 loads, so anything a load left in it would pile up.
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    for (int i = 0; i < 1000; ++i) {
        RefPtr<IGPBitmap> icon = RefPtr<IGPBitmap>::Adopt(
            registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr));
        ASSERT_EQ(icon->GetImageCount(), 2);
    }
}

// A 32-bit icon image of width x height: the DIB (twice the height) whose pixel at column x,
// row y from the bottom is 0x80000000 | x << 16 | y << 8 | 0x40, then an all-zero mask.
std::vector<uint8_t> Icon32Image(int width, int height)
{
    // Rows are appended from y = 0 upwards, the bottom-up order of a DIB, so no reversal is
    // needed.
    std::vector<uint8_t> bits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutLe32(bits, bits.size(),
                    0x80000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y) << 8 | 0x40);
    // The mask has one bit per pixel, with rows rounded up to 4 bytes: 256 columns take 32 bytes a
    // row, 2 columns take 4. The round-up must happen before multiplying by the height.
    size_t maskBytes = static_cast<size_t>((width + 31) / 32 * 4 * height);
    bits.resize(bits.size() + maskBytes, 0);
    // The header's height counts the colour rows and the mask rows together, which is why it is
    // doubled.
    return PackedDib(DibHeader(width, 2 * height, 32), {}, bits);
}

TEST(CLQImageFileIconTest, EntriesOf256PixelsAndPngEntriesDecode)
{
    // 3 x 2 RGBA: red, green, blue over half-transparent white, black, gray.
    std::vector<uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 200, 0,  0,  255, 100,
                                 255, 255, 255, 128, 0, 0,   0, 255, 90, 90, 90,  0};
    // StoredPng writes the second row with the Sub filter: its bytes are the differences.
    std::vector<uint8_t> filtered = rgba;
    // A row is 3 * 4 = 12 bytes, so the second starts at 12. Its first pixel has no left neighbour
    // and stays as it is, hence the start at 16. The differences come from rgba, not from the
    // partly changed copy, and wrap to a byte: 0 - 255 becomes 1.
    for (size_t i = 16; i < 24; ++i)
        filtered[i] = static_cast<uint8_t>(rgba[i] - rgba[i - 4]);
    std::vector<uint8_t> png = StoredPng(3, 2, 6, filtered);
    // A size byte cannot hold 256, so icon entries write it as 0. The PNG stands between two DIBs
    // to show that reading picks up correctly on both sides of it.
    std::vector<uint8_t> file = IconFile(
        {{0, 0, 0, 32, Icon32Image(256, 256)}, {3, 2, 0, 32, png}, {2, 2, 0, 32, Icon32Image(2, 2)}});
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->GetImageCount(), 3);

    auto* large = static_cast<IGPBitmap*>(icon->GetFrame(0));
    ASSERT_EQ(large->GetWidth(), 256);
    ASSERT_EQ(large->GetHeight(), 256);
    EXPECT_TRUE(large->HasAlpha());
    EXPECT_EQ(large->GetPixel(255, 0), 0x80000040u);  // the first stored row at the bottom
    EXPECT_EQ(large->GetPixel(0, 255), 0x80FFFF40u);  // the last stored row at the top
    EXPECT_EQ(large->GetPixel(100, 37), 0x80259B40u); // column 37, row 155 from the bottom

    auto* fromPng = static_cast<IGPBitmap*>(icon->GetFrame(1));
    ASSERT_EQ(fromPng->GetWidth(), 3);
    ASSERT_EQ(fromPng->GetHeight(), 2);
    EXPECT_TRUE(fromPng->HasAlpha());
    // The same bytes as 0xAARRGGBB: alpha 200 is 0xC8 and 100 is 0x64. The last pixel is fully
    // transparent but keeps its gray.
    const uint32_t expected[] = {0xFFFF0000, 0xC800FF00, 0x640000FF, 0x80FFFFFF, 0xFF000000, 0x005A5A5A};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fromPng->GetPixel(i / 3, i % 3), expected[i]) << i;

    // The image after the PNG is read from where the PNG ends.
    auto* after = static_cast<IGPBitmap*>(icon->GetFrame(2));
    ASSERT_EQ(after->GetWidth(), 2);
    // Row 0 from the top is y = 1 from the bottom, and column 1 is x = 1, giving 0x80010140.
    EXPECT_EQ(after->GetPixel(0, 1), 0x80010140u);
    EXPECT_EQ(static_cast<CLQImageData*>(icon->GetFrame(1))->GetNextFrame(), icon->GetFrame(2));
}

TEST(CLQImageFileIconTest, APngEntryThePngReaderDeclinesLeavesAnEmptyFrame)
{
    std::vector<uint8_t> notPng = StoredPng(3, 2, 6, std::vector<uint8_t>(24, 7));
    // The 8 signature bytes stay intact. Offset 12 is the first letter of the chunk type and
    // offset 11 the low byte of its length.
    notPng[8 + 4] = 'X'; // the header chunk's length no longer 13
    notPng[8 + 3] = 14;
    std::vector<uint8_t> file = IconFile({{3, 2, 0, 32, notPng}, {2, 2, 0, 32, Icon32Image(2, 2)}});
    RefPtr<IGPBitmap> icon = LoadIconBytes(file);
    ASSERT_EQ(icon->GetImageCount(), 2);
    EXPECT_EQ(icon->GetFrame(0)->GetWidth(), 0);
    EXPECT_EQ(static_cast<IGPBitmap*>(icon->GetFrame(0))->GetPixels(), nullptr);
    // The image after the declined PNG still decodes, so the failure neither ends the load nor
    // shifts where the next image is read.
    EXPECT_EQ(static_cast<IGPBitmap*>(icon->GetFrame(1))->GetPixel(1, 0), 0x80000040u);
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
    // Despite the method's name, the expected values are bytes per row, rounded up to a multiple
    // of 4. For 17 columns of 4 bits, 68 bits need 9 bytes and become 12; for 5 columns of 24
    // bits, 15 bytes become 16.
    const Case cases[] = {{16, 2, 1, 4},   {33, 2, 1, 8},  {16, 16, 4, 8},  {17, 16, 4, 12},
                          {16, 0, 24, 48}, {5, 0, 24, 16}, {16, 0, 32, 64}, {5, 0, 8, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(CLQImageFileIcon::GetHeaderSize(c.width, c.colors, c.bits), c.bytes)
            << c.width << " " << c.bits;
}

} // namespace
