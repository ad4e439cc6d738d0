/*
 * Checks how the GDI back end draws bitmaps and vector pictures by reading the memory surface back
 * and comparing it with pixels worked out here. Opaque cases use a pattern whose colour tells the
 * source column and row, so a shifted, cut or wrongly scaled copy gives a different colour;
 * several alpha cases use seeded random pixels and a formula for the blend. The tests share one
 * fixture, which records the device context's state beforehand and afterwards demands the same
 * state and no GDI objects beyond those the drawer keeps. A test that resizes the drawer must
 * therefore record that state again before it ends.
 */
#include "platform_win32/win32/surface/CQXVGdiBitmap.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/graphics/CGPRectList.h"
#include "common/graphics/LQColor.h"
#include "common/object/MakeRef.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/TestVectorPicture.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

// A distinct opaque pixel for each (x, y) of a bitmap.
uint32_t Source(int x, int y)
{
    // Red carries the column and green the row: Source(1, 1) is 0xFF0C0E77. Columns up to 28 and
    // rows up to 27 fit their byte; beyond that red wraps and green carries into red. The fixed
    // blue of 0x77 keeps the pattern from ever being white, the background.
    return 0xFF000000 | static_cast<uint32_t>(x * 9 + 3) << 16 | static_cast<uint32_t>(y * 9 + 5) << 8 | 0x77;
}

// The alpha goes into the top byte without scaling the colours, so they are not premultiplied. It
// does not mark the image as having alpha; tests that want blending call SetHasAlpha themselves.
RefPtr<CLQImageData> PatternImage(int width, int height, uint32_t alpha = 0xFF)
{
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->GetPixels()[static_cast<size_t>(y) * width + x] = (Source(x, y) & 0xFFFFFF) | alpha << 24;
    return image;
}

class CQXVGdiBitmapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        surface.Fill(kDibWhite);
        // Recorded after the fill, so that TearDown compares only what the test body did to the
        // device context.
        before = CaptureDCState(surface.GetDC());
    }
    void TearDown() override
    {
        ExpectSameDCState(before, CaptureDCState(surface.GetDC()));
        // Nothing but the bitmap draws' kept source section outlives a draw.
        EXPECT_EQ(leaks.Leaked(), gdi().GetDrawer()->KeptObjects());
    }

    CQXVSurfaceGDI& gdi() { return surface.BackEnd(); }
    // Masks the alpha byte away, so a check through this says nothing about alpha. Tests that care
    // about it read surface.Pixel directly.
    uint32_t Rgb(int x, int y) { return surface.Pixel(x, y) & 0xFFFFFF; }
    // Every pixel of the surface is the expected one (RGB bits), where expected answers -1
    // for the background.
    void ExpectPixels(const std::function<int64_t(int, int)>& expected)
    {
        int wrong = 0;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                // The 64-bit type keeps -1 apart from every 32-bit colour, including opaque ones
                // with the top bit set.
                int64_t want = expected(x, y);
                uint32_t rgb = want < 0 ? kDibWhite : static_cast<uint32_t>(want) & 0xFFFFFF;
                // The counter rises only for a mismatch, and only the first five are reported, so
                // one misplaced bitmap does not print up to 1200 failures.
                if (Rgb(x, y) != rgb && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << Rgb(x, y) << " instead of "
                                  << rgb;
            }
        }
    }

    // Members are constructed in this order, so the GDI objects made by the surface's constructor
    // already exist when the leak check is constructed.
    GdiMemorySurface surface{40, 30};
    GdiLeakCheck leaks;
    DCState before{};
};

