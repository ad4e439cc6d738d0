#include "gui/painting/surface/CGPSurfacePart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "platform_win32/surface/parts/CGPSurfacePartAffine.h"
#include "platform_win32/surface/parts/CGPSurfacePartFlip.h"
#include "platform_win32/surface/parts/CGPSurfacePartHistogram.h"
#include "platform_win32/surface/parts/CGPSurfacePartMatrix.h"
#include "platform_win32/surface/parts/CGPSurfacePartRotate.h"
#include "platform_win32/surface/parts/CGPSurfacePartShear.h"
#include "platform_win32/surface/parts/CGPSurfacePartZoom.h"

#include <gtest/gtest.h>

namespace {

using Part = std::unique_ptr<CGPSurfaceTransformer::CGPSurfacePart>;
using T = CGPSurfaceTransformer;

constexpr uint32_t kBack = 0xFF0000FF; // blue pixel
constexpr uint32_t kInk = 0xFFFF0000;  // red pixel
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

Part Rotate(const CGPRect& r, float degrees)
{
    return std::make_unique<T::CGPSurfacePartRotate>(r, degrees);
}
Part Zoom(const CGPRect& r, float x, float y)
{
    return std::make_unique<T::CGPSurfacePartZoom>(r, x, y);
}
Part Flip(const CGPRect& r, uint8_t mode)
{
    return std::make_unique<T::CGPSurfacePartFlip>(r, mode);
}
Part Shear(const CGPRect& r, float x, float y)
{
    return std::make_unique<T::CGPSurfacePartShear>(r, x, y);
}
Part Affine(const CGPRect& r, float m11, float m22, float m12, float m21, int cropX = 0, int cropY = 0)
{
    return std::make_unique<T::CGPSurfacePartAffine>(r, m11, m22, m12, m21, cropX, cropY);
}
Part Matrix(const CGPRect& r, float m11, float m22, float px = 0, float dx = 0)
{
    CGPMatrix m;
    m.m11 = m11, m.m22 = m22, m.px = px, m.dx = dx;
    return std::make_unique<T::CGPSurfacePartMatrix>(r, m);
}
Part Histogram(const CGPRect& r, uint8_t layer, uint8_t grey)
{
    return std::make_unique<T::CGPSurfacePartHistogram>(r, layer, grey);
}

// Opens the part on the surface, lets draw paint, then closes it.
void RunPart(MemorySurface& surface, Part part, const std::function<void(MemorySurface&)>& draw)
{
    CGPSurfaceTransformer transformer;
    transformer.PushSurfacePart(&surface, T::kRotate, std::move(part));
    draw(surface);
    transformer.PopSurfacePart(&surface, T::kRotate);
}

void FillInk(MemorySurface& s, const CGPRect& r)
{
    s.ink = kInk;
    s.FillRect(r.left, r.top, r.right, r.bottom, nullptr);
}

// The bounding box of the ink pixels.
CGPRect InkBox(MemorySurface& s)
{
    CGPRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int y = 0; y < s.GetHeight(); ++y)
        for (int x = 0; x < s.GetWidth(); ++x)
            if (s.At(x, y) == kInk)
                box.Set(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                        std::max(box.bottom, y + 1));
    return box;
}

int Count(const MemorySurface& s, uint32_t pixel)
{
    return static_cast<int>(std::count(s.pixels.begin(), s.pixels.end(), pixel));
}

TEST(CGPSurfacePartTest, RotateByZeroReproducesTheDrawing)
{
    MemorySurface rotated(40, 30, kBack);
    const CGPRect rect(10, 10, 21, 18);
    RunPart(rotated, Rotate(rect, 0.0f), [](MemorySurface& s) {
        FillInk(s, CGPRect(12, 11, 16, 15));
        s.At(20, 17) = 0xFF00FF00;
    });
    MemorySurface drawn(40, 30, kBack);
    FillInk(drawn, CGPRect(12, 11, 16, 15));
    drawn.At(20, 17) = 0xFF00FF00;
    EXPECT_EQ(rotated.pixels, drawn.pixels);
}

TEST(CGPSurfacePartTest, RotateByNinetyTurnsTheBox)
{
    MemorySurface s(160, 160, kBack);
    const CGPRect rect(30, 55, 130, 105); // 100 x 50, centre (80, 80)
    RunPart(s, Rotate(rect, 90.0f), [&](MemorySurface& m) { FillInk(m, rect); });
    CGPRect box = InkBox(s);
    EXPECT_NEAR(box.right - box.left, 50, 1);
    EXPECT_NEAR(box.bottom - box.top, 100, 1);
    EXPECT_NEAR((box.left + box.right) / 2, 80, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2, 80, 1);
}

