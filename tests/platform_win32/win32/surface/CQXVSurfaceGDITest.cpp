/*
 * Draws with CQXVSurfaceGDI on a white 40 x 30 memory surface and compares the pixels with literal
 * pictures, single values or the same work done by GDI itself. The main fixture captures the
 * device context's state and counts GDI objects, and its TearDown checks that both came back as
 * they were, so nearly every drawing test is a leak test as well. Pixel calls get a harsher check:
 * PixelTwinTest keeps a second device context with the same pixels, clip, draw mode and origin,
 * runs GDI's own calls there and compares whole buffers. Colours passed in have red in bits 0-7
 * and the buffer has it in bits 16-23, so kRed is read back as 0xFF0000.
 */
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "GP/IGPBrushDrawing.h"
#include "common/graphics/CGPRectList.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "gui/painting/painters/CLQDropShadow.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/painting/support/PathSegments.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "platform_win32/win32/support/GdiMemorySurface.h"
#include "platform_win32/win32/support/GdiTestDC.h"
#include "platform_win32/win32/support/SurfaceSweep.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kBlack = 0xFF000000; // colours: red in bits 0-7
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Builds a pen whose style argument is fixed at 1, so the tests vary only width, colour and end
// cap.
CGPPen Pen(uint16_t width, uint32_t color, uint8_t endCap = 0)
{
    CGPPen pen;
    pen.Set(1, width, color, endCap);
    return pen;
}

class CQXVSurfaceGDITest : public testing::Test
{
protected:
    void SetUp() override
    {
        // White with an alpha byte of 0. A pixel that later shows alpha 0xFF was written by a
        // layer and not by plain GDI drawing.
        surface.Fill(0x00FFFFFF);
        before = CaptureDCState(surface.GetDC());
    }
    void TearDown() override
    {
        ExpectSameDCState(before, CaptureDCState(surface.GetDC()));
        // Nothing but the bitmap draws' kept source section outlives a draw.
        EXPECT_EQ(leaks.Leaked(), gdi().GetDrawer()->KeptObjects());
    }

    CQXVSurfaceGDI& gdi() { return surface.BackEnd(); }
    // Drops the alpha byte, which differs with the way a pixel was written: plain GDI leaves 0
    // there and a blended layer leaves 0xFF.
    uint32_t Rgb(int x, int y) { return surface.Pixel(x, y) & 0x00FFFFFF; }

    // Declared before the leak counter, so the surface's own objects exist before counting starts
    // and do not appear as leaks.
    GdiMemorySurface surface{40, 30};
    GdiLeakCheck leaks;
    DCState before{};
};

TEST_F(CQXVSurfaceGDITest, DrawRectWithAThinPenOutlinesTheRectangleExactly)
{
    CGPPen pen = Pen(1, kBlack);
    gdi().DrawRect(0, 0, 10, 10, &pen);
    // The picture is one pixel wider and taller than the rectangle, so a line spilling over the
    // exclusive right or bottom edge would show in the last column or row.
    EXPECT_EQ(surface.Picture({0, 0, 11, 11}, {{0xFFFFFF, '.'}, {0, '#'}}), "##########./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "#........#./"
                                                                            "##########./"
                                                                            ".........../");
}

// A width-3 pen draws on (1, 1, 8, 8); the first line starts one pixel early so that
// its flat cap still closes the corner.
TEST_F(CQXVSurfaceGDITest, DrawRectWithAWidePenShrinksTheRectangle)
{
    // The lines run along 1 and 8 and are three pixels wide, so they cover 0 to 2 and 7 to 9. That
    // fills exactly the band inside (0, 0)-(10, 10) and leaves (4, 4) white.
    CGPPen pen = Pen(3, kBlack, 2);
    gdi().DrawRect(0, 0, 10, 10, &pen);
    EXPECT_EQ(Rgb(0, 1), 0u) << "the first line from x = 0";
    EXPECT_EQ(Rgb(1, 1), 0u);
    EXPECT_EQ(Rgb(8, 5), 0u);
    EXPECT_EQ(Rgb(4, 4), 0xFFFFFFu) << "inside the band";
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(0, 0, 10, 10));
}

TEST_F(CQXVSurfaceGDITest, APenOfAlphaZeroIsSkippedOnlyWhileColourAlphaIsInForce)
{
    CGPPen clear = Pen(1, 0x00000000);
    // Passing 0 puts colour alpha in force, so a pen of alpha 0 has nothing to draw. Outside the
    // bracket the alpha byte is ignored and the same pen draws solid black.
    gdi().BeginForbidColorAlpha(0);
    gdi().DrawLine(1, 5, 30, 5, &clear);
    gdi().DrawRect(2, 2, 20, 20, &clear);
    gdi().EndForbidColorAlpha();
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect()) << "no pixel changed";
    gdi().DrawLine(1, 5, 30, 5, &clear);
    EXPECT_EQ(Rgb(10, 5), 0u) << "drawn opaque outside the bracket";
}

