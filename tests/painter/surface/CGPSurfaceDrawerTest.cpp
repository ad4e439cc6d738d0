/*
 * Draws on the in-memory surface drawer through its IGPSurface and checks the pixels that end up
 * in its buffer. Two colour orders meet here: surface calls and TestDrawer's Color have red in the
 * low byte, while the bitmap, Stored and Pixels have it in bits 16-23, so an expected value
 * depends on the side it is read from. Several tests draw the same thing in two ways on two equal
 * drawers and compare the whole buffers. A pixel hook serves both to watch stored pixels and to
 * make the drawer go pixel by pixel.
 */
#include "painter/surface/CGPSurfaceDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/surface/GPShadeRuns.h"
#include "gui/painting/surface/IGPSurfaceShading.h"
#include "painter/surface/CGPDrawerCanvas.h"
#include "painter/surface/support/DrawerKit.h"
#include "resource/images/CLQImageData.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRedColor = 0xFF0000FF; // red in bits 0-7, as surfaces take colours
constexpr uint32_t kGreenColor = 0xFF00FF00;
constexpr uint32_t kBlueColor = 0xFFFF0000;
constexpr uint32_t kRedPixel = 0xFFFF0000; // red in bits 16-23, as bitmaps store it

// Direction 0 runs from left to right, 1 from top to bottom and 2 outward from the centre; the
// first colour belongs to the left, top or centre.
CGPBrush TwoColourBrush(uint32_t first, uint32_t second, uint32_t direction)
{
    CGPBrush brush;
    brush.SetKind(2);
    brush.SetGradientColor(first);
    brush.SetColor2(second);
    brush.SetGradientParam(direction);
    return brush;
}

TEST(CGPSurfaceDrawerTest, SetPixelStoresTheColourWithRedAndBlueExchanged)
{
    TestDrawer drawer(6, 4, 0);
    drawer.Surface().SetPixel(2, 1, 0x80112233);
    EXPECT_EQ(drawer.Surface().GetPixel(2, 1), 0x80112233u);
    // The bitmap is a row after row array, so (2,1) is at 1 * 6 + 2. Alpha 80 and green 22 stay in
    // place while 11 and 33 change sides.
    EXPECT_EQ(drawer->GetBitmap()->GetPixels()[1 * 6 + 2], 0x80332211u);
    // Outside the buffer nothing is stored and reads answer 0.
    const struct
    {
        int x;
        int y;
    } kOutside[] = {{-1, 0}, {0, -1}, {6, 0}, {0, 4}, {INT32_MIN, INT32_MAX}};
    for (const auto& c : kOutside) {
        drawer.Surface().SetPixel(c.x, c.y, kWhite);
        EXPECT_EQ(drawer.Surface().GetPixel(c.x, c.y), 0u);
    }
    // The rejected writes left no trace elsewhere. By index alone (6,0) would be the pixel (0,1)
    // in a buffer 6 wide, so each coordinate has to be checked for itself.
    EXPECT_EQ(drawer.Changed(0), "(2,1)");
}

TEST(CGPSurfaceDrawerTest, IsABitmapOfTheInitialPixelsAsGiven)
{
    TestDrawer drawer(3, 2, 0x12345678);
    IGPBitmap* bitmap = drawer->GetBitmap();
    EXPECT_STREQ(bitmap->GetTypeName(), "IGPBitmap");
    EXPECT_EQ(bitmap->GetWidth(), 3);
    EXPECT_EQ(bitmap->GetHeight(), 2);
    for (uint32_t pixel : drawer.Pixels())
        EXPECT_EQ(pixel, 0x12345678u);
    // The initial value goes into the buffer as it is, but reading through the surface swaps 34
    // and 78.
    EXPECT_EQ(drawer.Color(1, 1), 0x12785634u);
    // Coverage is the starting mode, so tests that need lines in the exact pen colour switch to
    // plain first.
    EXPECT_EQ(drawer->GetLineMode(), IGPDrawer::kLineCoverage);
}

TEST(CGPSurfaceDrawerTest, SetLineModeFoldsOutOfRangeValues)
{
    // The results are those of reading the byte as signed and clamping it to 0..2: 127 becomes 2,
    // while 128 counts as negative and becomes 0.
    const struct
    {
        uint8_t given;
        uint8_t stored;
    } kCases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 2}, {127, 2}, {128, 0}, {200, 0}, {255, 0}};
    TestDrawer drawer(1, 1, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.given);
        // SetLineMode answers the mode now stored, not the one before.
        EXPECT_EQ(drawer->SetLineMode(c.given), c.stored);
        EXPECT_EQ(drawer->GetLineMode(), c.stored);
    }
}

