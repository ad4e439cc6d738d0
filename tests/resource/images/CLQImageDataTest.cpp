#include "resource/images/CLQImageData.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"

#include <gtest/gtest.h>

namespace {

RefPtr<CLQImageData> Make(int width, int height, uint32_t fill)
{
    return MakeRef<CLQImageData>(width, height, fill);
}

// A 4 x 3 picture whose pixel at (row, column) is 0x10 * row + column.
RefPtr<CLQImageData> Numbered()
{
    RefPtr<CLQImageData> image = Make(4, 3, 0);
    for (int i = 0; i < 12; ++i)
        image->GetPixels()[i] = static_cast<uint32_t>(0x10 * (i / 4) + i % 4);
    return image;
}

TEST(CLQImageDataTest, AllocateKeepsTheSizeForAnEmptyAreaAndRefillsTheSameSize)
{
    RefPtr<CLQImageData> image = Make(3, 2, 0xFF0000FF);
    EXPECT_EQ(image->GetPixels()[5], 0xFF0000FFu);
    uint32_t* pixels = image->GetPixels();
    image->Allocate(3, 2, 0x12345678);
    EXPECT_EQ(image->GetPixels(), pixels);
    EXPECT_EQ(image->GetPixels()[0], 0x12345678u);

    const int empty[][2] = {{0, 5}, {5, 0}, {-2, -3}};
    for (const auto& size : empty) {
        image->Allocate(size[0], size[1], 0);
        EXPECT_EQ(image->GetPixels(), nullptr);
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_EQ(image->GetHeight(), 2);
        EXPECT_EQ(image->GetPixel(0, 0), 0u);
    }
    image->Allocate(2, 5, 7);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetPixel(4, 1), 7u);

    RefPtr<CLQImageData> blank = MakeRef<CLQImageData>();
    EXPECT_EQ(blank->GetWidth(), 0);
    EXPECT_EQ(blank->GetPixels(), nullptr);
    EXPECT_STREQ(blank->GetTypeName(), "IGPBitmap");
}

TEST(CLQImageDataTest, SetPixelCountsRowsFromTheBottom)
{
    RefPtr<CLQImageData> image = Make(4, 3, 0);
    image->SetPixel(0, 0, 0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(image->GetPixels()[8], 0x44112233u);
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
    EXPECT_EQ(image->GetPixel(2, 0), 0x44112233u);
    image->SetPixel(3, 0, 1, 1, 1, 1);
    image->SetPixel(-1, 0, 1, 1, 1, 1);
    image->SetPixel(0, 4, 1, 1, 1, 1);
    EXPECT_EQ(std::vector<uint32_t>(image->GetPixels(), image->GetPixels() + 8), std::vector<uint32_t>(8, 0));
}

TEST(CLQImageDataTest, SetRowCountsRowsFromTheTop)
{
    RefPtr<CLQImageData> image = Make(3, 2, 0);
    const uint32_t row[] = {1, 2, 3};
    image->SetRow(0, row);
    image->SetRow(2, row);
    image->SetRow(-1, row);
    image->SetRow(1, nullptr);
    EXPECT_EQ(std::vector<uint32_t>(image->GetPixels(), image->GetPixels() + 6),
              (std::vector<uint32_t>{1, 2, 3, 0, 0, 0}));
    RefPtr<CLQImageData> empty = MakeRef<CLQImageData>();
    empty->SetRow(0, row);
    EXPECT_EQ(empty->GetPixels(), nullptr);
}

TEST(CLQImageDataTest, CopyPixelsClipsTheRectangleToThePicture)
{
    struct Case
    {
        const char* name;
        CGPRect rect;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"inside", {1, 1, 3, 3}, {0x11, 0x12, 0x21, 0x22}},
        {"across the top left", {-2, -1, 1, 1}, {0x00}},
        {"across the bottom right", {3, 2, 9, 9}, {0x23}},
        {"outside", {5, 0, 9, 3}, {}},
        {"inverted", {3, 3, 1, 1}, {}},
    };
    RefPtr<CLQImageData> image = Numbered();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> out(c.expected.size() + 1, 0xDEADBEEF);
        image->CopyPixels(out.data(), &c.rect);
        EXPECT_EQ(std::vector<uint32_t>(out.begin(), out.end() - 1), c.expected);
        EXPECT_EQ(out.back(), 0xDEADBEEFu);
    }
    RefPtr<IGPBitmap> sub = RefPtr<IGPBitmap>::Adopt(image->CreateSubBitmap(1, 1, 2, 2));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetPixel(1, 0), 0x21u);
}

