// Windows first: it renames DrawText to DrawTextW in every surface header that follows.
#include <windows.h>

#include <cstdint>

#include "GP/PainterContext.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQShadowPainterDefault.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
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

const CGPRect kPanels[] = {CGPRect(12, 12, 80, 60), CGPRect(100, 20, 150, 90), CGPRect(160, 70, 206, 126)};

// Grey panels on white, each with the shadow painter's shadow drawn by draw (surface,
// panel): within the last 6 pixels of the decorated rectangle, below and to the right of
// the panel drawn in the rest.
template <typename Draw> void DrawPanels(GdiMemorySurface& surface, Draw&& draw)
{
    surface.Fill(kOpaqueWhitePixel);
    HBRUSH panelBrush = CreateSolidBrush(RGB(160, 170, 190));
    for (const CGPRect& panel : kPanels) {
        const RECT area{panel.left, panel.top, panel.right - 6, panel.bottom - 6};
        FillRect(surface.GetDC(), &area, panelBrush);
        GdiFlush();
        draw(surface, panel);
    }
    DeleteObject(panelBrush);
}

// A person looks at the shadows: three grey panels on white, the last reaching past the
// surface's right and bottom edges.
TEST(ShadowPainterGdiTest, PanelShadowsAreSavedForALook)
{
    GdiMemorySurface surface(200, 120);
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetEdge("edge", CGPEdge(0, 0, 6, 6));
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    CLQShadowPainterDefault painter;
    DrawPanels(surface, [&](GdiMemorySurface& s, const CGPRect& panel) {
        painter.Draw(&s.Front(), &panel, &context);
    });

    // The first panel's shadow darkens the white just below it; further down stays white.
    EXPECT_NE(surface.Pixel(40, 55) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(surface.Pixel(40, 62) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_TRUE(surface.SavePng("shadow_painter_panels"));
}

// The shadows recorded (as a sitter-in overlay keeps its drawing) and replayed onto the
// window's surface darken the panels' surroundings as the shadows drawn there directly do,
// pixel for pixel, where a recording read back pixel by pixel would replay black bands.
TEST(ShadowPainterGdiTest, RecordedShadowsReplayAsTheDrawnOnes)
{
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetEdge("edge", CGPEdge(0, 0, 6, 6));
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    CLQShadowPainterDefault painter;
    GdiMemorySurface drawn(200, 120);
    DrawPanels(drawn, [&](GdiMemorySurface& s, const CGPRect& panel) {
        painter.Draw(&s.Front(), &panel, &context);
    });
    GdiMemorySurface replayed(200, 120);
    DrawPanels(replayed, [&](GdiMemorySurface& s, const CGPRect& panel) {
        IGPSurfaceBuffer recording;
        painter.Draw(&recording, &panel, &context);
        recording.Replay(&s.Front(), nullptr);
    });
    int differing = 0;
    for (int y = 0; y < drawn.GetHeight(); ++y)
        for (int x = 0; x < drawn.GetWidth(); ++x)
            differing += (drawn.Pixel(x, y) & 0xFFFFFFu) != (replayed.Pixel(x, y) & 0xFFFFFFu);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(replayed.Pixel(40, 55) & 0xFFFFFFu, 0u) << "not black";
    EXPECT_TRUE(replayed.SavePng("shadow_painter_panels_replayed"));
}

} // namespace