TEST_F(CQXVSurfaceGDITest, ATranslucentPenIsBlendedThroughALayer)
{
    CGPPen half = Pen(1, 0x80000000);
    gdi().BeginForbidColorAlpha(0);
    // The line starts and ends at y = 5, so its own bounds have no height, and a layer cut to them
    // would be empty.
    gdi().DrawLine(1, 5, 30, 5, &half);
    gdi().EndForbidColorAlpha();
    // Read with the alpha byte on purpose: 0xFF shows that the pixel came through a layer, where
    // direct GDI drawing would have left 0. Half black over white gives 0x7E after rounding.
    EXPECT_EQ(surface.Pixel(10, 5), 0xFF7E7E7Eu) << "a horizontal line still gets its layer";
    EXPECT_EQ(Rgb(10, 6), 0xFFFFFFu);
}

TEST_F(CQXVSurfaceGDITest, DrawShapeShowsOnlyTheInnerHalfOfAWidePen)
{
    CGPShapeEllipse ellipse(CGPRect(5, 5, 35, 25));
    // Centred on the outline, a pen of width 6 reaches three pixels to each side, and the outer
    // three must be clipped away.
    CGPPen pen = Pen(6, kBlack);
    gdi().DrawShape(&ellipse, &pen);
    // GDI's own region for the same bounds serves as the reference, so the test does not depend on
    // its own idea of how an ellipse is rounded to pixels.
    GdiRegion area(CountMade(::CreateEllipticRgn(5, 5, 35, 25)));
    int inside = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            bool drawn = Rgb(x, y) == 0;
            if (drawn && !::PtInRegion(area.Get(), x, y))
                ADD_FAILURE() << "drawn outside the shape at " << x << "," << y;
            inside += drawn;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(Rgb(20, 15), 0xFFFFFFu) << "the middle stays";
    // The ellipse begins at x = 5 in its middle row, so x = 6 lies within the three inner pixels
    // of the pen.
    EXPECT_EQ(Rgb(6, 15), 0u) << "the band along the edge";
    // The clip that cuts the pen to the shape must be ended again before DrawShape returns.
    EXPECT_FALSE(gdi().HasClip());
}

TEST_F(CQXVSurfaceGDITest, KindOneBrushesFillWithAColourOrAHatch)
{
    CGPBrush solid(kRed);
    gdi().FillRect(2, 2, 6, 6, &solid);
    EXPECT_EQ(Rgb(2, 2), 0xFF0000u);
    EXPECT_EQ(Rgb(5, 5), 0xFF0000u);
    EXPECT_EQ(Rgb(6, 6), 0xFFFFFFu);

    CGPBrush hatch(kBlue);
    // A parameter of 3 turns the solid brush into a diagonal hatch, with the first colour for the
    // lines and the second for the gaps.
    hatch.SetParam(3);
    hatch.SetColor2(kGreen);
    ::SetBkMode(surface.GetDC(), TRANSPARENT);
    // The background mode was just made transparent, so the fill has to set its own colour and
    // mode to paint the gaps and then put both back. With the mode left transparent the gaps would
    // stay white and fail the colour check in the loop.
    COLORREF background = ::GetBkColor(surface.GetDC());
    gdi().FillRect(8, 8, 24, 24, &hatch);
    EXPECT_EQ(::GetBkColor(surface.GetDC()), background);
    EXPECT_EQ(::GetBkMode(surface.GetDC()), TRANSPARENT);
    ::SetBkMode(surface.GetDC(), OPAQUE);
    std::set<int> diagonals;
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) {
            uint32_t rgb = Rgb(x, y);
            ASSERT_TRUE(rgb == 0x0000FFu || rgb == 0x00FF00u) << x << "," << y;
            // Along a diagonal running down to the right x - y is constant, and taken modulo 8 it
            // names the line. The added 8 handles negative differences: (8, 15) gives -7, which
            // becomes 1. One distinct value means lines exactly 8 pixels apart.
            if (rgb == 0x0000FFu)
                diagonals.insert(((x - y) % 8 + 8) % 8);
        }
    }
    EXPECT_EQ(diagonals.size(), 1u) << "one forward diagonal every 8 pixels";
}

TEST_F(CQXVSurfaceGDITest, GradientsRunAcrossOrDown)
{
    CGPBrush gradient;
    gradient.SetKind(2);
    gradient.SetGradientColor(kBlack);
    gradient.SetColor2(kWhite);
    // Parameter 0 runs from the gradient colour at the left to the second colour at the right.
    // Over 32 pixels column 1 is near 8 and column 30 near 239, which leaves room around the
    // limits 0x10 and 0xE0.
    gradient.SetGradientParam(0);
    gdi().FillRect(0, 0, 32, 8, &gradient);
    EXPECT_LT(Rgb(1, 4) & 0xFF, 0x10u);
    EXPECT_GT(Rgb(30, 4) & 0xFF, 0xE0u);
    EXPECT_EQ(Rgb(16, 0), Rgb(16, 7)) << "left to right: columns are even";
    EXPECT_LT(Rgb(10, 4) & 0xFF, Rgb(20, 4) & 0xFF);

    // Parameter 1 turns the same brush downward, so the rows now differ and a single row is even.
    gradient.SetGradientParam(1);
    gdi().FillRect(0, 10, 8, 30, &gradient);
    EXPECT_LT(Rgb(4, 11) & 0xFF, Rgb(4, 28) & 0xFF) << "top to bottom";
    EXPECT_EQ(Rgb(0, 20), Rgb(7, 20));
}

