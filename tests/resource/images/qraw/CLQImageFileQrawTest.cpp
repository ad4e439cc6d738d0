/*
 * Loads small QRAW files built in memory through the image registry and checks how their bytes
 * become pixels. The tests cover the byte order, which headers are taken, and what happens when
 * the file holds fewer pixels than its header says or the bitmap holds fewer than the file. A
 * refused file gives a non-null bitmap of width 0.
 */
#include "resource/images/qraw/CLQImageFileQraw.h"

#include <cstdint>
#include <vector>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/support/CTestBitmapHook.h"
#include "resource/support/RasterFileBytes.h"

#include <gtest/gtest.h>

namespace {

RefPtr<IGPBitmap> LoadQrawBytes(const std::vector<uint8_t>& bytes, IGPBitmapHook* hook = nullptr)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>();
    return RefPtr<IGPBitmap>::Adopt(
        registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size()), hook));
}

TEST(CLQImageFileQrawTest, PixelsAreTheBufferBytesAndAlphaIsNotSet)
{
    // Each pixel is stored blue, green, red, alpha: 00 00 FF FF reads as 0xFFFF0000. The alpha
    // byte 0x80 is kept in the second pixel, yet HasAlpha stays false.
    RefPtr<IGPBitmap> bitmap =
        LoadQrawBytes(QrawFile('1', 2, 1, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x80}));
    ASSERT_EQ(bitmap->GetWidth(), 2);
    ASSERT_EQ(bitmap->GetHeight(), 1);
    EXPECT_EQ(bitmap->GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->GetPixel(0, 1), 0x8000FF00u);
    EXPECT_FALSE(bitmap->HasAlpha());
}

TEST(CLQImageFileQrawTest, VersionBytesAndMagic)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        int width; // 0: refused
    };
    std::vector<uint8_t> pixel = {1, 2, 3, 4};
    std::vector<uint8_t> otherMagic = QrawFile('1', 1, 1, pixel);
    otherMagic[6] = ',';
    // With no pixels the file is just its 12-byte header, so dropping one byte leaves 11.
    std::vector<uint8_t> headerCut = QrawFile('1', 1, 1, {});
    headerCut.pop_back();
    // Version bytes above '0' are taken up to 0xFF, which as a signed char would be negative and
    // fall below '0'.
    const Case cases[] = {
        {"version 0 refused", QrawFile('0', 1, 1, pixel), 0},
        {"version 9 taken", QrawFile('9', 1, 1, pixel), 1},
        {"version A taken", QrawFile('A', 1, 1, pixel), 1},
        {"version 0xFF taken", QrawFile(0xFF, 1, 1, pixel), 1},
        {"another magic refused", otherMagic, 0},
        {"11 bytes refused", headerCut, 0},
        {"width 0: no pixels", QrawFile('1', 0, 5, pixel), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPBitmap> bitmap = LoadQrawBytes(c.file);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), c.width);
        // Refused pictures have no pixel to read, so only the accepted ones are compared.
        if (c.width == 1) {
            EXPECT_EQ(bitmap->GetPixel(0, 0), 0x04030201u);
        }
    }
}

TEST(CLQImageFileQrawTest, PixelsMissingAtTheEndStayOpaqueBlack)
{
    // Eight bytes fill just the first of three rows of two pixels; rows 1 and 2 get no data.
    std::vector<uint8_t> firstRow = {1, 2, 3, 4, 5, 6, 7, 8};
    RefPtr<IGPBitmap> bitmap = LoadQrawBytes(QrawFile('1', 2, 3, firstRow));
    ASSERT_EQ(bitmap->GetHeight(), 3);
    EXPECT_EQ(bitmap->GetPixel(0, 1), 0x08070605u);
    for (int row = 1; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(bitmap->GetPixel(row, column), 0xFF000000u) << row << "," << column;
}

TEST(CLQImageFileQrawTest, LargestSizeIsHeldToThePixelLimitAndAHookCapsTheRead)
{
    // 65535 x 65535 x 4 bytes is far beyond the limit: no pixels, nothing read.
    RefPtr<IGPBitmap> huge = LoadQrawBytes(QrawFile('1', 65535, 65535, {1, 2, 3, 4}));
    EXPECT_EQ(huge->GetWidth(), 0);
    EXPECT_EQ(huge->GetPixels(), nullptr);
    // A hook that shrinks the picture gets only the bytes its buffer holds.
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 1, -1);
    // The file holds 3 * 3 * 4 = 36 bytes, while a 1 x 1 buffer has room for 4. A read sized by
    // the header would run past the end of the buffer.
    RefPtr<IGPBitmap> capped = LoadQrawBytes(QrawFile('1', 3, 3, std::vector<uint8_t>(36, 0x11)), hook.Get());
    EXPECT_EQ(capped->GetWidth(), 1);
    EXPECT_EQ(capped->GetPixel(0, 0), 0x11111111u);
}

} // namespace