TEST(CGPSurfaceDrawerTest, SizesBelowOneOrBeyondAPictureGiveNoSurface)
{
    // The large sizes are chosen around 32-bit limits. 65536 x 65536 is 2^32 pixels, a product
    // that wraps to 0 in 32 bits; 2^14 x 2^15 is 2^29 pixels, which at four bytes each make 2^31
    // bytes, one more than INT32_MAX.
    const struct
    {
        const char* name;
        int width;
        int height;
    } kCases[] = {{"no width", 0, 10},
                  {"negative width", -1, 5},
                  {"no height", 10, 0},
                  {"4 GiB", 65536, 65536},
                  {"most negative", INT32_MIN, 1},
                  {"2 GiB", 1 << 14, 1 << 15},
                  {"overflowing", INT32_MAX, INT32_MAX}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CGPSurfaceDrawer::Create(c.width, c.height, 0), nullptr);
    }
    // Create hands back a reference that the caller owns, so this drawer needs the explicit
    // Release at the end.
    IGPDrawer* one = CGPSurfaceDrawer::Create(1, 1, 7);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetBitmap()->GetPixel(0, 0), 7u);
    one->GetSurface()->SelectPen(nullptr);
    CGPBrush brush(kRedColor);
    one->GetSurface()->SelectBrush(&brush);
    // The last release frees the surface with what its stacks hold (LeakSanitizer checks).
    EXPECT_EQ(one->Release(), 0);
}

TEST(CGPSurfaceDrawerTest, PenAndBrushStacksRevertToTheDefaults)
{
    TestDrawer drawer(8, 8, kWhite);
    // Plain lines store the pen's own colour, so single pixels can be compared for equality.
    drawer->SetLineMode(IGPDrawer::kLinePlain);
    IGPSurface& surface = drawer.Surface();
    const CGPPen red = PenOf(kRedColor);
    const CGPPen blue = PenOf(kBlueColor);
    surface.SelectPen(&red);
    surface.SelectPen(&blue);
    const CGPBrush redBrush(kRedColor);
    const CGPBrush blueBrush(kBlueColor);
    surface.SelectBrush(&redBrush);
    surface.SelectBrush(&blueBrush);
    const struct
    {
        const char* name;
        uint32_t pen;
        uint32_t brush;
    } kSteps[] = {{"newest", kBlueColor, kBlueColor},
                  {"one reverted", kRedColor, kRedColor},
                  {"both reverted: defaults", 0, kBlack},
                  {"popped empty", 0, kBlack}};
    // Each pass draws first and reverts afterwards, so pass one sees the newest pair and pass
    // three the defaults. With two selections and four reverts, the last two reverts meet empty
    // stacks and must change nothing. The passes reuse the same pixels, so the default pen's 0
    // also shows that the line is still drawn over the red before it.
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        surface.DrawLine(0, 0, 3, 0, nullptr);
        EXPECT_EQ(drawer.Color(2, 0), step.pen);
        surface.FillRect(0, 2, 8, 4, nullptr);
        EXPECT_EQ(drawer.Color(5, 3), step.brush);
        // A pen or brush given beats the stack.
        surface.DrawLine(0, 5, 3, 5, &red);
        EXPECT_EQ(drawer.Color(1, 5), kRedColor);
        surface.RevertPen();
        surface.RevertBrush();
    }
}

TEST(CGPSurfaceDrawerTest, OtherSurfaceOperationsDoNothing)
{
    TestDrawer drawer(16, 16, kWhite);
    IGPSurface& surface = drawer.Surface();
    const CGPPen pen = PenOf(kBlack);
    const CGPBrush brush(kBlack);
    const CGPRect rect(0, 0, 16, 16);
    const CGPRectList region(rect);
    surface.DrawRect(0, 0, 16, 16, &pen);
    surface.FillEllipse(0, 0, 16, 16, &brush);
    surface.DrawAndFillRect(0, 0, 16, 16, &pen, &brush);
    surface.DrawBitmap3(drawer->GetBitmap(), &rect, 0, nullptr, false);
    surface.DrawText(&rect, "text", nullptr);
    // Checked before the queries below, so a change can be put down to the drawing calls above;
    // the buffer is compared again after the piece calls.
    EXPECT_EQ(drawer.Changed(kWhite), "");
    EXPECT_EQ(surface.GetHandier(), nullptr);
    EXPECT_EQ(surface.GetTransformer(), nullptr);
    EXPECT_EQ(surface.GetSitterIns(), nullptr);
    EXPECT_EQ(surface.GetWindow(), nullptr);
    EXPECT_EQ(surface.BeginClipRegion(&region, true), nullptr);
    EXPECT_FALSE(surface.BeginAlpha1(&rect, 128));
    EXPECT_FALSE(surface.HasClip());
    EXPECT_EQ(surface.GetDpi(true), 0);
    EXPECT_EQ(surface.SetDrawMode(1), 0);
    surface.Flush(&rect, true);
    surface.Destroy(); // does not delete: the drawer's release does
    EXPECT_EQ(surface.GetPixel(0, 0), kWhite);

    IGPSurfacePieces* pieces = surface.GetPieces();
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->GetFullPiece(), nullptr);
    // A pointer that is not null and is never followed: the null found afterwards proves that
    // GetPiece wrote its out parameter. The list pointer below is used in the same way.
    auto* sentinel = reinterpret_cast<IGPPieceData*>(uintptr_t{0xDEADBEEF});
    IGPPieceData* piece = sentinel;
    pieces->GetPiece(&rect, &piece);
    EXPECT_EQ(piece, nullptr);
    IGPPieceDatas* list = reinterpret_cast<IGPPieceDatas*>(uintptr_t{0xDEADBEEF});
    pieces->GetPieces(nullptr, &list);
    EXPECT_EQ(list, nullptr);
    pieces->OverwritePiece(&rect, 0);
    pieces->ZeroPiece(&rect);
    EXPECT_EQ(pieces->CopyToBitmap(&rect), nullptr);
    EXPECT_EQ(drawer.Changed(kWhite), "");
}