// A grid of 2 x 3 distinct sub-brushes over 10 x 7: columns 4, 3, 3, rows 4, 3.
TEST_F(CQXVSurfaceGDITest, GridBrushesFillEachCellWithItsSubBrush)
{
    // The count word packs the rows into its low bits and the columns above them: 2 rows and 3
    // columns use 6 brushes, taken row by row. The left-over pixel of 10 / 3 goes to the first
    // column and that of 7 / 2 to the first row.
    auto* grid = new CGPBrushGrid{new CGPBrush[6], 6, 2 | 3 << CGPBrushGrid::kColumnsShift, 0};
    // The colours differ just in their red value, 1 to 6, which the buffer shows as 0x010000 to
    // 0x060000.
    const uint32_t colors[] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006};
    for (int i = 0; i < 6; ++i)
        grid->brushes[i].SetColor(colors[i]);
    CGPBrush brush;
    brush.SetGrid(grid);
    gdi().FillRect(0, 0, 10, 7, &brush);
    EXPECT_EQ(surface.Picture({0, 0, 11, 8}, {{0xFFFFFF, '.'},
                                              {0x010000, 'a'},
                                              {0x020000, 'b'},
                                              {0x030000, 'c'},
                                              {0x040000, 'd'},
                                              {0x050000, 'e'},
                                              {0x060000, 'f'}}),
              "aaaabbbccc./"
              "aaaabbbccc./"
              "aaaabbbccc./"
              "aaaabbbccc./"
              "ddddeeefff./"
              "ddddeeefff./"
              "ddddeeefff./"
              ".........../");

    surface.Fill(0x00FFFFFF);
    // The brush refers to this same grid, so clearing its row count takes effect on the next fill.
    // With no rows there is no cell height to work out, and the fill must stop before dividing by
    // it.
    grid->countWord &= ~CGPBrushGrid::kRowsMask;
    gdi().FillRect(0, 0, 10, 7, &brush);
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect()) << "0 rows fill nothing";
}

TEST_F(CQXVSurfaceGDITest, GridCellsAreCutToTheFiguresRegion)
{
    // One cell covering the figure's whole bounds. Its rectangle takes in the corner (0, 0), so
    // that pixel stays white only if the ellipse's region cuts the cell.
    auto* grid = new CGPBrushGrid{new CGPBrush[1], 1, 1 | 1 << CGPBrushGrid::kColumnsShift, 0};
    grid->brushes[0].SetColor(kRed);
    CGPBrush brush;
    brush.SetGrid(grid);
    gdi().FillEllipse(0, 0, 20, 20, &brush);
    EXPECT_EQ(Rgb(10, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(0, 0), 0xFFFFFFu);
}

TEST_F(CQXVSurfaceGDITest, InsetListBrushesFillTheShrunkRectangle)
{
    // The four insets are left, top, right and bottom: (10 + 1, 10 + 2, 30 - 3, 25 - 4) gives (11,
    // 12, 27, 21).
    auto* list = new CGPBrushInsetList{new CGPBrushInsetNode{1, 2, 3, 4, CGPBrush(kRed), nullptr}, 0};
    CGPBrush brush;
    brush.SetInsetList(list);
    gdi().FillRect(10, 10, 30, 25, &brush);
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(11, 12, 27, 21));
}

// A drawing attached to a brush: counted, it records what it is asked to paint and
// fills its whole rectangle in green through the surface it is given.
class RecordingDrawing final : public CLQRefCountImpl<RecordingDrawing, CLQObjectImpl<IGPBrushDrawing>>
{
public:
    uint8_t GetFlag() override { return 0; }
    void SetFlag(uint8_t) override {}
    void GetSize(IGPSurface*, int*, int*) override {}
    void DrawAt(IGPSurface*, int, int) override {}
    void DrawInRect(IGPSurface* surface, const CGPRect* rect) override
    {
        // Recorded before painting, so a test can tell which surface and rectangle the back end
        // passed even where the green is clipped off.
        calls.push_back({surface, *rect});
        CGPBrush green(kGreen);
        surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &green);
    }

    struct Call
    {
        IGPSurface* surface;
        CGPRect rect;
    };
    std::vector<Call> calls;

private:
    // The counting base works on m_count, which is private here.
    friend CLQRefCountImpl<RecordingDrawing, CLQObjectImpl<IGPBrushDrawing>>;

    // Starts at 1, the reference of whoever creates the object.
    CLQRefCount m_count{1};
};