TEST_F(CQXVGdiBitmapTest, PlacementsKeepOrStretchTheNaturalSize)
{
    RefPtr<CLQImageData> image = PatternImage(4, 3);
    CGPRect destination(10, 10, 22, 19); // 12 x 9: three times the bitmap each way
    struct Case
    {
        const char* name;
        uint8_t placement;
        int scaleX;
        int scaleY;
    };
    const Case cases[] = {{"natural size", 0, 1, 1},
                          {"stretched vertically", 1, 1, 3},
                          {"both ways", 3, 3, 3},
                          {"both ways again", 4, 3, 3},
                          {"stretched horizontally", 2, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiped for each case; otherwise a large stretched result would remain around the next,
        // smaller one.
        surface.Fill(kDibWhite);
        gdi().DrawBitmap3(image.Get(), &destination, c.placement, nullptr, false);
        ExpectPixels([&](int x, int y) -> int64_t {
            int dx = x - 10;
            int dy = y - 10;
            // The extent comes from the bitmap and the scale, not from the destination: at natural
            // size only 4 x 3 of the 12 x 9 pixels are painted.
            if (dx < 0 || dy < 0 || dx >= 4 * c.scaleX || dy >= 3 * c.scaleY)
                return -1;
            // Integer division repeats each source pixel in a block. With both scales 3, surface
            // pixel (16, 14) has dx 6 and dy 4 and must show Source(2, 1).
            return Source(dx / c.scaleX, dy / c.scaleY);
        });
    }
}

TEST_F(CQXVGdiBitmapTest, ADestinationCrossingTheLeftEdgeCutsTheSourceInProportion)
{
    RefPtr<CLQImageData> image = PatternImage(4, 3);
    // Eight pixels wide for four columns, from -2 to 6; the height stays at three rows, so only
    // the columns are scaled.
    CGPRect destination(-2, 1, 6, 4); // twice as wide: the 2 pixels cut are source column 0
    gdi().DrawBitmap3(image.Get(), &destination, 3, nullptr, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        if (x >= 6 || y < 1 || y >= 4)
            return -1;
        // Columns 0 and 1 of the surface show source column 1, and columns 4 and 5 show source
        // column 3. Squeezing the whole bitmap into the visible six pixels would give other
        // columns.
        return Source(1 + x / 2, y - 1);
    });
}

TEST_F(CQXVGdiBitmapTest, ASourceRectangleIsTakenFromTheBitmap)
{
    RefPtr<CLQImageData> image = PatternImage(6, 5);
    CGPRect destination(3, 2, 30, 20);
    // Right and bottom are exclusive, so this takes 3 x 2 pixels. At natural size they cover
    // columns 3 to 5 and rows 2 to 3, with Source(2, 1) at the corner, however large the
    // destination is.
    CGPRect source(2, 1, 5, 3);
    gdi().DrawBitmap3(image.Get(), &destination, 0, &source, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        if (x < 3 || y < 2 || x >= 6 || y >= 4)
            return -1;
        return Source(x - 3 + 2, y - 2 + 1);
    });
    surface.Fill(kDibWhite);
    CGPRect top(1, 0, 4, 2); // from the top: copied straight from the bitmap's pixels
    gdi().DrawBitmap3(image.Get(), &destination, 0, &top, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        if (x < 3 || y < 2 || x >= 6 || y >= 4)
            return -1;
        return Source(x - 3 + 1, y - 2);
    });
}

TEST_F(CQXVGdiBitmapTest, TilesDownwardsOverhangTheDestinationUpToTheSurface)
{
    RefPtr<CLQImageData> image = PatternImage(3, 10);
    // Only the top-left corner and the height matter to this placement: one column of tiles, 3
    // wide, is laid although the destination is 15 wide. The third tile starts at 20, inside the
    // destination, and is drawn past its bottom at 25.
    CGPRect destination(5, 0, 20, 25);
    gdi().DrawBitmap3(image.Get(), &destination, 6, nullptr, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        if (x < 5 || x >= 8)
            return -1;
        return Source(x - 5, y % 10); // tops 0, 10 and 20; the last cut by the surface at 30
    });
}

TEST_F(CQXVGdiBitmapTest, TilesAcrossAndInRows)
{
    RefPtr<CLQImageData> image = PatternImage(4, 3);
    // Eleven pixels wide for tiles of 4: they start at 2, 6 and 10, and the last one overhangs the
    // right edge by one pixel, which is why the limit below is 14. The height of 6 holds exactly
    // two rows for placement 7.
    CGPRect destination(2, 3, 13, 9);
    gdi().DrawBitmap3(image.Get(), &destination, 5, nullptr, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        // Placement 5 lays a single row, so nothing may appear below y = 6 even though the
        // destination reaches 9.
        if (x < 2 || x >= 14 || y < 3 || y >= 6)
            return -1;
        return Source((x - 2) % 4, y - 3);
    });
    surface.Fill(kDibWhite);
    gdi().DrawBitmap3(image.Get(), &destination, 7, nullptr, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        if (x < 2 || x >= 14 || y < 3 || y >= 9)
            return -1;
        return Source((x - 2) % 4, (y - 3) % 3);
    });
}

