/*
 * Exercises the 32-bit pixel store behind CLQImageData by writing through its methods and checking
 * the results, partly in the raw buffer, which holds the top row first. Two row orders meet here:
 * SetPixel, WriteRow and the mask count from the bottom, while GetPixel, SetRow and SetPixelValue
 * count from the top. A hook may change the size at allocation and refuse single writes. Many
 * tests reuse one picture for several steps, so their expectations depend on the order of the
 * calls.
 */
#include "resource/images/CLQImageData.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/support/CTestBitmapHook.h"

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

// Allocating the same size again reuses the buffer and refills it. An empty area frees the pixels
// but leaves width and height as they were, so a nonzero size does not prove that there are
// pixels; GetPixels has to be checked.
TEST(CLQImageDataTest, AllocateKeepsTheSizeForAnEmptyAreaAndRefillsTheSameSize)
{
    RefPtr<CLQImageData> image = Make(3, 2, 0xFF0000FF);
    EXPECT_EQ(image->GetPixels()[5], 0xFF0000FFu);
    uint32_t* pixels = image->GetPixels();
    image->Allocate(3, 2, 0x12345678);
    EXPECT_EQ(image->GetPixels(), pixels);
    EXPECT_EQ(image->GetPixels()[0], 0x12345678u);

    // The pair -2, -3 has a positive product, so the sides must be tested one by one and not just
    // the area.
    const int empty[][2] = {{0, 5}, {5, 0}, {-2, -3}};
    for (const auto& size : empty) {
        image->Allocate(size[0], size[1], 0);
        EXPECT_EQ(image->GetPixels(), nullptr);
        EXPECT_EQ(image->GetWidth(), 3);
        EXPECT_EQ(image->GetHeight(), 2);
        // (0, 0) is inside the remembered 3 x 2 size, yet without a buffer the read has to answer
        // 0.
        EXPECT_EQ(image->GetPixel(0, 0), 0u);
    }
    // A refused size does not spoil the picture: the next valid one allocates again. Row 4, column
    // 1 is the last pixel of 2 x 5.
    image->Allocate(2, 5, 7);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetPixel(4, 1), 7u);

    RefPtr<CLQImageData> blank = MakeRef<CLQImageData>();
    EXPECT_EQ(blank->GetWidth(), 0);
    EXPECT_EQ(blank->GetPixels(), nullptr);
    EXPECT_STREQ(blank->GetTypeName(), "IGPBitmap");
}

// The same size rules as Allocate, without touching the pixels: the same size keeps them,
// an empty or oversized area frees them and keeps the old size, a hook adjusts the size.
TEST(CLQImageDataTest, AllocateUnfilledSizesLikeAllocateAndLeavesThePixels)
{
    RefPtr<CLQImageData> image = Make(3, 2, 0xFF0000FF);
    uint32_t* pixels = image->GetPixels();
    EXPECT_TRUE(image->AllocateUnfilled(3, 2));
    EXPECT_EQ(image->GetPixels(), pixels);
    EXPECT_EQ(image->GetPixel(1, 2), 0xFF0000FFu);
    EXPECT_TRUE(image->AllocateUnfilled(4, 5));
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(image->GetHeight(), 5);
    // Only the presence of the buffer is checked, since its contents are not filled after a change
    // of size.
    EXPECT_NE(image->GetPixels(), nullptr);
    // The last pair has 2^27 pixels, twice the limit of 2^26. The first refusal already frees the
    // buffer; the later ones show that it stays freed and that the size 4 x 5 is kept.
    const int refused[][2] = {{0, 5}, {-1, 2}, {1 << 14, 1 << 13}};
    for (const auto& size : refused) {
        EXPECT_FALSE(image->AllocateUnfilled(size[0], size[1]));
        EXPECT_EQ(image->GetPixels(), nullptr);
        EXPECT_EQ(image->GetWidth(), 4);
        EXPECT_EQ(image->GetHeight(), 5);
    }
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(2, 1000, 0);
    RefPtr<CLQImageData> hooked = MakeRef<CLQImageData>(hook.Get());
    // The hook halves 8 x 6 to 4 x 3, and the call still reports success although the size differs
    // from the one asked for.
    EXPECT_TRUE(hooked->AllocateUnfilled(8, 6));
    EXPECT_EQ(hooked->GetWidth(), 4);
    EXPECT_EQ(hooked->GetHeight(), 3);
}

