// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <cstdint>

#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWhitePixel = 0x00FFFFFF;

// Counts the pixels whose low 24 bits equal rgb. The top byte of each pixel is masked off, so rgb
// must have a zero top byte or nothing matches.
int CountPixels(const GdiMemorySurface& surface, uint32_t rgb)
{
    int count = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            count += (surface.Pixel(x, y) & 0x00FFFFFF) == rgb ? 1 : 0;
    }
    return count;
}

TEST(PaintersGdiTest, ABackgroundWithoutStylesPaintsWhite)
{
    GdiMemorySurface surface(30, 20);
    CLQBackgroundPainterDefault painter;
    const CGPRect rect(0, 0, 20, 10);
    // The null context stands for the absence of styles.
    painter.Draw(&surface.Front(), &rect, nullptr);
    // The surface is larger than the rectangle and starts out as 0, so painting outside the
    // rectangle would widen these bounds. The 20 by 10 rectangle gives the 200 white pixels.
    EXPECT_EQ(surface.BoundsNot(0), rect);
    EXPECT_EQ(CountPixels(surface, kWhitePixel), 200);
}

TEST(PaintersGdiTest, ABorderFillsItsFrameInBlack)
{
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    bag->SetEdge("edge", CGPEdge(2, 3, 4, 5));
    // The context gets the bare pointer from Get(), so the bag has to outlive the Draw call.
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    GdiMemorySurface surface(20, 20);
    surface.Fill(kWhitePixel);
    CLQBorderPainterDefault painter;
    const CGPRect rect(0, 0, 20, 20);
    painter.Draw(&surface.Front(), &rect, &context);
    // The edge widths 2 and 4 leave 14 of 20 columns, and 3 and 5 leave 12 of 20 rows. The
    // interior is 14 * 12 = 168 pixels, so the frame has 400 - 168 = 232.
    EXPECT_EQ(CountPixels(surface, 0), 232);
    EXPECT_EQ(surface.Pixel(1, 10) & 0x00FFFFFF, 0u);
    // The centre lies inside the frame and keeps the white fill.
    EXPECT_EQ(surface.Pixel(10, 10) & 0x00FFFFFF, kWhitePixel);

    // Without "edge" nothing changes.
    GdiMemorySurface untouched(20, 20);
    untouched.Fill(kWhitePixel);
    auto empty = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    PainterContext noEdge{0, nullptr, nullptr, nullptr, empty.Get()};
    painter.Draw(&untouched.Front(), &rect, &noEdge);
    EXPECT_EQ(untouched.BoundsNot(kWhitePixel), CGPRect(0, 0, 0, 0));
}

// The rubber band leaves white showing through its half-transparent blue, as the surface's
// own alpha-128 layer does, inside an opaque outline.
TEST(PaintersGdiTest, TheRubberBandIsHalfTransparentInsideAnOpaqueOutline)
{
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    const uint8_t style = 2;
    bag->SetByte("style", &style);
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    const CGPRect rect(10, 10, 30, 20);
    GdiMemorySurface surface(40, 30);
    surface.Fill(kWhitePixel);
    CLQDraggerPainterDefault painter;
    painter.Draw(&surface.Front(), &rect, &context);

    // The reference for the blend: the same rectangle filled through the surface's own layer,
    // without an outline. Only points inside the band can therefore be compared with it.
    GdiMemorySurface layer(40, 30);
    layer.Fill(kWhitePixel);
    // Brush colours hold blue above green above red, while pixels hold red above green above blue.
    // This brush therefore shows up as pixel 0x0000FF.
    const CGPBrush blue(0xFFFF0000);
    layer.Front().BeginAlpha1(&rect, 128);
    layer.Front().FillRect(rect.left, rect.top, rect.right, rect.bottom, &blue);
    layer.Front().EndAlpha();

    const uint32_t inside = surface.Pixel(20, 15) & 0x00FFFFFF;
    EXPECT_EQ(inside, layer.Pixel(20, 15) & 0x00FFFFFF);
    // Full blue over white, within the layer's rounding.
    EXPECT_GE(inside & 0xFF, 0xFEu);
    // Green is 255 in white and 0 in the brush, so an alpha of 128 leaves about 127 (0x7F). The
    // wide limits tell a blend from plain white (0xFF) and from an opaque fill (0x00).
    EXPECT_GT(inside >> 8 & 0xFF, 0x40u);
    EXPECT_LT(inside >> 8 & 0xFF, 0xC0u);
    // The outline in the painter's colour 0xFF000080 (red 0x80), as a pixel 0x800000.
    EXPECT_EQ(surface.Pixel(10, 15) & 0x00FFFFFF, 0x800000u);
    // The point lies outside the band's rectangle, which starts at (10, 10), so it stays white.
    EXPECT_EQ(surface.Pixel(5, 5) & 0x00FFFFFF, kWhitePixel);
}

} // namespace