TEST_F(CQXVGdiBitmapTest, TilingAHugeDestinationLaysOnlyWhatTheClipBoxMeets)
{
    RefPtr<CLQImageData> image = PatternImage(1, 1);
    // The width and height of 2000000000 still fit a signed 32-bit integer. Laying every 1 x 1
    // tile would never finish in practice, so the tiling has to start and stop at the clip box.
    CGPRect destination(-1000000000, -1000000000, 1000000000, 1000000000);
    gdi().DrawBitmap3(image.Get(), &destination, 7, nullptr, false);
    EXPECT_EQ(surface.BoundsNot(kDibWhite), CGPRect(0, 0, 40, 30));
    CGPRect empty(5, 5, 5, 5);
    // A step by a tile of no width or height would not advance, so what counts here is that the
    // call returns.
    gdi().DrawBitmap3(image.Get(), &destination, 7, &empty, false); // an empty source lays nothing
}

TEST_F(CQXVGdiBitmapTest, NothingOutsideTheClipBoxAndNoLayer)
{
    RefPtr<CLQImageData> image = PatternImage(4, 4, 0x80);
    image->SetHasAlpha(true);
    surface.Fill(0x00FFFFFF); // a layer opened here would turn the alpha of these pixels to 255
    CGPRectList clip(CGPRect(0, 0, 10, 10));
    GPClipToken* token = gdi().BeginClipRegion(&clip, true);
    CGPRect destination(20, 20, 30, 30);
    gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
    // The clip has to be ended before TearDown compares the state of the device context.
    gdi().EndClip(token);
    // Compares all 32 bits, not just RGB: a needless layer would leave the colours alone and show
    // only in the alpha byte.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(surface.Pixel(x, y), 0x00FFFFFFu) << x << ", " << y;
}

