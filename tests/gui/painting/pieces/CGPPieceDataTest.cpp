/*
 * Checks how pixel pieces are sized, created, shared and released. Sizes whose pixel or byte count
 * does not fit yield null instead of a piece, and a shared piece leaves the caller's buffer intact
 * after its last release.
 */
#include "gui/painting/pieces/CGPPieceData.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(CGPPieceDataTest, CreateRefusesSizesThatDoNotFit)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
    };
    // 65536 x 65536 is 2^32 pixels; 32768 x 32768 is only 2^30, but at 4 bytes each it reaches
    // 2^32 bytes.
    const Case cases[] = {
        {"zero width", 0, 5},
        {"negative height", 5, -1},
        {"pixel count overflows", 65536, 65536},
        {"byte count overflows 32 bits", 32768, 32768},
        {"largest sides", INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGPPieceData::Create(c.width, c.height), nullptr);
    }
}

TEST(CGPPieceDataTest, GetPixelBytesChecksTheProduct)
{
    size_t bytes = 0;
    EXPECT_TRUE(GetPixelBytes(3, 2, &bytes));
    EXPECT_EQ(bytes, 24u);
    // 0x4000 x 0x7FFF x 4 is 0x7FFF0000 and still passes; one more row makes 0x80000000, which is
    // refused.
    EXPECT_TRUE(GetPixelBytes(0x4000, 0x7FFF, &bytes));
    EXPECT_EQ(bytes, 0x7FFF0000u);
    EXPECT_FALSE(GetPixelBytes(0x4000, 0x8000, &bytes));
    EXPECT_FALSE(GetPixelBytes(0x10000, 0x4000, &bytes));
}

TEST(CGPPieceDataTest, OwnedPieceCountsAndFreesItsPixels)
{
    CGPPieceData* piece = CGPPieceData::Create(3, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetWidth(), 3);
    EXPECT_EQ(piece->GetHeight(), 2);
    piece->GetPixels()[5] = 7;
    piece->AddRef();
    // Create hands out the first reference, so after AddRef it takes two releases to reach 0.
    EXPECT_EQ(piece->Release(), 1);
    EXPECT_EQ(piece->Release(), 0);
}

TEST(CGPPieceDataTest, SharedPieceLeavesTheBufferAlone)
{
    uint32_t buffer[4] = {1, 2, 3, 4};
    CGPPieceData* piece = CGPPieceData::Share(buffer, 2, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetPixels(), buffer);
    EXPECT_EQ(piece->Release(), 0);
    EXPECT_EQ(buffer[3], 4u);
    EXPECT_EQ(CGPPieceData::Share(nullptr, 2, 2), nullptr);
    EXPECT_EQ(CGPPieceData::Share(buffer, 0, 2), nullptr);
}

} // namespace