TEST_F(CQXVSurfaceGDITest, AnAttachedDrawingPaintsTheFigureClippedToIt)
{
    // The test holds a reference of its own, so the drawing and its recorded calls outlive the
    // brushes it is attached to.
    RefPtr<RecordingDrawing> held = MakeRef<RecordingDrawing>();
    RecordingDrawing& drawing = *held;
    CGPBrush brush(kRed);
    brush.SetAttached(&drawing);
    gdi().FillEllipse(0, 0, 20, 20, &brush);
    ASSERT_EQ(drawing.calls.size(), 1u);
    EXPECT_EQ(drawing.calls[0].surface, &gdi());
    // The drawing is given the ellipse's full bounds; cutting it to the ellipse is left to a clip
    // that the back end sets around the call and ends afterwards.
    EXPECT_EQ(drawing.calls[0].rect, CGPRect(0, 0, 20, 20));
    EXPECT_EQ(Rgb(10, 10), 0x00FF00u) << "after the brush's own fill";
    EXPECT_EQ(Rgb(0, 0), 0xFFFFFFu) << "clipped to the ellipse";
    EXPECT_FALSE(gdi().HasClip());

    CGPBrush objectOnly;
    // Kind 5 has no fill of its own and relies on the attached drawing, which is therefore called
    // a second time.
    objectOnly.SetKind(5);
    objectOnly.SetAttached(&drawing);
    gdi().FillRect(25, 0, 30, 5, &objectOnly);
    EXPECT_EQ(drawing.calls.size(), 2u);
}

TEST_F(CQXVSurfaceGDITest, BrushesWithoutTheirDataFillNothing)
{
    CGPBrush grid;
    grid.SetKind(3);
    CGPBrush list;
    list.SetKind(4);
    CGPBrush object;
    object.SetKind(5);
    // Kinds 3, 4 and 5 get their content from a grid, an inset list or an attached drawing. None
    // of these was set, so the back end has to test for that before following the pointer.
    for (const CGPBrush* brush : {&grid, &list, &object})
        gdi().FillRect(0, 0, 40, 30, brush);
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect());

    CGPBrush unset;
    unset.SetKind(0);
    gdi().FillRect(0, 0, 4, 4, &unset);
    EXPECT_EQ(Rgb(1, 1), 0u) << "kind 0: as kind 1, its default opaque black";
}

TEST_F(CQXVSurfaceGDITest, TheCurrentPenAndBrushAreUsedWhenNoneIsGiven)
{
    CGPPen pen = Pen(1, kRed);
    CGPBrush brush(kBlue);
    gdi().FillRect(0, 0, 4, 4, nullptr);
    EXPECT_EQ(Rgb(1, 1), 0u) << "no current brush: opaque black";
    // Selecting has two effects: the GDI pen goes into the device context at once, and later calls
    // with a null pen or brush fall back to the selected ones.
    gdi().SelectPen(&pen);
    gdi().SelectBrush(&brush);
    EXPECT_NE(::GetCurrentObject(surface.GetDC(), OBJ_PEN), before.pen);
    gdi().FillRect(10, 10, 14, 14, nullptr);
    gdi().DrawLine(20, 20, 30, 20, nullptr);
    const CGPPoint one[] = {{35, 25}};
    // One point makes no edge to draw, but it still has to set a single pixel in the pen's colour.
    gdi().DrawPolygon(one, 1, nullptr);
    gdi().RevertBrush();
    gdi().RevertPen();
    // One call more than was selected. It must neither fail nor disturb the device context, which
    // TearDown compares.
    gdi().RevertPen();
    EXPECT_EQ(Rgb(11, 11), 0x0000FFu);
    EXPECT_EQ(Rgb(25, 20), 0xFF0000u);
    EXPECT_EQ(Rgb(35, 25), 0xFF0000u) << "a single point takes the current pen's colour";
    EXPECT_EQ(gdi().GetCurrentPen(), nullptr);
}

TEST_F(CQXVSurfaceGDITest, LinesFromTheCurrentPoint)
{
    // The following calls share the current point: each draws from where the one before ended and
    // leaves its own last point behind.
    gdi().MoveTo(2, 2);
    gdi().LineTo(12, 2);
    const CGPPoint points[] = {{12, 12}, {2, 12}};
    gdi().PolylineTo(points, 2);
    EXPECT_EQ(Rgb(7, 2), 0u);
    EXPECT_EQ(Rgb(12, 7), 0u);
    EXPECT_EQ(Rgb(7, 12), 0u);
    // Closes the left side from (2, 12) up to (2, 3). Had the polyline left the current point at
    // (12, 2), this line would pass far from (2, 8).
    gdi().LineTo(2, 3);
    EXPECT_EQ(Rgb(2, 8), 0u) << "continues from the polyline's last point";
    // The arc belongs to the ellipse in (20, 0)-(40, 20) and ends where the ray toward (20, 10)
    // meets it, at its leftmost point.
    gdi().ArcTo(20, 0, 40, 20, 40, 10, 20, 10);
    const CGPPoint after[] = {{39, 29}};
    // A single point is too few for a curve, and a straight line is expected in its place. From
    // (20, 10) toward (39, 29) it falls one pixel per column and so passes (30, 20).
    gdi().BezierTo(after, 1);
    EXPECT_EQ(Rgb(30, 20), 0u) << "from the arc's end on the ellipse (20, 10) toward (39, 29)";
}