TEST_F(CQXVGdiBitmapTest, TheCutPreviewShowsCornersAndGreyLines)
{
    RefPtr<CLQImageData> image = PatternImage(25, 25); // scaled into 100 x 100 for distinct corners
    RefPtr<CLQImageData> big = MakeRef<CLQImageData>(100, 100, 0);
    // The 25 x 25 pattern is repeated in 16 blocks, and the block numbers are XORed into red and
    // blue so that equal places in different blocks differ. Pixel (72, 0) is offset 22 in block 2:
    // red 0xC9 becomes 0xE9.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            big->GetPixels()[y * 100 + x] =
                Source(x % 25, y % 25) ^ static_cast<uint32_t>((x / 25) << 20 | (y / 25) << 4);
    GdiMemorySurface preview(70, 210);
    preview.Fill(kDibWhite);
    // GetPixel is given the row first; this wrapper takes x before y, the order preview.Pixel
    // uses.
    auto at = [&](int x, int y) { return big->GetPixel(y, x) & 0xFFFFFF; };
    CGPRect square(0, 0, 60, 60);
    preview.BackEnd().DrawBitmap3(big.Get(), &square, 8, nullptr, false);
    // left and top parts 27, right and bottom 28, the gap from 27 to 32.
    EXPECT_EQ(preview.Pixel(0, 0) & 0xFFFFFF, at(0, 0));
    EXPECT_EQ(preview.Pixel(26, 26) & 0xFFFFFF, at(26, 26));
    // The right part is 28 wide and ends at the bitmap's last column, so it starts at source
    // column 100 - 28 = 72. Preview column 59 then shows column 99; the bottom part works the same
    // way with rows.
    EXPECT_EQ(preview.Pixel(32, 0) & 0xFFFFFF, at(72, 0));
    EXPECT_EQ(preview.Pixel(59, 26) & 0xFFFFFF, at(99, 26));
    EXPECT_EQ(preview.Pixel(0, 32) & 0xFFFFFF, at(0, 72));
    EXPECT_EQ(preview.Pixel(59, 59) & 0xFFFFFF, at(99, 99));
    EXPECT_EQ(preview.Pixel(28, 10) & 0xFFFFFF, kDibWhite) << "the gap";
    // Counts the grey dots along one row or one column of the 60 x 60 square. The parameter named
    // at is that row or column and hides the lambda above.
    auto lineDots = [&](bool across, int at) {
        int grey = 0;
        for (int i = 0; i < 60; ++i)
            grey += (preview.Pixel(across ? i : at, across ? at : i) & 0xFFFFFF) == 0x8A8A8A ? 1 : 0;
        return grey;
    };
    // A range is tested instead of an exact number: enough dots to prove a line, but fewer than
    // 60, since a broken line leaves gaps.
    EXPECT_GT(lineDots(true, 29), 20) << "the horizontal line, 2 pixels into its gap";
    EXPECT_LT(lineDots(true, 29), 60) << "dash-dot-dot";
    EXPECT_GT(lineDots(false, 29), 20) << "the vertical line";

    preview.Fill(kDibWhite);
    // 200 rows hold the bitmap's 100, so it is cut only across its width. Columns still split at
    // 27 and 32, while rows map one to one and the area below row 99 stays white.
    CGPRect tall(0, 0, 60, 200);
    preview.BackEnd().DrawBitmap3(big.Get(), &tall, 8, nullptr, false);
    EXPECT_EQ(preview.Pixel(0, 99) & 0xFFFFFF, at(0, 99)) << "the left piece is the bitmap's full height";
    EXPECT_EQ(preview.Pixel(32, 50) & 0xFFFFFF, at(72, 50));
    EXPECT_EQ(preview.Pixel(10, 150) & 0xFFFFFF, kDibWhite);
    int grey = 0;
    for (int y = 0; y < 200; ++y)
        grey += (preview.Pixel(29, y) & 0xFFFFFF) == 0x8A8A8A ? 1 : 0;
    EXPECT_GT(grey, 60) << "the vertical line from top to bottom";
    for (int x = 0; x < 60; ++x)
        EXPECT_NE(preview.Pixel(x, 29) & 0xFFFFFF, 0x8A8A8Au) << "no horizontal line";

    preview.Fill(kDibWhite);
    CGPRect roomy(0, 0, 70, 200);
    RefPtr<CLQImageData> small = PatternImage(25, 25);
    preview.BackEnd().DrawBitmap3(small.Get(), &roomy, 8, nullptr, false);
    // Exact bounds also rule out the grey lines, as any dot of them outside the 25 x 25 bitmap
    // would widen the rectangle.
    EXPECT_EQ(preview.BoundsNot(kDibWhite), CGPRect(0, 0, 25, 25)) << "a bitmap that fits is drawn whole";
    (void)image;
}

TEST_F(CQXVGdiBitmapTest, BitmapsWithAlphaAreBlendedAsAlphaBlendDoes)
{
    RefPtr<CLQImageData> image = PatternImage(5, 4, 0x60);
    image->SetHasAlpha(true);
    // The reference is GDI's own result on a second white device context. The pattern's colours
    // are not premultiplied, as AC_SRC_ALPHA expects, so comparing with a real AlphaBlend call
    // avoids predicting what it makes of them.
    GdiTestDC direct(40, 30, kDibWhite);
    {
        MemoryDC memory(CountMade(::CreateCompatibleDC(direct.Get())));
        uint32_t* pixels = nullptr;
        GdiBitmap section = CreateTopDownDib(memory.Get(), 5, 4, &pixels);
        std::copy(image->GetPixels(), image->GetPixels() + 20, pixels);
        // Locals are destroyed in reverse order: this guard first, then the section, then the
        // memory device context. A bitmap cannot be deleted while it is still selected into a
        // device context.
        SelectGuard selected(memory.Get(), section.Get());
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(direct.Get(), 3, 3, 5, 4, memory.Get(), 0, 0, 5, 4, blend);
    }
    CGPRect destination(3, 3, 8, 7);
    // True as the last argument gives the bare blend; the layer tests below pass false. GDI may
    // batch its calls, hence the flush before pixels are read.
    gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, true);
    ::GdiFlush();
    ExpectPixels([&](int x, int y) -> int64_t { return direct.At(x, y) & 0xFFFFFF; });

    surface.Fill(kDibWhite);
    // The image still has its alpha flag and its 0x60 bytes; this setting has to win over both, so
    // the plain pattern colours are expected.
    image->SetIgnoreAlpha(true);
    gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        return x >= 3 && x < 8 && y >= 3 && y < 7 ? Source(x - 3, y - 3) : -1;
    }); // an opaque copy
}