TEST(CGPSurfaceDrawerTest, VerticalTwoColourFillReachesBothColours)
{
    TestDrawer drawer(4, 256, 0);
    const CGPBrush brush = TwoColourBrush(kBlack, kWhite, 1);
    drawer.Surface().FillRect(0, 0, 4, 256, &brush);
    // 256 rows have 255 steps between them, one for each grey level, so row k must hold exactly k
    // in each colour channel, with pure black in row 0 and pure white in row 255. Columns 0 and 3
    // are the two ends of a row.
    for (int k = 0; k < 256; ++k) {
        const uint32_t grey = 0xFF000000 | static_cast<uint32_t>(k) * 0x010101;
        ASSERT_EQ(drawer.Color(0, k), grey) << "row " << k;
        ASSERT_EQ(drawer.Color(3, k), grey) << "row " << k;
    }
}

TEST(CGPSurfaceDrawerTest, TwoColourFillsOfOnePixelTakeTheFirstColour)
{
    // Along the gradient each of these fills is a single pixel long, so there is no distance to
    // divide by: the step count, length minus one, is 0.
    const struct
    {
        const char* name;
        uint32_t direction;
        int right;
        int bottom;
    } kCases[] = {{"vertical, one row", 1, 10, 1},
                  {"horizontal, one column", 0, 1, 10},
                  {"radial, one pixel", 2, 1, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(10, 10, 0);
        const CGPBrush brush = TwoColourBrush(0xFF102030, kWhite, c.direction);
        drawer.Surface().FillRect(0, 0, c.right, c.bottom, &brush);
        // The last pixel of the fill and its first one: in the first two cases they are ten pixels
        // apart across the gradient, and in the radial case they are the same pixel.
        EXPECT_EQ(drawer.Color(c.right - 1, c.bottom - 1), 0xFF102030u);
        EXPECT_EQ(drawer.Color(0, 0), 0xFF102030u);
    }
}

TEST(CGPSurfaceDrawerTest, HorizontalFillInterpolatesEveryChannelAlphaToo)
{
    TestDrawer drawer(11, 2, 0);
    // Eleven columns make ten steps, and the end values 250, 250, 100 and 200 for alpha, blue,
    // green and red all divide by ten, so the expected colours are exact and no rounding rule
    // matters.
    const CGPBrush brush = TwoColourBrush(0x00000000, 0xFAFA64C8, 0);
    drawer.Surface().FillRect(0, 0, 11, 2, &brush);
    // Steps of 25, 20, 10 and 25 per column.
    for (int x = 0; x < 11; ++x) {
        const auto k = static_cast<uint32_t>(x);
        EXPECT_EQ(drawer.Color(x, 1), (25 * k) << 24 | (25 * k) << 16 | (10 * k) << 8 | 20 * k)
            << "column " << x;
    }
}

TEST(CGPSurfaceDrawerTest, RadialFillGrowsWithTheDistanceFromTheCentre)
{
    // An odd size gives the fill a true middle pixel, (50,50), which takes the first colour
    // unmixed.
    TestDrawer drawer(101, 101, 0);
    const CGPBrush brush = TwoColourBrush(0xFF000000, 0xFFFFC864, 2);
    drawer.Surface().FillRect(0, 0, 101, 101, &brush);
    EXPECT_EQ(drawer.Color(50, 50), 0xFF000000u);
    // One value per whole distance, each channel growing with it.
    std::map<int, uint32_t> byDistance;
    for (int y = 0; y < 101; ++y) {
        for (int x = 0; x < 101; ++x) {
            const int distance =
                static_cast<int>(std::sqrt(float((x - 50) * (x - 50) + (y - 50) * (y - 50))));
            // The first pixel met at a distance sets the colour for it; emplace leaves an existing
            // entry alone, so later pixels at that distance are compared with the first.
            auto [it, added] = byDistance.emplace(distance, drawer.Color(x, y));
            ASSERT_EQ(it->second, drawer.Color(x, y)) << x << "," << y;
        }
    }
    uint32_t previous = 0xFF000000;
    // The map is ordered by distance, so each colour is compared with the one just inside it.
    // Alpha is left out, being FF at both ends.
    for (const auto& [distance, color] : byDistance) {
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_GE(color >> shift & 0xFF, previous >> shift & 0xFF) << "distance " << distance;
        previous = color;
    }
    // What remains is the colour of the corners, the farthest pixels. Its red must be above 0x60
    // on the way to the end value 0x64, so the gradient really gets close to the second colour.
    EXPECT_GT(previous & 0xFF, 0x60u);
}

TEST(CGPSurfaceDrawerTest, FillsAreOrderedAndCutToTheBuffer)
{
    // The right and bottom edges are exclusive: 1,1 to 3,2 covers two pixels. Corners in the wrong
    // order are exchanged and give the same two. In the case past every edge, right minus left
    // does not fit in an int, so the cut has to come before any width is worked out.
    const struct
    {
        const char* name;
        int left, top, right, bottom;
        const char* changed;
    } kCases[] = {
        {"inside", 1, 1, 3, 2, "(1,1)(2,1)"},
        {"inverted", 3, 2, 1, 1, "(1,1)(2,1)"},
        {"empty width", 2, 0, 2, 4, ""},
        {"empty height", 0, 3, 4, 3, ""},
        {"past every edge", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
         "(0,0)(1,0)(2,0)(3,0)(0,1)(1,1)(2,1)(3,1)(0,2)(1,2)(2,2)(3,2)"},
        {"outside", 5, 0, 9, 3, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(4, 3, 0);
        const CGPBrush brush(kWhite);
        drawer.Surface().FillRect(c.left, c.top, c.right, c.bottom, &brush);
        EXPECT_EQ(drawer.Changed(0), c.changed);
    }
}

// With a hook every pixel goes through it one by one; without, rows are filled whole. Both
// must store the same pixels.
TEST(CGPSurfaceDrawerTest, WholeRowFillsStoreWhatPixelByPixelFillsStore)
{
    RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(MakePositionBitmap(23, 17));
    const struct
    {
        const char* name;
        CGPBrush brush;
    } kBrushes[] = {{"solid", CGPBrush(0x80123456)},
                    {"vertical", TwoColourBrush(0x10203040, 0xF0E0D0C0, 1)},
                    {"horizontal", TwoColourBrush(0xF0E0D0C0, 0x10203040, 0)},
                    {"radial", TwoColourBrush(0xFF000000, 0xFFFFFFFF, 2)}};
    // On the 37 x 31 buffer these cross the right edge, the left and top edges, and the right and
    // bottom edges; the last has its corners in the other order.
    const CGPRect kRects[] = {CGPRect(3, 4, 40, 29), CGPRect(-7, -5, 12, 9), CGPRect(30, 20, 50, 40),
                              CGPRect(10, 31, -3, 2)};
    for (const auto& b : kBrushes) {
        for (const CGPRect& r : kRects) {
            SCOPED_TRACE(std::string(b.name) + " " + std::to_string(r.left) + "," + std::to_string(r.top));
            TestDrawer whole(37, 31, 0x55555555);
            TestDrawer single(37, 31, 0x55555555);
            // Replaces the value 1 with 1, so it changes no pixel and its only effect is to send
            // the fills and copies down the slower path.
            SwappingHook identity(1, 1);
            single->SetPixelHook(&identity);
            whole.Surface().FillRect(r.left, r.top, r.right, r.bottom, &b.brush);
            single.Surface().FillRect(r.left, r.top, r.right, r.bottom, &b.brush);
            // The picture goes over the fill at the same corner, so the whole-row copy is compared
            // with the hooked one as well, cut at the same edges.
            whole.Surface().DrawBitmap1(picture.Get(), r.left, r.top, false);
            single.Surface().DrawBitmap1(picture.Get(), r.left, r.top, false);
            EXPECT_EQ(whole.Pixels(), single.Pixels());
            // Shows that the hook was used at all; without it two drawers on the same path would
            // agree and prove nothing.
            EXPECT_GT(identity.calls, 0);
        }
    }
}

// Records every pixel it is shown, in order, and changes nothing.
class ShownPixels final : public IGPPixelHook
{
public:
    void OnPixel(uint32_t* value, int x, int y) override
    {
        shown.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(*value));
    }
    std::vector<std::string> shown;
};

TEST(CGPSurfaceDrawerTest, ShadeRunsStoreWhatThePixelCallsStore)
{
    // Overlapping runs shade twice; runs across or beyond the edges, empty and inverted ones,
    // and the far ends of the coordinates leave the outside alone.
    const GPShadeRun kRuns[] = {
        {CGPRect(2, 3, 30, 4), {217, 225, 249}}, {CGPRect(27, 0, 28, 20), {226, 232, 251}},
        {CGPRect(25, 2, 29, 6), {0, 128, 255}},  {CGPRect(-4, 18, 8, 25), {236, 240, 252}},
        {CGPRect(30, -3, 40, 2), {100, 0, 3}},   {CGPRect(10, 10, 10, 12), {1, 1, 1}},
        {CGPRect(12, 9, 5, 7), {2, 2, 2}},       {CGPRect(INT32_MIN, 5, INT32_MAX, 6), {200, 150, 100}},
        {CGPRect(40, 40, 50, 50), {9, 9, 9}},
    };
    RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(MakePositionBitmap(32, 21));
    // The hooked pass compares what the hooks are shown as well as the buffers; in the plain pass
    // both lists stay empty.
    for (const bool hooked : {false, true}) {
        SCOPED_TRACE(hooked ? "hooked" : "plain");
        TestDrawer runs(32, 21, 0);
        TestDrawer calls(32, 21, 0);
        // Alpha that the shading makes opaque, and colours of every channel.
        runs.Surface().DrawBitmap1(picture.Get(), 0, 0, false);
        calls.Surface().DrawBitmap1(picture.Get(), 0, 0, false);
        // With no brush given or selected, this lays the default black over the lowest six rows.
        runs.Surface().FillRect(0, 15, 32, 21, nullptr);
        calls.Surface().FillRect(0, 15, 32, 21, nullptr);
        runs.Surface().SetPixel(3, 3, 0x40C08020);
        calls.Surface().SetPixel(3, 3, 0x40C08020);
        ShownPixels runsHook;
        ShownPixels callsHook;
        if (hooked) {
            runs->SetPixelHook(&runsHook);
            calls->SetPixelHook(&callsHook);
        }
        // Shading is a separate interface, reached from the surface by a cast that may answer
        // null.
        auto* shading = dynamic_cast<IGPSurfaceShading*>(&runs.Surface());
        ASSERT_NE(shading, nullptr);
        EXPECT_TRUE(shading->ShadePixels(kRuns, static_cast<int32_t>(std::size(kRuns))));
        // No runs is a valid request that succeeds, even with a null pointer.
        EXPECT_TRUE(shading->ShadePixels(nullptr, 0));
        // The reference result: read, shade and store one pixel at a time, in the order of the
        // table. The order counts because overlaps shade what is already shaded; (27,3), for one,
        // lies in the first three runs.
        for (const GPShadeRun& run : kRuns) {
            // One run spans the whole int range, some 2^32 columns, so the loop is held to two
            // columns beyond each side of the 32 wide buffer. Those still show that outside pixels
            // are left alone.
            const int64_t left = std::max<int64_t>(run.rect.left, -2);
            const int64_t right = std::min<int64_t>(run.rect.right, 34);
            for (int32_t y = run.rect.top; y < run.rect.bottom; ++y)
                for (int64_t x = left; x < right; ++x)
                    calls.Surface().SetPixel(
                        static_cast<int>(x), y,
                        ShadeColor(calls.Surface().GetPixel(static_cast<int>(x), y), run.factors));
        }
        EXPECT_EQ(runs.Pixels(), calls.Pixels());
        // Equal lists mean the same pixels in the same order with the same values, so a hook can't
        // tell a run from single calls.
        EXPECT_EQ(runsHook.shown, callsHook.shown);
        // (3,3) lies in the first run alone and is shaded once, so its result can be given
        // directly. It started with alpha 0x40.
        EXPECT_EQ(runs.Color(3, 3), ShadeColor(0x40C08020, kRuns[0].factors));
    }
}

TEST(CGPSurfaceDrawerTest, EveryStoredPixelPassesTheHook)
{
    TestDrawer drawer(40, 30, kWhite);
    SwappingHook hook(kRedColor, kGreenColor);
    // The hook needs the buffer's size to tell whether it is ever called for a pixel outside,
    // which is read back from its outside flag below.
    hook.width = 40;
    hook.height = 30;
    drawer->SetPixelHook(&hook);
    IGPSurface& surface = drawer.Surface();
    const CGPPen red = PenOf(kRedColor);
    const CGPBrush redBrush(kRedColor);
    // The hook swaps one exact value, so lines have to store the pen's red unmixed.
    drawer->SetLineMode(IGPDrawer::kLinePlain);
    surface.SetPixel(1, 1, kRedColor);
    // This line, the ellipse and the rectangle below reach past the buffer, so cutting must happen
    // before the hook is called.
    surface.DrawLine(-5, 3, 50, 3, &red);
    surface.DrawLine(2, 5, 30, 12, &red);
    surface.DrawEllipse(5, 5, 45, 25, &red);
    surface.FillRect(-10, 20, 10, 40, &redBrush);
    // Bitmap copies hand the hook the source pixel, red in bits 16-23.
    SwappingHook pixelHook(kRedPixel, CGPDrawerCanvas::SwapRedBlue(kGreenColor));
    RefPtr<CLQImageData> redPicture = RefPtr<CLQImageData>::Adopt(new CLQImageData(6, 4, kRedPixel));
    drawer->SetPixelHook(&pixelHook);
    surface.DrawBitmap1(redPicture.Get(), 30, 0, false);
    surface.DrawBitmap2(redPicture.Get(), 36, 26, 12, 12, false);
    EXPECT_FALSE(hook.outside);
    // The 6 x 4 copy fits whole. Of the 12 x 12 one at (36,26) only 40 - 36 = 4 columns and 30 -
    // 26 = 4 rows are visible, so the hook is called once for each visible pixel, 40 times in all.
    EXPECT_EQ(pixelHook.calls, 6 * 4 + 4 * 4);
    // Every pixel drawn is green; some were drawn more than once.
    int green = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const uint32_t color = drawer.Color(x, y);
            // White is untouched background. A red pixel here would have been stored without
            // passing a hook.
            ASSERT_TRUE(color == kWhite || color == kGreenColor) << x << "," << y;
            green += color == kGreenColor;
        }
    }
    EXPECT_GT(green, 150);
    // A green pixel needs at least one hook call, and pixels drawn more than once add calls but no
    // green, so the calls are an upper limit.
    EXPECT_LE(green, hook.calls + pixelHook.calls);
    // Without the hook red stays red.
    drawer->SetPixelHook(nullptr);
    surface.SetPixel(0, 0, kRedColor);
    EXPECT_EQ(drawer.Color(0, 0), kRedColor);
}