TEST_F(CQXVSurfaceGDITest, ClipsToShapesAndPaths)
{
    CGPShapeEllipse ellipse(CGPRect(0, 0, 20, 20));
    GPClipToken* shapeClip = gdi().BeginClipShape(&ellipse, true);
    ASSERT_NE(shapeClip, nullptr);
    CGPPath path;
    // Adds one rectangle, given by two opposite corners, covering the surface from x = 10 on.
    // Together with the ellipse it leaves the ellipse's right half: (15, 10) is in both, (5, 10)
    // in the ellipse alone and (25, 10) in the path alone.
    CGPPathTestAccess::Add(path, CGPPath::kRectangle, {{10, 0}, {40, 30}});
    GPClipToken* pathClip = gdi().BeginClipPath(&path, true);
    ASSERT_NE(pathClip, nullptr);
    CGPBrush red(kRed);
    gdi().FillRect(0, 0, 40, 30, &red);
    gdi().EndClip(pathClip);
    gdi().EndClip(shapeClip);
    EXPECT_FALSE(gdi().HasClip());
    EXPECT_EQ(Rgb(15, 10), 0xFF0000u);
    EXPECT_EQ(Rgb(5, 10), 0xFFFFFFu) << "outside the path";
    EXPECT_EQ(Rgb(25, 10), 0xFFFFFFu) << "outside the ellipse";
    EXPECT_EQ(gdi().BeginClipShape(nullptr, true), nullptr);
    CGPPath empty;
    // An empty path gives no token, just as a null shape does, so there is nothing for the caller
    // to end.
    EXPECT_EQ(gdi().BeginClipPath(&empty, true), nullptr);
}

TEST_F(CQXVSurfaceGDITest, DrawModeOneMakesASecondLineRestoreThePixels)
{
    CGPBrush red(kRed);
    // The red covers half of the surface's width, so the line at y = 10 crosses two different
    // colours and both have to come back.
    gdi().FillRect(0, 0, 20, 20, &red);
    std::vector<uint32_t> original;
    for (int x = 0; x < 40; ++x)
        original.push_back(surface.Pixel(x, 10));
    CGPPen pen = Pen(1, kBlack);
    // Mode 1 writes not (pen xor pixel). With a black pen that inverts the pixel, and inverting
    // twice restores it. The call returns the raster operation it replaced, so the caller can give
    // it back.
    int previous = gdi().SetDrawMode(1);
    EXPECT_EQ(previous, R2_COPYPEN);
    gdi().DrawLine(0, 10, 30, 10, &pen);
    EXPECT_NE(surface.Pixel(5, 10), original[5]);
    gdi().DrawLine(0, 10, 30, 10, &pen);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(surface.Pixel(x, 10) & 0xFFFFFF, original[x] & 0xFFFFFF) << x;
    EXPECT_EQ(gdi().SetDrawMode(previous), 0);
    EXPECT_EQ(::GetROP2(surface.GetDC()), R2_COPYPEN) << "giving the mode back ends it";
    // A mode that is not known gives 0 and leaves the raster operation alone.
    EXPECT_EQ(gdi().SetDrawMode(7), 0);
    EXPECT_EQ(::GetROP2(surface.GetDC()), R2_COPYPEN);
}

TEST_F(CQXVSurfaceGDITest, PixelsAreSetAndReadStraightAway)
{
    gdi().SetPixel(3, 4, 0x80123456);
    // The colour has blue 0x12, green 0x34 and red 0x56, and the buffer keeps red on top:
    // 0x563412. Reading it back gives the caller's order again, without the alpha byte.
    EXPECT_EQ(Rgb(3, 4), 0x563412u);
    EXPECT_EQ(gdi().GetPixel(3, 4), 0x123456u);
}

// Points inside the buffer, on its edges, just outside it and far away.
const CGPPoint kPixelPoints[] = {{0, 0},  {39, 29}, {3, 4},  {12, 12}, {25, 7},      {7, 22},       {9, 9},
                                 {-1, 5}, {40, 5},  {5, -1}, {5, 30},  {-100000, 3}, {INT32_MAX, 0}};