TEST_F(CQXVGdiBitmapTest, ALayerBlendsTheBitmapByItsOwnAlpha)
{
    RefPtr<CLQImageData> image = PatternImage(2, 2, 0x80);
    image->SetHasAlpha(true);
    CGPRect destination(0, 0, 2, 2);
    gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
    uint32_t source = Source(1, 1);
    for (int shift : {0, 8, 16}) {
        // Over white, red 12 gives (12 * 128 + 255 * 127) >> 8 = 132. The tolerance of 2 covers
        // rounding, such as dividing by 256 or by 255.
        uint32_t channel = (source >> shift & 0xFF) * 0x80 + 0xFF * (255 - 0x80);
        EXPECT_NEAR(static_cast<int>(Rgb(1, 1) >> shift & 0xFF), static_cast<int>(channel >> 8), 2) << shift;
    }
}

// AlphaBlend puts a pixel over the layer's 0 as it stands; closing the layer then blends
// it over what lay below by its own alpha (an alpha below 2 shows what lay below, opaque;
// a full one the pixel itself).
uint32_t OverIrregular(uint32_t drawn, uint32_t below)
{
    uint32_t t = drawn >> 24;
    if (t < 2)
        return below | 0xFF000000;
    // Needs its own case because the formula below cannot keep full values: 255 * 255 >> 8 is 254.
    if (t == 255)
        return drawn | 0xFF000000;
    uint32_t result = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
        result |= (((drawn >> shift & 0xFF) * t + (below >> shift & 0xFF) * (255 - t)) >> 8) << shift;
    return result;
}

// Images of irregular pixels, of two sizes in turn and changed between draws, each drawn
// with its layer at irregular places over irregular pixels, some crossing the edges.
TEST_F(CQXVGdiBitmapTest, AlphaBitmapsBlendExactlyOverIrregularPixels)
{
    // The standard fixes the sequence this generator gives for a seed, so a failing draw comes
    // back on every run.
    std::mt19937 random(47);
    auto irregular = [&](int width, int height) {
        RefPtr<CLQImageData> image = MakeRef<CLQImageData>(width, height, 0);
        for (int i = 0; i < width * height; ++i)
            image->GetPixels()[i] = static_cast<uint32_t>(random());
        image->SetHasAlpha(true);
        return image;
    };
    RefPtr<CLQImageData> images[] = {irregular(12, 9), irregular(5, 7)};
    for (int draw = 0; draw < 12; ++draw) {
        SCOPED_TRACE(draw);
        CLQImageData& image = *images[draw % 2];
        // Draws 2, 5, 8 and 11 change one pixel, alternating between the two images. The index
        // stays below 35, the pixel count of the 5 x 7 image and so valid for the 12 x 9 one too.
        if (draw % 3 == 2)
            image.GetPixels()[random() % 35] = static_cast<uint32_t>(random());
        uint32_t* pixels = gdi().GetDrawer()->GetPixels();
        for (int i = 0; i < 40 * 30; ++i)
            pixels[i] = static_cast<uint32_t>(random()) | 0x00010000; // never 0: something lies below
        // Copied before the draw, which blends into the same memory and would destroy the values
        // the expectation needs.
        std::vector<uint32_t> below(pixels, pixels + 40 * 30);
        // Left runs from -6 to 37, so a bitmap can cross either side or miss the surface
        // altogether. The cast comes before the subtraction, because unsigned 0 - 6 would wrap to
        // a huge number.
        int left = static_cast<int>(random() % 44) - 6;
        int top = static_cast<int>(random() % 34) - 6;
        CGPRect destination(left, top, left + image.GetWidth(), top + image.GetHeight());
        gdi().DrawBitmap3(&image, &destination, 0, nullptr, false);
        ::GdiFlush();
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                uint32_t expected = below[y * 40 + x];
                if (x >= left && y >= top && x < destination.right && y < destination.bottom)
                    expected =
                        OverIrregular(image.GetPixels()[(y - top) * image.GetWidth() + (x - left)], expected);
                // All 32 bits must match: inside the bitmap the result is opaque, outside it even
                // the random alpha has to survive.
                if (surface.Pixel(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << surface.Pixel(x, y)
                                  << " instead of " << expected;
            }
        }
        if (HasFailure())
            break;
    }
}