TEST(CGPSurfaceDrawerTest, DrawBitmap1CopiesTheVisiblePartUnchanged)
{
    RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(MakePositionBitmap(8, 6));
    // At x -8 the 8 wide picture ends exactly at the left edge, so nothing is visible. In the far
    // case x plus the width would overflow an int.
    const struct
    {
        const char* name;
        int x;
        int y;
    } kCases[] = {{"inside", 2, 1},
                  {"left and above", -3, -2},
                  {"right and below", 7, 5},
                  {"gone", -8, 0},
                  {"far", INT32_MAX, INT32_MAX}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestDrawer drawer(10, 8, 0);
        drawer.Surface().DrawBitmap1(picture.Get(), c.x, c.y, true);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 10; ++x) {
                const int64_t column = int64_t{x} - c.x;
                const int64_t row = int64_t{y} - c.y;
                const bool covered = column >= 0 && row >= 0 && column < 8 && row < 6;
                // Each pixel of the picture names its own place, row in bits 8-15 and column in
                // bits 0-7. With the picture at (-3,-2), the drawer's (0,0) must hold row 2,
                // column 3: 0xFF000203.
                const uint32_t expected = covered ? 0xFF000000 | static_cast<uint32_t>(row << 8 | column) : 0;
                ASSERT_EQ(drawer.Stored(x, y), expected) << x << "," << y;
            }
        }
    }
    TestDrawer drawer(4, 4, 0);
    // A missing bitmap is ignored by both copies.
    drawer.Surface().DrawBitmap1(nullptr, 0, 0, false);
    drawer.Surface().DrawBitmap2(nullptr, 0, 0, 4, 4, false);
    EXPECT_EQ(drawer.Changed(0), "");
}