// A memory DC holding the same pixels as the surface, on which GDI's own pixel calls run
// beside the back end's.
class PixelTwinTest : public CQXVSurfaceGDITest
{
protected:
    void SetUp() override
    {
        CQXVSurfaceGDITest::SetUp();
        // A fixed seed, so a failure shows the same pixels in the next run.
        std::mt19937 random(41);
        uint32_t* pixels = gdi().GetDrawer()->GetPixels();
        for (int i = 0; i < 40 * 30; ++i)
            pixels[i] = static_cast<uint32_t>(random());
        ::GdiFlush();
        // Both buffers must start out alike, since the tests compare them whole. The copy follows
        // a flush because it reads the memory directly.
        std::copy(pixels, pixels + 40 * 30, twinDC->GetPixels());
        box.AddRect(CGPRect(5, 3, 30, 20));
        twoBoxes.AddRect(CGPRect(0, 0, 10, 10));
        twoBoxes.AddRect(CGPRect(20, 5, 40, 25));
    }
    void TearDown() override
    {
        // The twin's objects have to be gone before the base class counts what is left, or they
        // would be reported as leaks.
        twinDC.reset();
        CQXVSurfaceGDITest::TearDown();
    }
    // Reads, writes and reads again every point on both; what is read must agree.
    void ReadAndWriteEveryPoint(uint32_t seed)
    {
        std::mt19937 random(seed);
        for (const CGPPoint& p : kPixelPoints) {
            SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
            // Compared before anything is written, so this point's old pixel is read too. The
            // points off the buffer or outside the clip check that the back end gives the same
            // answer as GDI there.
            EXPECT_EQ(gdi().GetPixel(p.x, p.y), ::GetPixel(twin.Get(), p.x, p.y));
            // The alpha byte is random as well, which checks that it is dropped in the same way on
            // both sides.
            auto color = static_cast<uint32_t>(random());
            gdi().SetPixel(p.x, p.y, color);
            ::SetPixelV(twin.Get(), p.x, p.y, ToColorRef(color));
            EXPECT_EQ(gdi().GetPixel(p.x, p.y), ::GetPixel(twin.Get(), p.x, p.y));
        }
        ExpectSameBuffers();
    }
    // Every byte of every pixel, alpha included.
    void ExpectSameBuffers()
    {
        ::GdiFlush();
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                if (surface.Pixel(x, y) != twin.At(x, y) && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << surface.Pixel(x, y)
                                  << " instead of " << twin.At(x, y);
    }
    // The clip now selected on the back end's device context, selected on the twin's too.
    void CopyClipToTwin()
    {
        // GetClipRgn copies the clip into an existing region and returns 1 if there is one; any
        // other result selects null, which takes the twin's clip off. SelectClipRgn keeps a copy,
        // so the region may be deleted on return.
        GdiRegion clip(CountMade(::CreateRectRgn(0, 0, 0, 0)));
        ::SelectClipRgn(twin.Get(), ::GetClipRgn(surface.GetDC(), clip.Get()) == 1 ? clip.Get() : nullptr);
    }

    // The states pixel calls are checked in: each enters on the back end and the twin alike
    // and leaves again.
    struct State
    {
        // The name appears in the trace of a failure. Enter and leave work through the fixture's
        // clip and previousMode, so one state has to be left before the next is entered.
        const char* name;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    std::vector<State> States()
    {
        return {
            {"nothing in force", [] {}, [] {}},
            {"a rectangular clip", [this] { clip = gdi().BeginClipRegion(&box, true); },
             [this] { gdi().EndClip(clip); }},
            {"a clip of two rectangles", [this] { clip = gdi().BeginClipRegion(&twoBoxes, true); },
             [this] { gdi().EndClip(clip); }},
            {"an elliptic clip", [this] { clip = gdi().BeginClipShape(&ellipse, true); },
             [this] { gdi().EndClip(clip); }},
            {"draw mode 1",
             [this] {
                 previousMode = gdi().SetDrawMode(1);
                 ::SetROP2(twin.Get(), R2_NOTXORPEN);
             },
             [this] {
                 gdi().SetDrawMode(previousMode);
                 ::SetROP2(twin.Get(), R2_COPYPEN);
             }},
            {"a moved viewport origin",
             [this] {
                 // Set behind the back end's back: it counts from the next SetDC.
                 ::SetViewportOrgEx(surface.GetDC(), 3, 2, nullptr);
                 // Setting the same context again makes the back end take up the new origin. With
                 // (3, 2) the point (3, 4) lies at buffer pixel (6, 6). On leaving, the origin is
                 // reset first and the context set afterwards for the same reason.
                 gdi().SetDC(surface.GetDC());
                 ::SetViewportOrgEx(twin.Get(), 3, 2, nullptr);
             },
             [this] {
                 ::SetViewportOrgEx(surface.GetDC(), 0, 0, nullptr);
                 gdi().SetDC(surface.GetDC());
                 ::SetViewportOrgEx(twin.Get(), 0, 0, nullptr);
             }},
        };
    }

    // Held by pointer so that TearDown can delete it early. It precedes the reference bound to it,
    // which must not be used after that.
    std::unique_ptr<GdiTestDC> twinDC = std::make_unique<GdiTestDC>(40, 30, 0);
    GdiTestDC& twin = *twinDC;
    CGPRectList box;
    CGPRectList twoBoxes;
    CGPShapeEllipse ellipse{CGPRect(2, 2, 36, 27)};
    GPClipToken* clip = nullptr;
    int previousMode = 0;
};

// The drop shadow reads and writes single pixels; they must be what GDI's own GetPixel and
// SetPixelV give on the same pixels, whatever clip, draw mode or mapping is in force.
TEST_F(PixelTwinTest, PixelCallsAgreeWithGdisOwnInEveryState)
{
    uint32_t seed = 1;
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        state.enter();
        CopyClipToTwin();
        ReadAndWriteEveryPoint(seed++);
        state.leave();
        // Checked again after leaving, so a clip, mode or origin that the back end still
        // remembered would show up as a difference from the twin.
        CopyClipToTwin();
        ReadAndWriteEveryPoint(seed++);
    }
}

// GDI's own pixel calls on a device context, for a painter to draw through.
class GdiPixelSurface : public NullSurface
{
public:
    // Borrows the device context, which has to outlive the surface.
    explicit GdiPixelSurface(HDC dc) : m_dc(dc) {}
    uint32_t GetPixel(int x, int y) override { return ::GetPixel(m_dc, x, y); }
    void SetPixel(int x, int y, uint32_t color) override { ::SetPixelV(m_dc, x, y, ToColorRef(color)); }

private:
    HDC m_dc;
};

// The drop shadow on irregular pixels gives the same bytes through the back end, and
// through the front with its origin moved, as through GDI's own pixel calls, in every state
// the pixel calls are checked in, with shadows reaching past the buffer's edges.
TEST_F(PixelTwinTest, DropShadowsGiveWhatGdisOwnPixelCallsGive)
{
    GdiPixelSurface gdiOwn(twin.Get());
    struct Shadow
    {
        int depth;
        CGPRect rect;
    };
    // The second rectangle reaches past all four edges of the 40 x 30 buffer, so the painter also
    // reads and writes points that have no pixel.
    const Shadow kShadows[] = {
        {3, CGPRect(2, 1, 31, 24)}, {8, CGPRect(-5, -4, 43, 33)}, {5, CGPRect(1, 0, 38, 29)}};
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        for (const Shadow& s : kShadows) {
            SCOPED_TRACE(s.depth);
            for (bool front : {false, true}) {
                SCOPED_TRACE(front ? "through the front, its origin moved" : "on the back end");
                // Both sides have to be in the same state before either shadow is drawn. The
                // buffers are not reset between rounds: a round starts from the pixels the last
                // one left, which were just found equal.
                state.enter();
                CopyClipToTwin();
                const CLQDropShadow shadow(s.depth);
                if (front) {
                    surface.Front().PushOrigin(-3, 2);
                    // The rectangle is shifted by (3, -2) against the origin (-3, 2), so the
                    // shadow lands in the same place: left 2 + 3 - 3 = 2 and top 1 - 2 + 2 = 1.
                    shadow.Darken(surface.Front(), CGPRect(s.rect.left + 3, s.rect.top - 2, s.rect.right + 3,
                                                           s.rect.bottom - 2));
                    surface.Front().PopOrigin();
                } else {
                    shadow.Darken(gdi(), s.rect);
                }
                shadow.Darken(gdiOwn, s.rect);
                state.leave();
                CopyClipToTwin();
                ExpectSameBuffers();
            }
        }
    }
}

