/*
 * Checks the conversions between images and GDI bitmaps, icons and cursors mostly by round trip: a
 * patterned image is turned into a GDI object, read back, and compared pixel by pixel. The pattern
 * varies with both coordinates, so a flipped, shifted or scaled result shows up as wrong colours.
 * The tests share a fixture whose leak check starts before the body and is read after it, when the
 * handle owners local to the body are gone. Handles that the tests make through GDI directly pass
 * through CountMade before an owner takes them.
 */
#include "platform_win32/win32/gdi/GdiBitmaps.h"

#include <windows.h>

#include <vector>

#include "GP/IGPVector.h"
#include "common/object/MakeRef.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

// An irregular pixel of (x, y) with the alpha given.
uint32_t PatternPixel(int x, int y, uint32_t alpha)
{
    // Each channel keeps only its low 8 bits, so the pattern wraps in large images. For x 3, y 2
    // and alpha 0x80, red is 27, green 3 ^ 2 = 1 and blue 13, which gives 0x801B010D.
    return alpha << 24 | static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 16 |
           static_cast<uint32_t>((x ^ y) & 0xFF) << 8 | static_cast<uint32_t>((x + 5 * y) & 0xFF);
}

// Rows are stored top row first with no padding, so pixel (x, y) sits at y * width + x.
RefPtr<CLQImageData> Pattern(int width, int height, uint32_t alpha)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->GetPixels()[static_cast<size_t>(y) * width + x] = PatternPixel(x, y, alpha);
    return image;
}

std::vector<uint32_t> Pixels(CLQImageData& image)
{
    const uint32_t* pixels = image.GetPixels();
    return std::vector<uint32_t>(pixels, pixels + image.GetWidth() * image.GetHeight());
}