// Under a clip of one rectangle and of two, an alpha bitmap blends only inside it; the
// rest keeps the colours that lay below.
TEST_F(CQXVGdiBitmapTest, AlphaBitmapsBlendOnlyInsideTheClip)
{
    std::mt19937 random(59);
    RefPtr<CLQImageData> image = MakeRef<CLQImageData>(17, 13, 0);
    for (int i = 0; i < 17 * 13; ++i)
        image->GetPixels()[i] = static_cast<uint32_t>(random());
    image->SetHasAlpha(true);
    // Lies wholly inside the bitmap's area, (7, 4) to (24, 17), so bitmap pixels are cut away on
    // all four sides.
    CGPRectList one(CGPRect(9, 6, 21, 15));
    CGPRectList two(CGPRect(5, 3, 12, 9));
    // The first rectangle reaches past the bitmap's top-left corner and this one past its
    // bottom-right, with a gap between them that must not be blended although it is inside their
    // common bounds.
    two.AddRect(CGPRect(14, 11, 30, 20));
    for (const CGPRectList* clip : {&one, &two}) {
        SCOPED_TRACE(clip == &one ? "one rectangle" : "two");
        uint32_t* pixels = gdi().GetDrawer()->GetPixels();
        for (int i = 0; i < 40 * 30; ++i)
            pixels[i] = static_cast<uint32_t>(random()) | 0x00010000;
        std::vector<uint32_t> below(pixels, pixels + 40 * 30);
        GPClipToken* token = gdi().BeginClipRegion(clip, true);
        ASSERT_NE(token, nullptr);
        CGPRect destination(7, 4, 24, 17);
        gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
        gdi().EndClip(token);
        ::GdiFlush();
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                uint32_t expected = below[y * 40 + x];
                // Three outcomes follow: blended inside both bitmap and clip, only made opaque
                // inside the bitmap but outside the clip, and untouched elsewhere. With the single
                // rectangle, 0x12345678 at (8, 5) must become 0xFF345678.
                bool covered = x >= 7 && x < 24 && y >= 4 && y < 17;
                if (covered && clip->PtInList(x, y))
                    expected = OverIrregular(image->GetPixels()[(y - 4) * 17 + (x - 7)], expected);
                else if (covered)
                    expected |= 0xFF000000; // the layer closes opaque where nothing was drawn
                if (surface.Pixel(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << surface.Pixel(x, y)
                                  << " instead of " << expected;
            }
        }
    }
}