// Pixel calls between other drawing see what was drawn before them, and drawing after them
// covers what they wrote, with GDI batching or not.
TEST_F(CQXVSurfaceGDITest, PixelCallsSeeAndAreSeenByTheDrawingAroundThem)
{
    CGPBrush red(kRed);
    CGPBrush blue(kBlue);
    gdi().FillRect(0, 0, 10, 10, &red);
    // Read directly after a fill that GDI may still hold in its batch; the back end has to see it
    // all the same. The result has red in bits 0-7, as the colours passed in do.
    EXPECT_EQ(gdi().GetPixel(5, 5), 0x0000FFu);
    gdi().SetPixel(5, 5, kGreen);
    EXPECT_EQ(gdi().GetPixel(5, 5), 0x00FF00u);
    gdi().FillRect(4, 4, 7, 7, &blue);
    EXPECT_EQ(gdi().GetPixel(5, 5), 0xFF0000u);
    gdi().SetPixel(5, 5, kGreen);
    CGPPen pen = Pen(1, kBlack);
    // Passes just below (5, 5), so the black can be read at (5, 6) while the green pixel above it
    // must be unharmed.
    gdi().DrawLine(0, 6, 10, 6, &pen);
    EXPECT_EQ(gdi().GetPixel(5, 6), 0u);
    EXPECT_EQ(surface.Pixel(5, 5), 0x0000FF00u) << "green as GDI writes it, alpha 0";

    CGPRectList box;
    box.AddRect(CGPRect(10, 10, 20, 20));
    GPClipToken* clip = gdi().BeginClipRegion(&box, true);
    // The point is outside the clip, so the green from before has to survive; the next call writes
    // inside it and must get through.
    gdi().SetPixel(5, 5, kRed);
    gdi().SetPixel(15, 15, kRed);
    gdi().EndClip(clip);
    EXPECT_EQ(gdi().GetPixel(5, 5), 0x00FF00u) << "outside the clip nothing was written";
    EXPECT_EQ(gdi().GetPixel(15, 15), 0x0000FFu);
    gdi().SetPixel(5, 5, kRed);
    EXPECT_EQ(gdi().GetPixel(5, 5), 0x0000FFu) << "the clip ended";

    gdi().SetPixel(30, 20, 0xFF808080);
    int previous = gdi().SetDrawMode(1);
    // Black in mode 1 inverts the grey: not (0x00 xor 0x80) is 0x7F in each of the three colour
    // bytes.
    gdi().SetPixel(30, 20, kBlack);
    gdi().SetDrawMode(previous);
    gdi().SetPixel(31, 20, kBlack);
    EXPECT_EQ(gdi().GetPixel(30, 20), 0x7F7F7Fu) << "not (black xor grey)";
    EXPECT_EQ(gdi().GetPixel(31, 20), 0u) << "the mode given back";
}

