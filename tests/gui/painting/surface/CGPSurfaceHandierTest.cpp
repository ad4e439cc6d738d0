/*
 * Checks that the handier's convenience overloads turn colours, rectangles, points and angles into
 * the plain arguments of a surface operation. A call goes into the handier, which builds a pen,
 * brush, region or set of radial points where needed and calls the spy, and the spy logs the call
 * as text. Most cases sit in tables that pair one handier call with the one log line it must
 * cause, and run on a new spy so that no log carries over. Images and the brush's inner flags are
 * checked apart, since the first depend on addresses and the second are not in the log text.
 */
#include "gui/painting/surface/CGPSurfaceHandier.h"

#include <memory>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPPointArray.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// The front's handier over the spy; its recording operations note themselves in the spy's
// log.
IGPSurfaceHandier& HandierOf(SpySurface& spy)
{
    // The flag has to be set before the getter is called: without it GetHandier answers null and
    // the dereference below would be undefined. The reference returned belongs to the spy, so the
    // spy must outlive its use.
    spy.offersHandier = true;
    return *spy.GetHandier();
}

// Going by these names, red is in the lowest byte and blue in bits 16 to 23, with alpha on top.
// The spy prints the number unchanged in hex, so a handier that swapped the bytes would show in
// the log.
constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kBlue = 0xFFFF0000;

// One handier call and the single log line it must produce. `call` is a plain function pointer, so
// the lambdas in the table can't capture anything and have to build their arguments themselves or
// use constants and statics.
struct Case
{
    const char* name;
    void (*call)(IGPSurfaceHandier&);
    const char* expected;
};

// A colour given in place of a pen comes out as pen(1,1,0,colour). A single fill colour becomes
// brush(1,0,colour,FFFFFFFF), the second colour being unused filler there. Two colours give a
// brush starting with 2, whose next number is the direction: 0 when the last argument is true
// (left to right), 1 when it is false (top to bottom).
const Case kColourCases[] = {
    {"line from a colour", [](IGPSurfaceHandier& h) { h.DrawLine(1, 2, 3, 4, kRed); },
     "DrawLine 1,2,3,4,pen(1,1,0,FF0000FF)"},
    {"line between points from a colour",
     [](IGPSurfaceHandier& h) {
         // The braces become points, and the unsigned last argument selects the overload that
         // makes a pen from a colour.
         h.DrawLine({1, 2}, {3, 4}, kRed);
     },
     "DrawLine 1,2,3,4,pen(1,1,0,FF0000FF)"},
    {"a pen passes as it is",
     [](IGPSurfaceHandier& h) {
         // A null pointer can't convert to a colour, so this picks the pen overload. The null must
         // reach the surface as null and not be replaced by a default pen.
         h.DrawLine({1, 2}, {3, 4}, nullptr);
     },
     "DrawLine 1,2,3,4,null"},
    {"outlined rectangle", [](IGPSurfaceHandier& h) { h.DrawRect(CGPRect(0, 1, 2, 3), kBlue); },
     "DrawRect 0,1,2,3,pen(1,1,0,FFFF0000)"},
    {"one-colour fill", [](IGPSurfaceHandier& h) { h.FillRect(0, 1, 2, 3, kRed); },
     "FillRect 0,1,2,3,brush(1,0,FF0000FF,FFFFFFFF)"},
    {"gradient left to right",
     [](IGPSurfaceHandier& h) { h.FillRect(CGPRect(0, 1, 2, 3), kRed, kBlue, true); },
     "FillRect 0,1,2,3,brush(2,0,FF0000FF,FFFF0000)"},
    {"gradient top to bottom",
     [](IGPSurfaceHandier& h) { h.FillRoundRect(CGPRect(0, 1, 2, 3), 4, 5, kRed, kBlue, false); },
     "FillRoundRect 0,1,2,3,4,5,brush(2,1,FF0000FF,FFFF0000)"},
    {"gradient region",
     [](IGPSurfaceHandier& h) {
         // The region lives only until the lambda returns, which is enough because the spy turns
         // it into text during the call.
         CGPRectList region(CGPRect(0, 0, 1, 1));
         h.FillRegion(&region, kRed, kBlue, false);
     },
     "FillRegion {(0,0,1,1)},brush(2,1,FF0000FF,FFFF0000)"},
    {"pen and fill colours", [](IGPSurfaceHandier& h) { h.DrawAndFillEllipse(0, 1, 2, 3, kRed, kBlue); },
     "DrawAndFillEllipse 0,1,2,3,pen(1,1,0,FF0000FF),brush(1,0,FFFF0000,FFFFFFFF)"},
    {"point array with a colour",
     [](IGPSurfaceHandier& h) {
         // The count is passed by hand and has to match the array. Both points must come out in
         // order, with no count suffix.
         const CGPPoint points[] = {{1, 1}, {2, 3}};
         h.DrawPolygon(CGPPointArray(points, 2), kRed);
     },
     "DrawPolygon [(1,1) (2,3)],pen(1,1,0,FF0000FF)"},
    {"empty point array",
     [](IGPSurfaceHandier& h) { h.FillPolygon(CGPPointArray(), static_cast<const CGPBrush*>(nullptr)); },
     "FillPolygon null,null"},
    {"pie from points", [](IGPSurfaceHandier& h) { h.FillPie(CGPRect(0, 0, 10, 10), 1, 2, 3, 4, kRed); },
     "FillPie 0,0,10,10,1,2,3,4,brush(1,0,FF0000FF,FFFFFFFF)"},
    {"forbidden alpha rectangle", [](IGPSurfaceHandier& h) { h.SetForbidAlphaRect(CGPRect(1, 2, 3, 4)); },
     "SetForbidAlpha {(1,2,3,4)}"},
    {"point forms",
     [](IGPSurfaceHandier& h) {
         // The point is split into the separate x and y that the surface operation takes, while
         // the colour stays a number and no pen or brush is made.
         h.SetPixel({5, 6}, kRed);
     },
     "SetPixel 5,6,FF0000FF"},
    {"recording goes to the recording surface", [](IGPSurfaceHandier& h) { h.BeginRecording(); },
     "Handier.BeginRecording"},
};