TEST(CGPSurfaceDrawerTest, DrawBitmap2SqueezesTheWholeSourceIntoTheVisiblePart)
{
    RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(MakePositionBitmap(40, 40));
    TestDrawer drawer(30, 50, 0);
    // 40 x 40 at (-20, 5): the visible 20 columns take every second source column.
    drawer.Surface().DrawBitmap2(picture.Get(), -20, 5, 40, 40, false);
    for (int y = 5; y < 45; ++y) {
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(drawer.Stored(x, y), picture->SamplePixel(float(y - 5), float(2 * x))) << x << "," << y;
    }
    // The last visible pixel shows row 44 - 5 = 39 and column 19 * 2 = 38, so the source is used
    // up to its last row.
    EXPECT_EQ(drawer.Stored(19, 44), 0xFF000000u | 39 << 8 | 38);
    // Changed pixels are listed by coordinates, so this text would appear if the copy went on into
    // column 20.
    EXPECT_EQ(drawer.Changed(0).find("(20,"), std::string::npos);
    // A drawer as the source gives the same pixels.
    TestDrawer source(40, 40, 0);
    source.Surface().DrawBitmap1(picture.Get(), 0, 0, false);
    TestDrawer copy(30, 50, 0);
    copy.Surface().DrawBitmap2(source->GetBitmap(), -20, 5, 40, 40, false);
    EXPECT_EQ(copy.Pixels(), drawer.Pixels());
    // Empty and inverted destinations draw nothing.
    TestDrawer empty(8, 8, 0);
    empty.Surface().DrawBitmap2(picture.Get(), 0, 0, 0, 8, false);
    empty.Surface().DrawBitmap2(picture.Get(), 8, 8, -8, -8, false);
    // Here x plus the width doesn't fit in an int; the copy must still end up drawing nothing.
    empty.Surface().DrawBitmap2(picture.Get(), INT32_MAX, 0, INT32_MAX, 8, false);
    EXPECT_EQ(empty.Changed(0), "");
}