// An icon of a 32-bit colour section of the image and a 1-bit mask of the given rows
// (bottom-up, 4 bytes each).
OwnedIcon MakeIcon(CLQImageData& image, const std::vector<uint8_t>& maskRows)
{
    // The colour section carries the image's alpha bytes along, which is what lets the tests tell
    // alpha taken from the colour bitmap from alpha made out of the mask.
    GdiBitmap color = ImageToDibSection(&image);
    GdiBitmap mask(CountMade(::CreateBitmap(image.GetWidth(), image.GetHeight(), 1, 1, nullptr)));
    struct
    {
        // BITMAPINFO itself has room for a single colour, while a 1-bit bitmap needs two. The
        // positive height in the header makes SetDIBits take the first mask row as the bottom one.
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{{sizeof(BITMAPINFOHEADER), image.GetWidth(), image.GetHeight(), 1, 1, BI_RGB, 0, 0, 0, 0, 0},
           {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    MemoryDC dc(CountMade(::CreateCompatibleDC(nullptr)));
    ::SetDIBits(dc.Get(), mask.Get(), 0, static_cast<UINT>(image.GetHeight()), maskRows.data(),
                reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    // CreateIconIndirect copies both bitmaps, so the icon stays valid when color and mask are
    // deleted on return.
    ICONINFO icon{TRUE, 0, 0, mask.Get(), color.Get()};
    return OwnedIcon(CountMade(::CreateIconIndirect(&icon)));
}

class GdiBitmapsTest : public testing::Test
{
protected:
    // Runs after the test body has returned, so a handle still counted here was not freed by its
    // owner.
    void TearDown() override { EXPECT_EQ(leaks.Leaked(), 0); }

    GdiLeakCheck leaks;
};

TEST_F(GdiBitmapsTest, ADibSectionOfAnImageReadsBackAsTheSamePixels)
{
    RefPtr<CLQImageData> image = Pattern(13, 7, 0x80);
    GdiBitmap section = ImageToDibSection(image.Get());
    ASSERT_TRUE(section);
    DIBSECTION described{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; for a plain bitmap it returns
    // the smaller size of BITMAP, so this also proves the kind of bitmap made.
    ASSERT_EQ(::GetObjectW(section.Get(), sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.dsBm.bmBitsPixel, 32);
    RefPtr<CLQImageData> back = BitmapToImage(section.Get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 13);
    EXPECT_EQ(back->GetHeight(), 7);
    EXPECT_EQ(Pixels(*back), Pixels(*image));
    // The alpha bytes of 0x80 come back unchanged, yet the image is not marked as having alpha:
    // the mark does not follow from the pixel values here.
    EXPECT_FALSE(back->HasAlpha());
}

TEST_F(GdiBitmapsTest, ReadBitmapBitsSizesTheHeaderByTheBitCount)
{
    struct Case
    {
        int bits;
        size_t headerSize;
        size_t bitsSize;
    };
    // The header is 40 bytes plus 4 for each palette colour: 40 + 2 * 4 = 48 and 40 + 256 * 4 =
    // 1064, with no palette at 24 and 32 bits. Rows are padded to 4 bytes, so 5 pixels at 24 bits
    // take 15 bytes, stored as 16, times 3 rows.
    const Case cases[] = {{1, 48, 4 * 3}, {8, 1064, 8 * 3}, {24, 40, 16 * 3}, {32, 40, 20 * 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        GdiBitmap bitmap(CountMade(::CreateBitmap(5, 3, 1, static_cast<UINT>(c.bits), nullptr)));
        ASSERT_TRUE(bitmap);
        for (bool topDown : {false, true}) {
            GdiBitmapBits read;
            ASSERT_TRUE(ReadBitmapBits(bitmap.Get(), topDown, read));
            EXPECT_EQ(read.headerSize, c.headerSize);
            EXPECT_EQ(read.bitsSize, c.bitsSize);
            const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(read.header.get());
            // A negative height is how a DIB header says that the top row comes first.
            EXPECT_EQ(header->biHeight, topDown ? -3 : 3);
            EXPECT_EQ(header->biBitCount, c.bits);
        }
    }
    GdiBitmapBits none;
    EXPECT_FALSE(ReadBitmapBits(nullptr, false, none));
    // A live GDI handle of another kind must be refused just as a null one is.
    GdiRegion notABitmap(CountMade(::CreateRectRgn(0, 0, 1, 1)));
    EXPECT_FALSE(ReadBitmapBits(reinterpret_cast<HBITMAP>(notABitmap.Get()), false, none));
}

TEST_F(GdiBitmapsTest, AnAllZeroMaskLeavesTheAlphaOfTheColourBitmap)
{
    RefPtr<CLQImageData> image = Pattern(8, 4, 0x40);
    // Four rows of 4 bytes, all zero.
    OwnedIcon icon = MakeIcon(*image, std::vector<uint8_t>(16, 0));
    ASSERT_TRUE(icon);
    RefPtr<CLQImageData> back = IconToImage(icon.Get(), false);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasAlpha());
    EXPECT_EQ(Pixels(*back), Pixels(*image));
    RefPtr<CLQImageData> topDown = IconToImage(icon.Get(), true);
    ASSERT_TRUE(topDown);
    EXPECT_EQ(Pixels(*topDown), Pixels(*image)) << "read top-down, still stored top row first";
}

TEST_F(GdiBitmapsTest, AClassicMaskClearsAlphaWhereItsBitIsSet)
{
    // The source alpha is 0 throughout, so the 255 expected below for unmasked pixels can only
    // come from the mask.
    RefPtr<CLQImageData> image = Pattern(8, 2, 0);
    // Bottom row: the two leftmost pixels masked; top row: the rightmost.
    OwnedIcon icon = MakeIcon(*image, {0xC0, 0, 0, 0, 0x01, 0, 0, 0});
    RefPtr<CLQImageData> back = IconToImage(icon.Get(), false);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->HasAlpha());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The first mask byte belongs to the bottom row, y = 1: 0xC0 is 11000000, the pixels x
            // = 0 and 1. The fifth byte, 0x01, is x = 7 of the top row.
            bool masked = (y == 1 && x < 2) || (y == 0 && x == 7);
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            // GetPixel takes the row first, then the column.
            EXPECT_EQ(back->GetPixel(y, x) >> 24, masked ? 0u : 255u);
            // Masking changes the alpha alone; the colour stays even where the pixel is masked
            // out.
            EXPECT_EQ(back->GetPixel(y, x) & 0xFFFFFF, PatternPixel(x, y, 0) & 0xFFFFFF);
        }
    }
}

TEST_F(GdiBitmapsTest, ACursorOfALargeImageIsItsTopLeftPartAtTheLimits)
{
    RefPtr<CLQImageData> image = Pattern(4000, 3000, 0xFF);
    OwnedIcon cursor = ImageToIconCursor(image.Get(), 1920, 1080);
    ASSERT_TRUE(cursor);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor.Get(), &info));
    // GetIconInfo hands out new copies of the two bitmaps, which the caller must delete, so they
    // get owners at once.
    GdiBitmap color(CountMade(info.hbmColor));
    GdiBitmap mask(CountMade(info.hbmMask));
    EXPECT_FALSE(info.fIcon) << "a cursor";
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP described{};
    ASSERT_TRUE(::GetObjectW(color.Get(), sizeof described, &described));
    EXPECT_EQ(described.bmWidth, 1920);
    EXPECT_EQ(described.bmHeight, 1080);
    RefPtr<CLQImageData> back = IconToImage(cursor.Get(), false);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), 1920);
    ASSERT_EQ(back->GetHeight(), 1080);
    // The four corners and one inner point are compared at equal coordinates in the source. Had
    // the image been scaled to fit, x = 1919 would show a colour from near the source's right edge
    // instead.
    for (auto [x, y] : {std::pair{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}, {977, 513}})
        EXPECT_EQ(back->GetPixel(y, x) & 0xFFFFFF, PatternPixel(x, y, 0)) << x << ", " << y;

    RefPtr<CLQImageData> small = Pattern(5, 6, 0xFF);
    cursor = ImageToIconCursor(small.Get(), 1920, 1080);
    ASSERT_TRUE(cursor);
    back = IconToImage(cursor.Get(), false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetWidth(), 5) << "a small image is taken whole";
}