// The source section kept between draws of one size holds each draw's own pixels: an image
// changed in place, and another image of the same size, blend as they are now. Another
// size replaces the section; a buffer of another size releases it.
TEST_F(CQXVGdiBitmapTest, TheKeptSourceSectionTakesEachDrawsPixels)
{
    std::mt19937 random(53);
    auto fill = [&](CLQImageData& image) {
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            image.GetPixels()[i] = static_cast<uint32_t>(random());
    };
    RefPtr<CLQImageData> first = MakeRef<CLQImageData>(8, 6, 0);
    RefPtr<CLQImageData> second = MakeRef<CLQImageData>(8, 6, 0);
    RefPtr<CLQImageData> other = MakeRef<CLQImageData>(3, 11, 0);
    for (CLQImageData* image : {first.Get(), second.Get(), other.Get()}) {
        fill(*image);
        image->SetHasAlpha(true);
    }
    struct Step
    {
        CLQImageData* image;
        bool changeFirst; // the image's pixels are changed in place before the draw
    };
    // The order matters: a repeat, a change in place, another image of the same size and a return
    // to the first one each reuse a section holding older pixels. The 3 x 11 image then forces a
    // replacement, and the last step forces another.
    const Step steps[] = {{first.Get(), false},  {first.Get(), false}, {first.Get(), true},
                          {second.Get(), false}, {first.Get(), false}, {other.Get(), false},
                          {first.Get(), true}};
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        if (step.changeFirst)
            fill(*step.image);
        uint32_t* pixels = gdi().GetDrawer()->GetPixels();
        for (int i = 0; i < 40 * 30; ++i)
            pixels[i] = static_cast<uint32_t>(random()) | 0x00010000;
        std::vector<uint32_t> below(pixels, pixels + 40 * 30);
        // The trace line has already raised index, so it runs from 1 to 7 here and left from 4 to
        // 10. Each draw lands in a new place and every image stays fully inside the surface.
        const int left = 3 + index;
        const int top = 2 + index;
        CGPRect destination(left, top, left + step.image->GetWidth(), top + step.image->GetHeight());
        gdi().DrawBitmap3(step.image, &destination, 0, nullptr, false);
        ::GdiFlush();
        int wrong = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                uint32_t expected = below[y * 40 + x];
                if (x >= left && y >= top && x < destination.right && y < destination.bottom)
                    expected = OverIrregular(
                        step.image->GetPixels()[(y - top) * step.image->GetWidth() + (x - left)], expected);
                if (surface.Pixel(x, y) != expected && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << surface.Pixel(x, y)
                                  << " instead of " << expected;
            }
        }
        // Checked after every step, so a section left behind by a change of size shows at the step
        // that caused it.
        EXPECT_EQ(leaks.Leaked(), 2) << "one device context and one section, whatever the draws";
    }
    gdi().GetDrawer()->Resize(nullptr, CGPRect(0, 0, 41, 30), nullptr);
    EXPECT_EQ(gdi().GetDrawer()->KeptObjects(), 0);
    // Back to 40 x 30, the size the fixture was built with. The back end is then given the
    // drawer's current device context, and the state is recorded again because the one from SetUp
    // was taken before the resizing.
    gdi().GetDrawer()->Resize(nullptr, CGPRect(0, 0, 40, 30), nullptr);
    gdi().SetDC(gdi().GetDrawer()->GetDC());
    before = CaptureDCState(surface.GetDC());
}

TEST_F(CQXVGdiBitmapTest, AGreyBracketPassesEveryPixelThroughTheEffect)
{
    RefPtr<CLQImageData> image = PatternImage(6, 5);
    for (int effect : {1, 3, 7}) {
        SCOPED_TRACE(effect);
        surface.Fill(kDibWhite);
        gdi().BeginGray(100, static_cast<uint8_t>(effect));
        CGPRect destination(4, 4, 10, 9);
        gdi().DrawBitmap3(image.Get(), &destination, 0, nullptr, false);
        gdi().EndGray();
        // Read only once the bracket is closed. Pixels beside the bitmap must stay plain white, so
        // the effect may not touch the background.
        ExpectPixels([&](int x, int y) -> int64_t {
            if (x < 4 || x >= 10 || y < 4 || y >= 9)
                return -1;
            uint32_t pixel = Source(x - 4, y - 4);
            // The 100 passed to BeginGray corresponds to the 1.0f here. On little-endian Windows
            // the bytes lie as blue, green, red, alpha: Source(0, 0) is 77 05 03 FF.
            ApplyColorEffect(reinterpret_cast<uint8_t*>(&pixel), effect, 1.0f); // the bytes as stored
            return pixel & 0xFFFFFF;
        });
    }
}