TEST(CLQImageDataTest, FlagsAndName)
{
    RefPtr<CLQImageData> image = Make(2, 2, 0);
    EXPECT_FALSE(image->HasAlpha());
    EXPECT_FALSE(image->GetIgnoreAlpha());
    image->SetHasAlpha(true);
    image->SetIgnoreAlpha(true);
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_TRUE(image->GetIgnoreAlpha());
    EXPECT_STREQ(image->GetName(), "");
    image->SetName("pic");
    image->SetName(image->GetName());
    EXPECT_STREQ(image->GetName(), "pic");
    EXPECT_EQ(image->GetFrame(0), image.Get());
    EXPECT_EQ(image->GetFrame(1), nullptr);
}

// A 9 x 2 picture: a 1-bit mask needs rows of 4 bytes; the bottom mask row is the
// bottom picture row.
TEST(CLQImageDataTest, ApplyMaskSetsAlphaFromPaddedBottomUpRows)
{
    RefPtr<CLQImageData> image = Make(9, 2, 0x00ABCDEF);
    const uint8_t mask[] = {0x80, 0x80, 0, 0, 0x01, 0, 0, 0};
    image->ApplyMask(mask, 3, 2);
    EXPECT_FALSE(image->HasAlpha());
    EXPECT_EQ(image->GetPixel(0, 0), 0x00ABCDEFu);
    image->ApplyMask(mask, 4, 2);
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_EQ(image->GetPixel(1, 0), 0x00ABCDEFu);
    EXPECT_EQ(image->GetPixel(1, 8), 0x00ABCDEFu);
    EXPECT_EQ(image->GetPixel(1, 1), 0xFFABCDEFu);
    EXPECT_EQ(image->GetPixel(0, 7), 0x00ABCDEFu);
    EXPECT_EQ(image->GetPixel(0, 0), 0xFFABCDEFu);
}

// Mode 2 clears the runs of the colour that touch an edge; an inner pixel of the colour
// stays opaque.
TEST(CLQImageDataTest, TransparentColorByMode)
{
    const uint32_t red = 0xFF0000FF;
    RefPtr<CLQImageData> image = Make(5, 5, 0x00FF0000);
    image->GetPixels()[1 * 5 + 1] = 0x00000000;
    image->GetPixels()[1 * 5 + 2] = 0x00000000;
    image->GetPixels()[2 * 5 + 1] = 0x00000000;
    image->GetPixels()[3 * 5 + 3] = 0x00000000;
    image->GetPixels()[1 * 5 + 3] = 0x00000000;
    image->GetPixels()[3 * 5 + 1] = 0x00000000;
    image->GetPixels()[3 * 5 + 2] = 0x00000000;
    image->GetPixels()[2 * 5 + 3] = 0x00000000;
    image->SetTransparentColor(2, red);
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_EQ(image->GetPixel(0, 0), 0x00FF0000u);
    EXPECT_EQ(image->GetPixel(4, 2), 0x00FF0000u);
    EXPECT_EQ(image->GetPixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(image->GetPixel(1, 1), 0xFF000000u);

    image->SetTransparentColor(1, red);
    EXPECT_EQ(image->GetPixel(2, 2), 0x00FF0000u);
    EXPECT_EQ(image->GetPixel(1, 1), 0xFF000000u);
    image->SetTransparentColor(0, red);
    EXPECT_FALSE(image->HasAlpha());
    EXPECT_EQ(image->GetPixel(2, 2), 0xFFFF0000u);
}

} // namespace

TEST(CLQImageDataTest, IdentifierBeginsWithTheTypeName)
{
    auto image = MakeRef<CLQImageData>(2, 2, 0);
    char buffer[kObjectIdBufferSize] = {};
    const char* id = static_cast<IQXVObject*>(image.Get())->GetObjectId(buffer, sizeof buffer, 0);
    EXPECT_EQ(std::string(id).rfind("IGPBitmap_", 0), 0u) << id;
}