// The whole log is compared with a list of one entry, so a case also fails if its overload reaches
// the surface twice or makes some extra call on the way.
TEST(CGPSurfaceHandierTest, BuildsTheSurfacesArguments)
{
    for (const Case& c : kColourCases) {
        SCOPED_TRACE(c.name);
        SpySurface spy;
        IGPSurfaceHandier& handier = HandierOf(spy);
        c.call(handier);
        EXPECT_EQ(spy.calls, Calls{c.expected});
    }
}

TEST(CGPSurfaceHandierTest, GradientBrushesMarkBothColoursAndTheParameterSet)
{
    // Overrides FillRect to keep a copy of the brush instead of logging it. The copy is made
    // during the call because the handier builds the brush for that call, and the pointer can't be
    // counted on afterwards.
    struct Capture : SpySurface
    {
        void FillRect(int, int, int, int, const CGPBrush* b) override { brush = *b; }
        CGPBrush brush;
    } spy;
    IGPSurfaceHandier& handier = HandierOf(spy);
    handier.FillRect(CGPRect(0, 0, 1, 1), kRed, kBlue, true);
    EXPECT_EQ(spy.brush.GetKind(), 2u);
    // The mask covers bits 10, 11 and 12. Comparing with the full mask requires all three at once,
    // where a test for non-zero would accept just one; other flag bits are ignored.
    EXPECT_EQ(spy.brush.GetFlags() & 0x1C00, 0x1C00u);
    EXPECT_EQ(spy.brush.GetAttached(), nullptr);
}

// Float angles become the radial points CGPRect::GetEllipsePoint gives for the rectangle.
TEST(CGPSurfaceHandierTest, AnglesBecomeRadialPoints)
{
    const CGPRect rect(0, 0, 100, 60);
    // The expected points come from the same rectangle method the handier is expected to use, so
    // this checks that angles are converted and passed on in the right order, not the ellipse
    // arithmetic. Two different angles make swapped start and end points visible.
    const CGPPoint start = rect.GetEllipsePoint(0.5f), end = rect.GetEllipsePoint(2.0f);
    const std::string points = std::to_string(start.x) + "," + std::to_string(start.y) + "," +
                               std::to_string(end.x) + "," + std::to_string(end.y);
    SpySurface spy;
    IGPSurfaceHandier& handier = HandierOf(spy);
    // The four calls mix the ways of giving the box and the paint: separate sides with a null pen,
    // a rectangle with one colour, with two colours, and with none, as ArcTo takes neither pen nor
    // brush.
    handier.DrawArc(0, 0, 100, 60, 0.5f, 2.0f, nullptr);
    handier.FillChord(rect, 0.5f, 2.0f, kRed);
    handier.DrawAndFillPie(rect, 0.5f, 2.0f, kRed, kBlue);
    handier.ArcTo(rect, 0.5f, 2.0f);
    EXPECT_EQ(spy.calls, (Calls{"DrawArc 0,0,100,60," + points + ",null",
                                "FillChord 0,0,100,60," + points + ",brush(1,0,FF0000FF,FFFFFFFF)",
                                "DrawAndFillPie 0,0,100,60," + points +
                                    ",pen(1,1,0,FF0000FF),brush(1,0,FFFF0000,FFFFFFFF)",
                                "ArcTo 0,0,100,60," + points}));
}

