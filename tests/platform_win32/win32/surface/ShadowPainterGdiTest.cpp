// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <cstdint>

#include "GP/PainterContext.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQShadowPainterDefault.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kOpaqueWhitePixel = 0xFFFFFFFF;

// Pixels (blue in bits 0-7) of white under each ring of the default factors. The painter
// writes them opaque; GDI leaves the alpha byte of what it draws 0, so only the colour is
// compared.
constexpr uint32_t kRing0 = 0xD8E0F8; // (216, 224, 248)
constexpr uint32_t kRing1 = 0xE1E7FA; // (225, 231, 250)
constexpr uint32_t kRing2 = 0xEBEFFB; // (235, 239, 251)

// The shadow of a decoration at (10, 10, 60, 40) with edge (0, 0, 3, 3), on white.
TEST(ShadowPainterGdiTest, DarkensTheBandsOfTheGdiSurfaceRingByRing)
{
    GdiMemorySurface surface(80, 60);
    surface.Fill(kOpaqueWhitePixel);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetEdge("edge", CGPEdge(0, 0, 3, 3));
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    CLQShadowPainterDefault painter;
    const CGPRect rect(10, 10, 60, 40);
    painter.Draw(&surface.Front(), &rect, &context);

    int changed = 0;
    for (int y = 0; y < surface.GetHeight(); ++y)
        for (int x = 0; x < surface.GetWidth(); ++x)
            changed += surface.Pixel(x, y) != kOpaqueWhitePixel;
    EXPECT_EQ(changed, 204);
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(13, 13, 60, 40));
    struct Case
    {
        const char* name;
        int x;
        int y;
        uint32_t expected;
    };
    constexpr Case kCases[] = {
        {"bottom band ring 0", 16, 37, kRing0},     {"bottom band ring 2", 56, 39, kRing2},
        {"bottom band left end", 13, 37, kRing0},   {"right band ring 0 from y 13", 57, 13, kRing0},
        {"right band ring 1", 58, 30, kRing1},      {"corner ring 0", 57, 37, kRing0},
        {"corner (57,39)", 57, 39, kRing2},         {"corner (59,37)", 59, 37, kRing2},
        {"outside the triangle", 59, 39, 0xFFFFFF},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(surface.Pixel(c.x, c.y) & 0xFFFFFFu, c.expected);
    }
}

// A person looks at the shadows: three grey panels on white, the last reaching past the
// surface's right and bottom edges. The shadow lies within the last 6 pixels of the decorated
// rectangle, below and to the right of the panel drawn in the rest.
TEST(ShadowPainterGdiTest, PanelShadowsAreSavedForALook)
{
    GdiMemorySurface surface(200, 120);
    surface.Fill(kOpaqueWhitePixel);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetEdge("edge", CGPEdge(0, 0, 6, 6));
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    CLQShadowPainterDefault painter;
    HBRUSH panelBrush = CreateSolidBrush(RGB(160, 170, 190));
    const CGPRect panels[] = {CGPRect(12, 12, 80, 60), CGPRect(100, 20, 150, 90), CGPRect(160, 70, 206, 126)};
    for (const CGPRect& panel : panels) {
        const RECT area{panel.left, panel.top, panel.right - 6, panel.bottom - 6};
        FillRect(surface.GetDC(), &area, panelBrush);
        GdiFlush();
        painter.Draw(&surface.Front(), &panel, &context);
    }
    DeleteObject(panelBrush);

    // The first panel's shadow darkens the white just below it; further down stays white.
    EXPECT_NE(surface.Pixel(40, 55) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(40, 62) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(surface.SavePng("shadow_painter_panels"));
}

} // namespace