TEST_F(GdiBitmapsTest, MaskSectionsAreZeroWithTheSystemPalette)
{
    void* bits = nullptr;
    GdiBitmap mask = MakeMaskDibSection(6, 3, &bits);
    ASSERT_TRUE(mask);
    ASSERT_NE(bits, nullptr);
    DIBSECTION described{};
    ASSERT_EQ(::GetObjectW(mask.Get(), sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.dsBmih.biBitCount, 8);
    EXPECT_GT(described.dsBmih.biHeight, 0) << "bottom-up";
    // Six 8-bit pixels are padded to a row of 8 bytes, so three rows make 24.
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + 8 * 3),
              std::vector<uint8_t>(24, 0));
    MemoryDC dc(CountMade(::CreateCompatibleDC(nullptr)));
    // GetDIBColorTable reads the table of the section selected into the device context, so the
    // mask has to be selected first.
    HGDIOBJ old = ::SelectObject(dc.Get(), mask.Get());
    RGBQUAD table[256] = {};
    EXPECT_EQ(::GetDIBColorTable(dc.Get(), 0, 256, table), 256u);
    ::SelectObject(dc.Get(), old);
    EXPECT_EQ(table[0].rgbRed | table[0].rgbGreen | table[0].rgbBlue, 0) << "entry 0 black";
    // The AND of the three channels is 255 only when each of them is, as the OR above is 0 only
    // when all are.
    EXPECT_EQ(table[255].rgbRed & table[255].rgbGreen & table[255].rgbBlue, 255);
}

TEST_F(GdiBitmapsTest, WhatCannotBeConvertedGivesNothing)
{
    RefPtr<CLQImageData> empty = MakeRef<CLQImageData>();
    // Starts as a non-null pointer, so the null found after the failed call proves that the call
    // cleared it.
    void* bits = &bits;
    EXPECT_FALSE(ImageToDibSection(nullptr));
    EXPECT_FALSE(ImageToDibSection(empty.Get()));
    EXPECT_FALSE(MakeMaskDibSection(0, 4, &bits));
    EXPECT_EQ(bits, nullptr);
    EXPECT_FALSE(ImageToIconCursor(nullptr, 32, 32));
    EXPECT_FALSE(ImageToIconCursor(empty.Get(), 32, 32));
    EXPECT_FALSE(BitmapToImage(nullptr));
    EXPECT_FALSE(IconToImage(nullptr, false));
    // A monochrome icon has no colour bitmap.
    const uint8_t andBits[8] = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    // Rows of this icon's bits are padded to 2 bytes, so 16 pixels by 4 rows take 8 bytes in each
    // array.
    const uint8_t xorBits[8] = {};
    OwnedIcon mono(CountMade(::CreateIcon(nullptr, 16, 4, 1, 1, andBits, xorBits)));
    ASSERT_TRUE(mono);
    EXPECT_FALSE(IconToImage(mono.Get(), false));
    // Four bytes are fewer than the header of either metafile format takes.
    const uint8_t header[] = {0x01, 0x00, 0x00, 0x00};
    EXPECT_FALSE(EmfBitsToVector(header, sizeof header));
    EXPECT_FALSE(WmfBitsToVector(header, sizeof header));
}

} // namespace