TEST(CGPSurfacePartTest, DegenerateParametersLeaveOnlyTheBackground)
{
    struct Case
    {
        const char* name;
        Part part;
    };
    const CGPRect rect(10, 10, 30, 25);
    Case cases[] = {
        {"zoom 0 across", Zoom(rect, 0.0f, 1.0f)},
        {"zoom 0 down", Zoom(rect, 1.0f, 0.0f)},
        {"shear 0, 0", Shear(rect, 0.0f, 0.0f)},
        {"singular affine", Affine(rect, 1.0f, 1.0f, 1.0f, 1.0f)},
        {"nearly singular affine", Affine(rect, 0.001f, 0.001f, 0.0f, 0.0f)},
        {"matrix that divides by 0", Matrix(rect, 1.0f, 1.0f, 0.1f)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(40, 30, kBack);
        RunPart(s, std::move(c.part), [&](MemorySurface& m) { FillInk(m, rect); });
        EXPECT_EQ(Count(s, kBack), 40 * 30);
    }
}

// Bilinear samples of ink next to undrawn pixels are ink: the NoPixel neighbours take the
// base pixel's value. So after any kind, a pixel is either ink or the background.
TEST(CGPSurfacePartTest, UndrawnPixelsShowTheBackground)
{
    struct Case
    {
        const char* name;
        Part part;
    };
    const CGPRect rect(10, 8, 34, 28);
    Case cases[] = {
        {"rotate", Rotate(rect, 30.0f)},
        {"zoom", Zoom(rect, 1.5f, 0.75f)},
        {"shear", Shear(rect, 20.0f, -10.0f)},
        {"affine", Affine(rect, 1.2f, 0.9f, 0.3f, 0.1f)},
        {"matrix", Matrix(rect, 1.3f, 0.8f, 0.001f, 2.0f)},
        {"flip", Flip(rect, 2)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(48, 36, kBack);
        RunPart(s, std::move(c.part), [](MemorySurface& m) { FillInk(m, CGPRect(18, 14, 25, 21)); });
        EXPECT_GT(Count(s, kInk), 20);
        EXPECT_EQ(Count(s, kInk) + Count(s, kBack), 48 * 36);
    }
}

TEST(CGPSurfacePartTest, FlipMirrorsColumnsRowsOrBoth)
{
    const std::vector<std::pair<uint32_t, char>> key = {{1, 'a'}, {2, 'b'}, {3, 'c'},    {4, 'd'},
                                                        {5, 'e'}, {6, 'f'}, {kBack, '.'}};
    struct Case
    {
        uint8_t mode;
        const char* picture;
    };
    const Case cases[] = {{0, "cba\nfed\n"}, {1, "def\nabc\n"}, {2, "fed\ncba\n"}, {7, "fed\ncba\n"}};
    const CGPRect rect(2, 1, 5, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MemorySurface s(8, 5, kBack);
        RunPart(s, Flip(rect, c.mode), [](MemorySurface& m) {
            for (uint32_t i = 0; i < 6; ++i)
                m.At(2 + static_cast<int>(i % 3), 1 + static_cast<int>(i / 3)) = i + 1;
        });
        EXPECT_EQ(s.Picture(rect, key), c.picture);
        EXPECT_EQ(Count(s, kBack), 8 * 5 - 6);
    }
}

// The surface clamps pieces at its edges. Drawing nothing must give back exactly the
// background that was there, wherever the rectangle lies, and no part may read or write
// outside a buffer (the sanitizers watch).
TEST(CGPSurfacePartTest, RectanglesAcrossTheEdgePutTheBackgroundBack)
{
    const CGPRect rects[] = {{-10, -6, 12, 9}, {30, 20, 60, 50}, {-5, 5, 50, 12}, {-100, -100, -50, -50}};
    for (const CGPRect& rect : rects) {
        Part parts[] = {Rotate(rect, 45.0f),      Zoom(rect, 2.0f, 2.0f),      Flip(rect, 0),
                        Shear(rect, 30.0f, 0.0f), Affine(rect, 1, 1, 0.5f, 0), Matrix(rect, 2.0f, 2.0f),
                        Histogram(rect, 1, 0)};
        for (Part& part : parts) {
            SCOPED_TRACE(testing::Message() << rect.left << "," << rect.top);
            MemorySurface s(40, 30, 0);
            for (size_t i = 0; i < s.pixels.size(); ++i)
                s.pixels[i] = 0xFF000000u | static_cast<uint32_t>(i);
            const std::vector<uint32_t> before = s.pixels;
            RunPart(s, std::move(part), [](MemorySurface&) {});
            EXPECT_EQ(s.pixels, before);
        }
    }
}

TEST(CGPSurfacePartTest, DrawingAcrossTheEdgeIsTransformedWhereItLies)
{
    MemorySurface s(40, 30, kBack);
    const CGPRect rect(-10, -10, 10, 10); // a quarter on the surface
    RunPart(s, Rotate(rect, 0.0f), [](MemorySurface& m) { FillInk(m, CGPRect(0, 0, 4, 3)); });
    EXPECT_EQ(InkBox(s), CGPRect(0, 0, 4, 3));
    EXPECT_EQ(Count(s, kInk), 12);
}

// Whatever the parameters, the pixel loops visit at most the surface: these finish at
// once, leave no NoPixel behind, and draw only ink or background.
TEST(CGPSurfacePartTest, HostileParametersAreRefusedOrClipped)
{
    struct Case
    {
        const char* name;
        Part part;
        bool inkExpected;
    };
    const CGPRect rect(10, 10, 30, 25);
    Case cases[] = {
        {"zoom 1e6", Zoom(rect, 1e6f, 1e6f), true},
        {"zoom 1e-30", Zoom(rect, 1e-30f, 1e-30f), false},
        {"negative zoom", Zoom(rect, -2.0f, 1.0f), false},
        {"zoom not a number", Zoom(rect, kNaN, 1.0f), false},
        {"infinite zoom", Zoom(rect, kInf, kInf), false},
        {"rotate infinite", Rotate(rect, kInf), false},
        {"rotate huge", Rotate(rect, 3e38f), true},
        {"shear near 90", Shear(rect, 89.9999f, 0.0f), true},
        {"shear 90", Shear(rect, 90.0f, 90.0f), true},
        {"shear not a number", Shear(rect, kNaN, 0.0f), false},
        {"affine huge", Affine(rect, 1e30f, 1e30f, 0, 0), true},
        {"affine overflows its determinant", Affine(rect, 1e30f, 1e30f, 1e30f, 1e30f), false},
        {"affine crops past everything", Affine(rect, 1, 1, 0, 0, INT32_MIN, INT32_MAX), false},
        {"matrix huge", Matrix(rect, 1e20f, 1e20f), false},
        {"matrix not a number", Matrix(rect, kNaN, 1.0f), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(40, 30, kBack);
        RunPart(s, std::move(c.part), [](MemorySurface& m) { FillInk(m, CGPRect(15, 13, 25, 22)); });
        EXPECT_EQ(Count(s, NoPixel), 0);
        EXPECT_EQ(Count(s, kInk) + Count(s, kBack), 40 * 30);
        EXPECT_EQ(Count(s, kInk) > 0, c.inkExpected);
    }
}

TEST(CGPSurfacePartTest, EndKeepsTheDrawingUntilDropped)
{
    MemorySurface s(10, 8, kBack);
    const CGPRect rect(2, 2, 5, 4);
    auto part = Flip(rect, 0);
    part->Begin(&s);
    s.At(2, 2) = kInk;
    part->End(&s);
    IGPPieceData* kept = part->GetKeptPiece();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetWidth(), 3);
    EXPECT_EQ(kept->GetHeight(), 2);
    EXPECT_EQ(kept->GetPixels()[0], kInk);
    EXPECT_EQ(kept->GetPixels()[1], NoPixel);
    part->Drop();
    EXPECT_EQ(part->GetKeptPiece(), nullptr);
}

uint32_t Grey(uint32_t level)
{
    return 0xFF000000u | level << 16 | level << 8 | level;
}

TEST(CGPSurfacePartTest, HistogramSpreadsLevelsOverTheRangeSeen)
{
    const CGPRect rect(4, 4, 7, 5);
    // Levels 50 and 150: level 50 maps to 50 + 100 x its share, level 150 to 150.
    struct Case
    {
        const char* name;
        uint8_t layer;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"in place, a third at 50", 0, {Grey(83), Grey(150), Grey(150)}},
        {"drawn in the bracket, the undrawn pixel keeps the background", 1, {Grey(100), Grey(150), kBack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface s(10, 8, kBack);
        if (c.layer == 0)
            s.At(6, 4) = Grey(150);
        RunPart(s, Histogram(rect, c.layer, 1), [](MemorySurface& m) {
            m.At(4, 4) = Grey(50);
            m.At(5, 4) = Grey(150);
        });
        EXPECT_EQ((std::vector<uint32_t>{s.At(4, 4), s.At(5, 4), s.At(6, 4)}), c.expected);
        EXPECT_EQ(s.At(3, 4), kBack);
        EXPECT_EQ(s.At(7, 4), kBack);
    }
}

TEST(CGPSurfacePartTest, HistogramInColourKeepsHueAndSaturation)
{
    MemorySurface s(10, 8, kBack);
    const CGPRect rect(0, 0, 2, 1);
    s.At(0, 0) = 0xFF642800; // red 100, green 40, blue 0: level 100
    s.At(1, 0) = Grey(200);
    RunPart(s, Histogram(rect, 0, 0), [](MemorySurface&) {});
    // Level 100 maps to 100 + 100 x 1/2 = 150; red 150, green 60 keep the hue.
    EXPECT_NEAR(static_cast<int>(s.At(0, 0) >> 16 & 0xFF), 150, 1);
    EXPECT_NEAR(static_cast<int>(s.At(0, 0) >> 8 & 0xFF), 60, 1);
    EXPECT_EQ(s.At(0, 0) & 0xFF, 0u);
    EXPECT_EQ(s.At(0, 0) >> 24, 0xFFu);
}

} // namespace