// Every overload of the radial figures ends in the surface operation of its figure with
// the radial points of its angles or points, and the pen or brush it was given or made.
TEST(CGPSurfaceHandierTest, RadialOverloadsEndInTheirFiguresOperation)
{
    // These are static so that the lambdas below can use them without a capture; a capturing
    // lambda would not convert to the function pointer in Case.
    static const CGPRect rect(0, 0, 100, 60);
    static const CGPPoint first(1, 2), second(3, 4);
    static CGPPen pen;
    // Every number differs from the pen made from a colour, pen(1,1,0,...), so a handier that
    // dropped the given pen and built its own would be noticed. The last argument, 1, is printed
    // third, ahead of the colour.
    pen.Set(2, 3, kBlue, 1);
    static const CGPBrush brush(kBlue);
    const CGPPoint start = rect.GetEllipsePoint(0.5f), end = rect.GetEllipsePoint(2.0f);
    const std::string angles = std::to_string(start.x) + "," + std::to_string(start.y) + "," +
                               std::to_string(end.x) + "," + std::to_string(end.y);
    // The spy prints a brush by content. `myBrush` stands for the one handed in and `blueBrush`
    // for the one made from kBlue, and the two texts are equal.
    const std::string myPen = "pen(2,3,1,FFFF0000)", myBrush = "brush(1,0,FFFF0000,FFFFFFFF)";
    const std::string redPen = "pen(1,1,0,FF0000FF)", redBrush = "brush(1,0,FF0000FF,FFFFFFFF)";
    const std::string blueBrush = "brush(1,0,FFFF0000,FFFFFFFF)", gradient = "brush(2,1,FF0000FF,FFFF0000)";
    // Hides the outer Case because the expected text is put together at run time. It has to own
    // its string: a char pointer into such a temporary would dangle once the table is built.
    struct Case
    {
        const char* name;
        void (*call)(IGPSurfaceHandier&);
        std::string expected;
    };
    // The comma at the end lets the radial points follow directly.
    const std::string box = "0,0,100,60,";
    // Each figure is called with its box as four sides or as a rectangle, and with its ends as
    // angles, two points or four coordinates. Angle cases expect the computed `angles`; the others
    // expect 1,2,3,4 unchanged. For example, FillPie(rect, 1, 2, 3, 4, kRed, kBlue, false) must
    // give the box, then 1,2,3,4, then brush(2,1,FF0000FF,FFFF0000). When adding an overload,
    // watch the number types: 0.5f and 2.0f choose the angle forms, while whole numbers choose
    // coordinates.
    const Case cases[] = {
        {"arc, sides and angles", [](IGPSurfaceHandier& h) { h.DrawArc(0, 0, 100, 60, 0.5f, 2.0f, &pen); },
         "DrawArc " + box + angles + "," + myPen},
        {"arc, angles", [](IGPSurfaceHandier& h) { h.DrawArc(rect, 0.5f, 2.0f, &pen); },
         "DrawArc " + box + angles + "," + myPen},
        {"arc, points", [](IGPSurfaceHandier& h) { h.DrawArc(rect, first, second, &pen); },
         "DrawArc " + box + "1,2,3,4," + myPen},
        {"arc, points and colour", [](IGPSurfaceHandier& h) { h.DrawArc(rect, first, second, kRed); },
         "DrawArc " + box + "1,2,3,4," + redPen},
        {"arc, coordinates and colour", [](IGPSurfaceHandier& h) { h.DrawArc(rect, 1, 2, 3, 4, kRed); },
         "DrawArc " + box + "1,2,3,4," + redPen},
        {"pie outline, sides and angles",
         [](IGPSurfaceHandier& h) { h.DrawPie(0, 0, 100, 60, 0.5f, 2.0f, &pen); },
         "DrawPie " + box + angles + "," + myPen},
        {"pie outline, angles", [](IGPSurfaceHandier& h) { h.DrawPie(rect, 0.5f, 2.0f, &pen); },
         "DrawPie " + box + angles + "," + myPen},
        {"pie outline, points", [](IGPSurfaceHandier& h) { h.DrawPie(rect, first, second, &pen); },
         "DrawPie " + box + "1,2,3,4," + myPen},
        {"pie outline, points and colour", [](IGPSurfaceHandier& h) { h.DrawPie(rect, first, second, kRed); },
         "DrawPie " + box + "1,2,3,4," + redPen},
        {"pie outline, coordinates and colour",
         [](IGPSurfaceHandier& h) { h.DrawPie(rect, 1, 2, 3, 4, kRed); },
         "DrawPie " + box + "1,2,3,4," + redPen},
        {"chord outline, sides and angles",
         [](IGPSurfaceHandier& h) { h.DrawChord(0, 0, 100, 60, 0.5f, 2.0f, &pen); },
         "DrawChord " + box + angles + "," + myPen},
        {"chord outline, angles", [](IGPSurfaceHandier& h) { h.DrawChord(rect, 0.5f, 2.0f, &pen); },
         "DrawChord " + box + angles + "," + myPen},
        {"chord outline, points", [](IGPSurfaceHandier& h) { h.DrawChord(rect, first, second, &pen); },
         "DrawChord " + box + "1,2,3,4," + myPen},
        {"chord outline, points and colour",
         [](IGPSurfaceHandier& h) { h.DrawChord(rect, first, second, kRed); },
         "DrawChord " + box + "1,2,3,4," + redPen},
        {"chord outline, coordinates and colour",
         [](IGPSurfaceHandier& h) { h.DrawChord(rect, 1, 2, 3, 4, kRed); },
         "DrawChord " + box + "1,2,3,4," + redPen},
        {"pie, sides and angles", [](IGPSurfaceHandier& h) { h.FillPie(0, 0, 100, 60, 0.5f, 2.0f, &brush); },
         "FillPie " + box + angles + "," + myBrush},
        {"pie, angles", [](IGPSurfaceHandier& h) { h.FillPie(rect, 0.5f, 2.0f, &brush); },
         "FillPie " + box + angles + "," + myBrush},
        {"pie, angles and colour", [](IGPSurfaceHandier& h) { h.FillPie(rect, 0.5f, 2.0f, kRed); },
         "FillPie " + box + angles + "," + redBrush},
        {"pie, points", [](IGPSurfaceHandier& h) { h.FillPie(rect, first, second, &brush); },
         "FillPie " + box + "1,2,3,4," + myBrush},
        {"pie, points and colour", [](IGPSurfaceHandier& h) { h.FillPie(rect, first, second, kRed); },
         "FillPie " + box + "1,2,3,4," + redBrush},
        {"pie, coordinates and colour", [](IGPSurfaceHandier& h) { h.FillPie(rect, 1, 2, 3, 4, kRed); },
         "FillPie " + box + "1,2,3,4," + redBrush},
        {"pie, coordinates and gradient",
         [](IGPSurfaceHandier& h) { h.FillPie(rect, 1, 2, 3, 4, kRed, kBlue, false); },
         "FillPie " + box + "1,2,3,4," + gradient},
        {"chord, sides and angles",
         [](IGPSurfaceHandier& h) { h.FillChord(0, 0, 100, 60, 0.5f, 2.0f, &brush); },
         "FillChord " + box + angles + "," + myBrush},
        {"chord, angles", [](IGPSurfaceHandier& h) { h.FillChord(rect, 0.5f, 2.0f, &brush); },
         "FillChord " + box + angles + "," + myBrush},
        {"chord, angles and colour", [](IGPSurfaceHandier& h) { h.FillChord(rect, 0.5f, 2.0f, kRed); },
         "FillChord " + box + angles + "," + redBrush},
        {"chord, points", [](IGPSurfaceHandier& h) { h.FillChord(rect, first, second, &brush); },
         "FillChord " + box + "1,2,3,4," + myBrush},
        {"chord, points and colour", [](IGPSurfaceHandier& h) { h.FillChord(rect, first, second, kRed); },
         "FillChord " + box + "1,2,3,4," + redBrush},
        {"chord, coordinates and colour", [](IGPSurfaceHandier& h) { h.FillChord(rect, 1, 2, 3, 4, kRed); },
         "FillChord " + box + "1,2,3,4," + redBrush},
        {"chord, coordinates and gradient",
         [](IGPSurfaceHandier& h) { h.FillChord(rect, 1, 2, 3, 4, kRed, kBlue, false); },
         "FillChord " + box + "1,2,3,4," + gradient},
        {"outlined pie, sides and angles",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(0, 0, 100, 60, 0.5f, 2.0f, &pen, &brush); },
         "DrawAndFillPie " + box + angles + "," + myPen + "," + myBrush},
        {"outlined pie, angles",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(rect, 0.5f, 2.0f, &pen, &brush); },
         "DrawAndFillPie " + box + angles + "," + myPen + "," + myBrush},
        {"outlined pie, angles and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(rect, 0.5f, 2.0f, kRed, kBlue); },
         "DrawAndFillPie " + box + angles + "," + redPen + "," + blueBrush},
        {"outlined pie, points",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(rect, first, second, &pen, &brush); },
         "DrawAndFillPie " + box + "1,2,3,4," + myPen + "," + myBrush},
        {"outlined pie, points and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(rect, first, second, kRed, kBlue); },
         "DrawAndFillPie " + box + "1,2,3,4," + redPen + "," + blueBrush},
        {"outlined pie, coordinates and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillPie(rect, 1, 2, 3, 4, kRed, kBlue); },
         "DrawAndFillPie " + box + "1,2,3,4," + redPen + "," + blueBrush},
        {"outlined chord, sides and angles",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(0, 0, 100, 60, 0.5f, 2.0f, &pen, &brush); },
         "DrawAndFillChord " + box + angles + "," + myPen + "," + myBrush},
        {"outlined chord, angles",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(rect, 0.5f, 2.0f, &pen, &brush); },
         "DrawAndFillChord " + box + angles + "," + myPen + "," + myBrush},
        {"outlined chord, angles and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(rect, 0.5f, 2.0f, kRed, kBlue); },
         "DrawAndFillChord " + box + angles + "," + redPen + "," + blueBrush},
        {"outlined chord, points",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(rect, first, second, &pen, &brush); },
         "DrawAndFillChord " + box + "1,2,3,4," + myPen + "," + myBrush},
        {"outlined chord, points and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(rect, first, second, kRed, kBlue); },
         "DrawAndFillChord " + box + "1,2,3,4," + redPen + "," + blueBrush},
        {"outlined chord, coordinates and colours",
         [](IGPSurfaceHandier& h) { h.DrawAndFillChord(rect, 1, 2, 3, 4, kRed, kBlue); },
         "DrawAndFillChord " + box + "1,2,3,4," + redPen + "," + blueBrush},
    };
    // The trace names the failing row, which matters here because many rows expect the same text
    // and the log alone would not tell them apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpySurface spy;
        IGPSurfaceHandier& handier = HandierOf(spy);
        c.call(handier);
        EXPECT_EQ(spy.calls, Calls{c.expected});
    }
}