// A buffer remade between pixel calls is the one they reach once the back end draws on it.
TEST(CQXVSurfaceGDIPixelTest, PixelCallsFollowTheBufferWhenItIsRemade)
{
    // Counts from outside the block, so the back end and its buffers are destroyed before the
    // count is read.
    GdiLeakCheck leaks;
    {
        WindowDouble window;
        CQXVSurfaceGDI gdi(&window);
        CQXVDrawerDC& drawer = *gdi.GetDrawer();
        ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 40, 30), nullptr));
        gdi.SetDC(drawer.GetDC());
        gdi.SetPixel(35, 25, kRed);
        EXPECT_EQ(gdi.GetPixel(35, 25), 0x0000FFu);
        ASSERT_TRUE(drawer.Resize(nullptr, CGPRect(0, 0, 20, 10), nullptr));
        // Has to be repeated after the resize, so that the back end draws on the new buffer and
        // drops what it held of the old one.
        gdi.SetDC(drawer.GetDC());
        // The point was valid in the 40 x 30 buffer, so a pixel call still using the old memory or
        // size would return the red written above.
        EXPECT_EQ(gdi.GetPixel(35, 25), CLR_INVALID) << "outside the new buffer";
        gdi.SetPixel(19, 9, kBlue);
        // Index 9 * 20 + 19 = 199 is the last pixel of the 20 x 10 buffer, found with the new row
        // length.
        EXPECT_EQ(drawer.GetPixels()[9 * 20 + 19], 0x000000FFu);
        GdiTestDC other(4, 4, 0x123456);
        gdi.SetDC(other.Get());
        EXPECT_EQ(gdi.GetPixel(1, 1), 0x563412u) << "another device context is read through GDI";
        gdi.SetPixel(2, 2, kGreen);
        ::GdiFlush();
        EXPECT_EQ(other.At(2, 2), 0x0000FF00u);
        // The drawer's buffer still exists while another context is set, and the write at (2, 2)
        // must not have gone there.
        EXPECT_EQ(drawer.GetPixels()[2 * 20 + 2], 0u);
    }
    EXPECT_EQ(leaks.Leaked(), 0);
}

TEST_F(CQXVSurfaceGDITest, EveryOperationLeavesTheDeviceContextAsItFoundIt)
{
    // Runs the whole sweep on the back end and then again through the front; TearDown does the
    // comparison of state and objects afterwards.
    SweepEveryOperation(gdi());
    EXPECT_FALSE(gdi().HasClip());
    EXPECT_EQ(gdi().GetDrawer()->GetTopLayer(), nullptr);
    SweepEveryOperation(surface.Front());
    // Shows that the sweep really made GDI objects, without which a leak count of zero would say
    // nothing.
    EXPECT_GT(leaks.Made(), 0);
}

TEST(CQXVSurfaceGDIBadStateTest, DrawingWithoutABufferDoesNothing)
{
    GdiLeakCheck leaks;
    {
        WindowDouble window;
        CQXVSurfaceGDI gdi(&window);
        // At 4 bytes a pixel this would take 40 GB, so the resize fails and the drawer is left
        // without a buffer. Each operation in the sweep then has to cope with that.
        EXPECT_FALSE(gdi.GetDrawer()->Resize(nullptr, CGPRect(0, 0, 100000, 100000), nullptr));
        gdi.SetDC(gdi.GetDrawer()->GetDC());
        SweepEveryOperation(gdi);
        GdiTestDC dc(4, 4, 0);
        CGPPen pen = Pen(3, kRed);
        gdi.SetDC(dc.Get());
        // Never reverted, so the pen is still selected when the block ends and it falls to the
        // back end to delete it.
        gdi.SelectPen(&pen);
        EXPECT_NE(::GetCurrentObject(dc.Get(), OBJ_PEN), ::GetStockObject(BLACK_PEN));
    }
    EXPECT_EQ(leaks.Leaked(), 0) << "a pen left selected is selected out and deleted";
}

TEST(GdiMemorySurfaceTest, TheFrontsOriginMovesWhereTheBackEndDraws)
{
    GdiMemorySurface surface(40, 30);
    surface.Fill(0x00FFFFFF);
    // Only the front knows about the origin: it adds (10, 20) to the rectangle (0, 0)-(5, 5), and
    // the back end fills (10, 20)-(15, 25).
    surface.Front().PushOrigin(10, 20);
    CGPBrush red(kRed);
    surface.Front().FillRect(0, 0, 5, 5, &red);
    surface.Front().PopOrigin();
    EXPECT_EQ(surface.BoundsNot(0xFFFFFF), CGPRect(10, 20, 15, 25));
    EXPECT_EQ(surface.Pixel(12, 22) & 0xFFFFFF, 0xFF0000u);
}

} // namespace