// Scaled copies sample a row at a time; every pixel must be what SamplePixel answers at
// the same running position, NoPixel neighbours and the last row and column included. Rows
// without NoPixel take a shorter path, and a row's mix is kept for the next when it can be.
TEST(CGPSurfaceDrawerTest, ScaledCopiesSampleAsSamplePixelDoes)
{
    const struct
    {
        const char* name;
        int holeEvery; // a NoPixel at about one pixel in this many; 0 for none
        int holeRows;  // only rows whose number this divides hold NoPixel
    } kPictures[] = {{"NoPixel anywhere", 7, 1}, {"no NoPixel", 0, 1}, {"NoPixel in every fifth row", 3, 5}};
    const struct
    {
        const char* name;
        int x, y, width, height;
    } kCases[] = {{"enlarged", 0, 0, 61, 47},
                  {"reduced", 3, 2, 11, 9},
                  {"uneven", -5, 4, 37, 13},
                  {"one pixel", 7, 7, 1, 1}};
    for (const auto& kind : kPictures) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            RefPtr<CLQImageData> picture = RefPtr<CLQImageData>::Adopt(new CLQImageData(23, 17, 0));
            // A fixed seed gives the same picture on each run, so a failing pixel can be looked at
            // again. The unsigned product wraps, which is well defined.
            uint32_t seed = 12345;
            for (int row = 0; row < 17; ++row) {
                for (int column = 0; column < 23; ++column) {
                    seed = seed * 1103515245 + 12345;
                    const bool hole =
                        kind.holeEvery != 0 && row % kind.holeRows == 0 && seed % kind.holeEvery == 0;
                    picture->SetPixelValue(row, column, hole ? NoPixel : seed);
                }
            }
            TestDrawer drawer(64, 50, 0);
            drawer.Surface().DrawBitmap2(picture.Get(), c.x, c.y, c.width, c.height, false);
            // The source is spread over the visible part of the destination, not over its full
            // size, so the steps are worked out after cutting. The uneven case is 37 wide at x -5:
            // columns 0 to 31 remain and a step is 23 / 32 = 0.71875 source columns.
            const int left = std::max(c.x, 0);
            const int top = std::max(c.y, 0);
            const int right = std::min(c.x + c.width, 64);
            const int bottom = std::min(c.y + c.height, 50);
            const float stepX = 23.0f / static_cast<float>(right - left);
            const float stepY = 17.0f / static_cast<float>(bottom - top);
            // The position is built by repeated adding, as the drawer does it. Multiplying the
            // step by the index could round differently and pick another sample, and the
            // comparison is for exact equality.
            float sourceRow = 0.0f;
            for (int y = top; y < bottom; ++y, sourceRow += stepY) {
                // Each row starts again at source column 0, so rounding builds up within a row but
                // isn't carried to the next.
                float sourceColumn = 0.0f;
                for (int x = left; x < right; ++x, sourceColumn += stepX)
                    ASSERT_EQ(drawer.Stored(x, y), picture->SamplePixel(sourceRow, sourceColumn))
                        << x << "," << y;
            }
        }
    }
}