TEST_F(CQXVGdiBitmapTest, DrawBitmapOneIsCutAtTheDrawersSize)
{
    RefPtr<CLQImageData> image = PatternImage(8, 8);
    gdi().DrawBitmap1(image.Get(), 36, 25, false);
    // The 8 x 8 bitmap would reach (44, 33); only its first 4 columns and 5 rows fit on the
    // surface.
    ExpectPixels([&](int x, int y) -> int64_t { return x >= 36 && y >= 25 ? Source(x - 36, y - 25) : -1; });
    surface.Fill(kDibWhite);
    // The 3 and 4 are a width and height that crop the bitmap rather than scale it, so the pattern
    // is expected one to one.
    gdi().DrawBitmap2(image.Get(), 1, 2, 3, 4, false);
    ExpectPixels([&](int x, int y) -> int64_t {
        return x >= 1 && x < 4 && y >= 2 && y < 6 ? Source(x - 1, y - 2) : -1;
    });
    surface.Fill(kDibWhite);
    // Adding the width of 8 to this x would overflow a signed 32-bit integer, so the right edge
    // cannot simply be computed as x + width.
    gdi().DrawBitmap1(image.Get(), INT32_MAX - 2, 0, false);
    gdi().DrawBitmap1(nullptr, 0, 0, false);
    EXPECT_EQ(surface.BoundsNot(kDibWhite), CGPRect());
}

TEST_F(CQXVGdiBitmapTest, DrawVectorOneMovesThePicturesFigures)
{
    RefPtr<TestVectorPicture> picture = MakeRef<TestVectorPicture>();
    // A COLORREF keeps red in its low byte, so 0x0000FF is the red that the surface reads back as
    // 0xFF0000.
    picture->Add(19, {0, 0x0000FF, BS_SOLID, 1});
    // A null pen draws no outline, which lets the bounds below be exactly the figure's 4 x 3
    // pixels moved by (20, 10).
    picture->Add(17, {0, 0, 0, PS_NULL, 2});
    picture->Add(10, {1});
    picture->Add(10, {2});
    picture->Add(4, {MM_ANISOTROPIC});
    picture->Add(22, {0, 0, 4, 0, 4, 3, 0, 3});
    gdi().DrawVector1(picture.Get(), 20, 10);
    EXPECT_EQ(surface.BoundsNot(kDibWhite), CGPRect(20, 10, 24, 13));
    EXPECT_EQ(Rgb(21, 11), 0xFF0000u);
    // If the picture's offset were still in force, this fill would land near (20, 10) and leave
    // (1, 1) white; if its red brush were, the pixel would not be black.
    gdi().FillRect(0, 0, 2, 2, nullptr);
    EXPECT_EQ(Rgb(1, 1), 0u) << "the back end draws as before the picture";
    // These calls have no expectation of their own; TearDown still checks that they leave the
    // device context's state and the object count as they were.
    gdi().DrawVector1(nullptr, 0, 0);
    gdi().DrawVector2(picture.Get(), 0, 0, 10, 10);
    gdi().DrawVector3(picture.Get(), nullptr, 0);
}

TEST_F(CQXVGdiBitmapTest, BadBitmapsDrawNothing)
{
    RefPtr<CLQImageData> empty = MakeRef<CLQImageData>();
    RefPtr<CLQImageData> image = PatternImage(4, 4);
    CGPRect destination(0, 0, 20, 20);
    CGPRect outside(50, 50, 60, 60);
    // Right and bottom lie before left and top, so width and height come out as -20; such a
    // destination must not be drawn mirrored.
    CGPRect inverted(20, 20, 0, 0);
    gdi().DrawBitmap3(nullptr, &destination, 0, nullptr, false);
    gdi().DrawBitmap3(image.Get(), nullptr, 0, nullptr, false);
    // Besides placements drawn in the tests above, the list has 9 and 255, which none of them
    // uses. One check after the loop is enough, since any painted pixel would remain on the
    // surface.
    for (uint8_t placement : {0, 1, 3, 5, 6, 7, 8, 9, 255}) {
        gdi().DrawBitmap3(empty.Get(), &destination, placement, nullptr, false);
        if (placement != 8) // the cut preview takes the bitmap's own edges
            gdi().DrawBitmap3(image.Get(), &destination, placement, &outside, false);
        gdi().DrawBitmap3(image.Get(), &inverted, placement, nullptr, false);
    }
    EXPECT_EQ(surface.BoundsNot(kDibWhite), CGPRect());
}

} // namespace