// Row 0 is the bottom row, so in a 4 x 3 picture it starts at buffer index 2 * 4 = 8, which
// GetPixel calls row 2. The arguments are red, green, blue, alpha, and alpha lands in the top
// byte.
TEST(CLQImageDataTest, SetPixelCountsRowsFromTheBottom)
{
    RefPtr<CLQImageData> image = Make(4, 3, 0);
    image->SetPixel(0, 0, 0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(image->GetPixels()[8], 0x44112233u);
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
    EXPECT_EQ(image->GetPixel(2, 0), 0x44112233u);
    // Row 3, row -1 and column 4 are just outside and must be ignored; the first eight values, the
    // two upper rows, have to stay 0.
    image->SetPixel(3, 0, 1, 1, 1, 1);
    image->SetPixel(-1, 0, 1, 1, 1, 1);
    image->SetPixel(0, 4, 1, 1, 1, 1);
    EXPECT_EQ(std::vector<uint32_t>(image->GetPixels(), image->GetPixels() + 8), std::vector<uint32_t>(8, 0));
}

// Rows outside the picture, a null source and a picture without pixels are ignored without any
// report to the caller.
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

// Right and bottom are exclusive, and the clipped rows are written one after another without gaps.
// The rectangle from (-2, -1) to (1, 1) shrinks to the single pixel at (0, 0). An outside or
// inverted rectangle writes nothing.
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
        // One extra element serves as a guard: if it changes, the copy wrote more pixels than the
        // clipped rectangle holds.
        std::vector<uint32_t> out(c.expected.size() + 1, 0xDEADBEEF);
        image->CopyPixels(out.data(), &c.rect);
        EXPECT_EQ(std::vector<uint32_t>(out.begin(), out.end() - 1), c.expected);
        EXPECT_EQ(out.back(), 0xDEADBEEFu);
    }
    RefPtr<IGPBitmap> sub = RefPtr<IGPBitmap>::Adopt(image->CreateSubBitmap(1, 1, 2, 2));
    ASSERT_TRUE(sub);
    // The part starts at column 1, row 1, so its pixel at row 1, column 0 is the source pixel at
    // row 2, column 1, numbered 0x21.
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
    // Passes the returned pointer straight back, so the setter must cope with a source that may be
    // its own storage.
    image->SetName(image->GetName());
    EXPECT_STREQ(image->GetName(), "pic");
    // The picture acts as its own single frame; any other index tried here gives null.
    EXPECT_EQ(image->GetFrame(0), image.Get());
    EXPECT_EQ(image->GetFrame(1), nullptr);
}

// A 9 x 2 picture: a 1-bit mask needs rows of 4 bytes; the bottom mask row is the
// bottom picture row.
TEST(CLQImageDataTest, ApplyMaskSetsAlphaFromPaddedBottomUpRows)
{
    RefPtr<CLQImageData> image = Make(9, 2, 0x00ABCDEF);
    const uint8_t mask[] = {0x80, 0x80, 0, 0, 0x01, 0, 0, 0};
    // Nine bits fit in 2 bytes but the row is padded to 4, so a row length of 3 is refused and
    // neither the pixels nor the alpha flag change.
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
    // The colour argument has red in its lowest byte, the reverse of the pixels, where red is in
    // bits 16 to 23. It therefore matches the fill 0x00FF0000.
    const uint32_t red = 0xFF0000FF;
    RefPtr<CLQImageData> image = Make(5, 5, 0x00FF0000);
    // These eight black pixels form a closed ring around (2, 2), which cuts the red centre off
    // from the edges.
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

    // Mode 1 clears the colour wherever it stands, so the enclosed centre goes too, while the ring
    // stays opaque. Mode 0 then makes the pixels opaque again and drops the alpha flag.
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
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the identifier has this prefix.
    EXPECT_EQ(std::string(id).rfind("IGPBitmap_", 0), 0u) << id;
}