TEST(CGPSurfaceHandierTest, DrawImageTellsBitmapsFromVectorsByTypeName)
{
    // The bitmap's type name is in unusual letter case on purpose: it must still lead to the
    // bitmap operations.
    FakeBitmap bitmap("igpBITMAP");
    FakeVector vector("IGPVector");
    // The cast comes before the address is printed because a base class part may lie at a
    // different address from the whole object, and the surface receives the interface pointer.
    const std::string b = SpySurface::Ptr(static_cast<IGPBitmap*>(&bitmap));
    const std::string v = SpySurface::Ptr(static_cast<IGPVector*>(&vector));
    SpySurface spy;
    IGPSurfaceHandier& handier = HandierOf(spy);
    const CGPRect rect(1, 2, 3, 4), source(0, 0, 1, 1);
    // The casts give the braced list a single element type, which the loop needs. They also hide
    // the concrete class, so the handier has only what the image itself reports to go by.
    for (IGPImage* image : {static_cast<IGPImage*>(&bitmap), static_cast<IGPImage*>(&vector),
                            static_cast<IGPImage*>(nullptr)}) {
        // The three forms end in the operations numbered 3, 2 and 1. Bitmaps keep the source
        // rectangle and the final flag, printed as 1 or 0, while the vector calls carry neither.
        // The null image takes all three forms too and must add nothing to the log.
        handier.DrawImage(image, rect, 5, &source, true);
        handier.DrawImage(image, 6, 7, 8, 9, false);
        handier.DrawImage(image, 10, 11, true);
    }
    EXPECT_EQ(spy.calls,
              (Calls{"DrawBitmap3 " + b + ",(1,2,3,4),5,(0,0,1,1),1", "DrawBitmap2 " + b + ",6,7,8,9,0",
                     "DrawBitmap1 " + b + ",10,11,1", "DrawVector3 " + v + ",(1,2,3,4),5",
                     "DrawVector2 " + v + ",6,7,8,9", "DrawVector1 " + v + ",10,11"}));
}

} // namespace