TEST(CGPSurfaceDrawerTest, ADrawerDrawsOntoAnother)
{
    TestDrawer source(5, 5, 0);
    source.Surface().SetPixel(1, 2, 0xFF332211);
    TestDrawer target(6, 6, 0);
    // SetPixel exchanged red and blue on the way in, the copy moves the stored value as it is, and
    // Color exchanges them back, so the colour comes out as given. The offset of 1 takes (1,2) to
    // (2,3).
    target.Surface().DrawBitmap1(source->GetBitmap(), 1, 1, false);
    EXPECT_EQ(target.Color(2, 3), 0xFF332211u);
}

// The background painter fills through FillRect when the surface has no conveniences; the
// border painter fills a region, which this surface does not draw.
TEST(CGPSurfaceDrawerTest, PaintersTakeTheirPathsWithoutConveniences)
{
    TestDrawer drawer(20, 10, 0);
    CLQBackgroundPainterDefault background;
    const CGPRect rect(2, 1, 12, 6);
    // Without a context the painter falls back to its own white, and the fill leaves out the right
    // and bottom edges of the rect.
    background.Draw(&drawer.Surface(), &rect, nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(drawer.Color(x, y), (x >= 2 && x < 12 && y >= 1 && y < 6) ? kWhite : 0u)
                << x << "," << y;

    // The border painter fills its frame as a region: edges of 1, 2, 3 and 1 pixels, in
    // the default brush's black.
    TestDrawer framed(20, 10, kWhite);
    CLQBorderPainterDefault border;
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    // The edge is given as left, top, right, bottom.
    bag->SetEdge("edge", CGPEdge(1, 2, 3, 1));
    // The painter reads its edge from the bag in the context's last field. The context gets a
    // plain pointer, so the bag must live until Draw returns.
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    border.Draw(&framed.Surface(), &rect, &context);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inRect = x >= 2 && x < 12 && y >= 1 && y < 6;
            // The rect 2,1 to 12,6 less the edges: 2 + 1 = 3 and 12 - 3 = 9 across, 1 + 2 = 3 and
            // 6 - 1 = 5 down. What lies inside keeps the white it had before.
            const bool inside = x >= 3 && x < 9 && y >= 3 && y < 5;
            ASSERT_EQ(framed.Color(x, y), inRect && !inside ? kBlack : kWhite) << x << "," << y;
        }
    }
}