namespace {

TEST(CLQImageDataTest, AreasAboveTheLimitAllocateNothing)
{
    RefPtr<CLQImageData> image = Make(3, 2, 0);
    // The limit is 2^26 pixels. 60000 x 60000 is 3.6 billion, more than a signed 32-bit product
    // can hold, so the area has to be computed in a wider type. 8193 x 8192 is over by a single
    // column.
    const int sizes[][2] = {{60000, 60000}, {1 << 26, 2}, {(1 << 13) + 1, 1 << 13}, {2147483647, 1}};
    for (const auto& size : sizes) {
        image->Allocate(size[0], size[1], 0);
        EXPECT_EQ(image->GetPixels(), nullptr) << size[0] << " x " << size[1];
        EXPECT_EQ(image->GetWidth(), 3);
    }
    // 8192 x 8192 is accepted. At 4 bytes a pixel this takes 256 MiB, which the machine running
    // the test must be able to provide.
    image->Allocate(1 << 13, 1 << 13, 0); // exactly the limit
    EXPECT_NE(image->GetPixels(), nullptr);
    EXPECT_TRUE(IsPictureSize(1 << 26, 1));
    EXPECT_FALSE(IsPictureSize(int64_t{1} << 27, 1));
}

TEST(CLQImageDataTest, StorageOperations)
{
    RefPtr<CLQImageData> image = Make(2, 2, 0x80112233);
    // Unlike SetPixel, this setter counts rows from the top and tells the caller whether the
    // position was inside.
    EXPECT_TRUE(image->SetPixelValue(1, 0, 0x01020304));
    EXPECT_FALSE(image->SetPixelValue(2, 0, 5));
    EXPECT_FALSE(image->SetPixelValue(0, -1, 5));
    EXPECT_EQ(image->GetPixel(1, 0), 0x01020304u);

    image->SetChannel(0, 1, 0xAA, 0); // red
    image->SetChannel(0, 1, 0xBB, 2); // blue
    image->SetChannel(0, 1, 0xCC, 3); // no such channel
    image->SetChannel(5, 1, 0xCC, 1); // outside
    // Only red and blue were replaced; alpha 0x80 and green 0x22 keep the values from the fill,
    // and the two invalid calls left no trace.
    EXPECT_EQ(image->GetPixel(0, 1), 0x80AA22BBu);

    image->SetAllOpaque();
    EXPECT_EQ(image->GetPixel(1, 0), 0xFF020304u);
    image->FillBytes(0x7F);
    EXPECT_EQ(image->GetPixel(1, 1), 0x7F7F7F7Fu);

    const uint32_t bytes[5] = {1, 2, 3, 4, 5};
    // The length is in bytes. The first 4 bytes replace pixel 0, and the next 2 are the low half
    // of the value 2, so the second pixel keeps 0x7F7F in its upper half.
    image->SetPixelBytes(bytes, 6); // one pixel and half of the next
    EXPECT_EQ(image->GetPixel(0, 0), 1u);
    EXPECT_EQ(image->GetPixel(0, 1), 0x7F7F0002u);
    // A negative length means the size of the buffer, here 16 bytes, so the fifth source value is
    // not used.
    image->SetPixelBytes(bytes, -1); // the whole buffer, no more
    EXPECT_EQ(image->GetPixel(1, 1), 4u);

    uint8_t red = 9, green = 9, blue = 9, alpha = 9;
    image->GetPixelRGBA(0, 1, &red, &green, &blue, &alpha);
    EXPECT_EQ(blue, 2);
    // Column 2 is outside. The outputs must be set to 0 and not left alone, or blue would still be
    // 2 from the call before.
    image->GetPixelRGBA(0, 2, &red, &green, &blue, &alpha);
    EXPECT_EQ(blue + green + red + alpha, 0);
    CGPRect bounds;
    image->GetBounds(&bounds);
    EXPECT_EQ(bounds, CGPRect(0, 0, 2, 2));
}

// The copy owns a buffer of its own, so later writes to one picture do not reach the other. Name,
// alpha flag and delay go back to their defaults, and the hook is the one handed to the
// constructor.
TEST(CLQImageDataTest, CopyTakesSizeAndPixelsOnly)
{
    RefPtr<CLQImageData> original = Numbered();
    original->SetName("n");
    original->SetHasAlpha(true);
    original->SetDelay(5);
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(1, 100, -1);
    CLQImageData copy(*original, hook.Get());
    EXPECT_EQ(copy.GetWidth(), 4);
    EXPECT_EQ(copy.GetPixel(2, 3), 0x23u);
    EXPECT_NE(copy.GetPixels(), original->GetPixels());
    EXPECT_STREQ(copy.GetName(), "");
    EXPECT_FALSE(copy.HasAlpha());
    EXPECT_EQ(copy.GetDelay(), 0);
    EXPECT_EQ(copy.GetHook(), hook.Get());
}

TEST(CLQImageDataTest, HookAdjustsTheSizeAndVetoesWrites)
{
    // Halves the size and drops every write to column 0.
    RefPtr<CTestBitmapHook> hook = MakeRef<CTestBitmapHook>(2, 1000, 0);
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(hook.Get());
    image->Allocate(8, 6, 0xFF000000);
    EXPECT_EQ(image->GetWidth(), 4);
    EXPECT_EQ(image->GetHeight(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            image->SetPixel(row, column, 1, 2, 3, 4);
    const uint32_t row[4] = {7, 7, 7, 7};
    image->WriteRow(0, row);
    // The hook is asked once per pixel, refused ones included: 3 * 4 calls of SetPixel and 4
    // pixels of WriteRow make 16.
    EXPECT_EQ(hook->m_asked, 16);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(image->GetPixel(r, 0), 0xFF000000u) << r;
        // WriteRow counts from the bottom, so its row 0 is row 2 for GetPixel. Column 0 keeps the
        // fill because the hook refused it.
        EXPECT_EQ(image->GetPixel(r, 1), r == 2 ? 7u : 0x04010203u) << r;
    }
}

TEST(CLQImageDataTest, SamplingAndSubBitmaps)
{
    // Red 0, 100 / 100, 200 in a 2 x 2 picture.
    RefPtr<CLQImageData> image = Make(2, 2, 0);
    const uint8_t reds[4] = {0, 100, 100, 200};
    for (int i = 0; i < 4; ++i)
        image->SetPixelValue(i / 2, i % 2, static_cast<uint32_t>(reds[i]) << 16);
    // Halfway between the four pixels the result is their mean, (0 + 100 + 100 + 200) / 4 = 100.
    // The exact position of the last pixel is still inside; 2.0 is outside and gives 0.
    EXPECT_EQ(image->SamplePixel(0.5f, 0.5f) >> 16 & 0xFF, 100u);
    EXPECT_EQ(image->SamplePixel(1.0f, 1.0f), 200u << 16);
    EXPECT_EQ(image->SamplePixel(2.0f, 0.0f), 0u);

    RefPtr<CLQImageData> large = Make(4, 6, 0);
    for (int i = 0; i < 24; ++i)
        large->GetPixels()[i] = static_cast<uint32_t>(i);
    RefPtr<IGPBitmap> sub = RefPtr<IGPBitmap>::Adopt(large->CreateSubBitmap(0, 0, 2, 5));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetWidth(), 2);
    EXPECT_EQ(sub->GetHeight(), 5);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(sub->GetPixel(row, column), static_cast<uint32_t>(row * 4 + column));
    // An empty part yields null instead of a picture without pixels, so callers must check the
    // result.
    EXPECT_EQ(large->CreateSubBitmap(0, 0, 0, 5), nullptr);
}

} // namespace