// A region fill covers each of its rectangles, cut to the buffer, and nothing between
// them; a two-colour brush runs across the region's bounds as across one rectangle.
TEST(CGPSurfaceDrawerTest, RegionFillsCoverTheirRectanglesCutToTheBuffer)
{
    CGPRectList region;
    region.AddRect(CGPRect(1, 1, 3, 2));
    region.AddRect(CGPRect(5, 0, 8, 1));
    region.AddRect(CGPRect(6, 3, 4, 5));  // corners in the other order
    region.AddRect(CGPRect(-5, 4, 2, 9)); // past the left and bottom edges
    TestDrawer drawer(8, 6, 0);
    const CGPBrush brush(kWhite);
    drawer.Surface().FillRegion(&region, &brush);
    // Pixels are listed row by row, not in the order the rectangles were added, so the second
    // rectangle comes first. The third is put in order as 4,3 to 6,5, and the fourth is cut to
    // columns 0 and 1 of rows 4 and 5.
    EXPECT_EQ(drawer.Changed(0), "(5,0)(6,0)(7,0)(1,1)(2,1)(4,3)(5,3)(0,4)(1,4)(4,4)(5,4)(0,5)(1,5)");

    // Two bands of a region 9 pixels wide take the left and right ends of one gradient.
    CGPRectList bands;
    bands.AddRect(CGPRect(0, 0, 2, 1));
    bands.AddRect(CGPRect(7, 0, 9, 1));
    TestDrawer gradient(9, 1, 0);
    const CGPBrush across = TwoColourBrush(kBlack, kWhite, 0);
    gradient.Surface().FillRegion(&bands, &across);
    TestDrawer rectangle(9, 1, 0);
    rectangle.Surface().FillRect(0, 0, 9, 1, &across);
    // Only the columns inside the bands are compared: each must have the colour it gets when the
    // full width of 9 is filled. A gradient started afresh for each band would already reach white
    // at x 1.
    for (int x : {0, 1, 7, 8})
        EXPECT_EQ(gradient.Color(x, 0), rectangle.Color(x, 0)) << x;
    EXPECT_EQ(gradient.Color(0, 0), kBlack);
    EXPECT_EQ(gradient.Color(8, 0), kWhite);
    EXPECT_EQ(gradient.Color(4, 0), 0u) << "between the bands";

    // Without a brush the selected one fills; a null or empty region fills nothing.
    TestDrawer selected(8, 6, 0);
    const CGPBrush red(kRedColor);
    selected.Surface().SelectBrush(&red);
    selected.Surface().FillRegion(&region, nullptr);
    // (1,1) belongs to the region's first rectangle, so red there shows that the selected brush
    // was taken.
    EXPECT_EQ(selected.Color(1, 1), kRedColor);
    selected.Surface().RevertBrush();
    TestDrawer untouched(8, 6, 0);
    const CGPRectList empty;
    untouched.Surface().FillRegion(nullptr, &brush);
    untouched.Surface().FillRegion(&empty, &brush);
    EXPECT_EQ(untouched.Changed(0), "");
}

} // namespace
