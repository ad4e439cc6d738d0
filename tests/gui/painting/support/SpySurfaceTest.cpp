/*
 * Pins down the text and the answers of the spy surface, so that tests comparing its log can rely
 * on both. Calls made on the spy, or on the handier and transformer it hands out, end up as
 * strings in one shared list, `calls`, in the order they were made. Public fields set beforehand
 * decide whether those two parts are offered and what the size and scale centre queries return.
 * The tests compare the whole list, so a missing, extra or reordered call fails as well as a wrong
 * argument.
 */
#include "gui/painting/support/SpySurface.h"

#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPMatrix.h"
#include "gui/painting/shapes/CGPPath.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

// Both getters answer null until their flag is set. Asking for a part is not itself logged, so
// fetching one leaves nothing to allow for in a later comparison.
TEST(SpySurfaceTest, PartsAreOfferedOnlyWhenAskedFor)
{
    SpySurface spy;
    EXPECT_EQ(spy.GetHandier(), nullptr);
    EXPECT_EQ(spy.GetTransformer(), nullptr);
    spy.offersHandier = true;
    spy.offersTransformer = true;
    EXPECT_NE(spy.GetHandier(), nullptr);
    EXPECT_NE(spy.GetTransformer(), nullptr);
    EXPECT_EQ(spy.calls, Calls{});
}

// The handier is the front's own over the spy: its calls arrive as surface calls.
TEST(SpySurfaceTest, HandierCallsAreLoggedAsTheSurfaceCallsTheyBecome)
{
    SpySurface spy;
    spy.offersHandier = true;
    IGPSurfaceHandier& handier = *spy.GetHandier();
    handier.BeginRecording();
    handier.FillRect(CGPRect(0, 0, 4, 2), 0xFF0000FF);
    handier.DrawLine({1, 2}, {3, 4}, 0xFF00FF00);
    handier.EndRecording();
    handier.ReplayRecording();
    EXPECT_EQ(spy.calls, (Calls{"Handier.BeginRecording", "FillRect 0,0,4,2,brush(1,0,FF0000FF,FFFFFFFF)",
                                "DrawLine 1,2,3,4,pen(1,1,0,FF00FF00)", "Handier.EndRecording",
                                "Handier.ReplayRecording"}));
}

TEST(SpySurfaceTest, TransformerLogsItsCallsAndAnswersTheScaleCentre)
{
    SpySurface spy;
    spy.offersTransformer = true;
    // The centre is set before the first query, and neither query appears in the expected log;
    // SetScaleCentre does appear there and also writes this field.
    spy.scaleCentre = CGPPoint(5, 6);
    IGPSurfaceTransformer& transformer = *spy.GetTransformer();
    int x = 0;
    int y = 0;
    transformer.GetScaleCentre(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    const CGPRect rect(0, 0, 10, 10);
    CGPMatrix matrix;
    // Only `dx` is changed from the default matrix, and it shows up as the seventh of the eight
    // printed numbers, 2.5.
    matrix.dx = 2.5f;
    transformer.PushOrigin(10, 20);
    transformer.PushZoom(200, 50);
    transformer.BeginZoom(&rect, 1.5f, 2.0f);
    transformer.BeginRotate(&rect, 90.0f);
    transformer.BeginMatrix(&rect, &matrix);
    transformer.EndMatrix();
    transformer.EndRotate();
    transformer.EndZoom();
    transformer.PopZoom();
    transformer.PopOrigin();
    transformer.SetScaleCentre(7, 8);
    // Either output may be null: here only x is wanted, and it has become 7 through
    // SetScaleCentre.
    transformer.GetScaleCentre(&x, nullptr);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(spy.scaleCentre, CGPPoint(7, 8));
    EXPECT_EQ(spy.calls,
              (Calls{"Transformer.PushOrigin 10,20", "Transformer.PushZoom 200,50",
                     "Transformer.BeginZoom (0,0,10,10),1.5,2", "Transformer.BeginRotate (0,0,10,10),90",
                     "Transformer.BeginMatrix (0,0,10,10),matrix(1,1,0,0,0,0,2.5,0)", "Transformer.EndMatrix",
                     "Transformer.EndRotate", "Transformer.EndZoom", "Transformer.PopZoom",
                     "Transformer.PopOrigin", "Transformer.SetScaleCentre 7,8"}));
}

// Width is the number of code points times the character width, 3 * 7 = 21 for "abc". The accented
// letter takes two bytes but counts once, so that text is 5 * 7 = 35 wide, not 42. Empty and null
// text have no width but keep the full line height.
TEST(SpySurfaceTest, MeasuresPerCharacter)
{
    struct Case
    {
        const char* name;
        const char* text;
        int width, height; // 0: the spy's defaults
        int expected[2];
    };
    const Case cases[] = {
        {"ascii", "abc", 0, 0, {21, 13}},
        {"code points", "h\xC3\xA9llo", 0, 0, {35, 13}},
        {"empty", "", 0, 0, {0, 13}},
        {"null", nullptr, 0, 0, {0, 13}},
        {"set by the test", "abcd", 5, 9, {20, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpySurface spy;
        if (c.width != 0) {
            spy.charWidth = c.width;
            spy.charHeight = c.height;
        }
        // Starting at -1 makes an output that was never written differ from a real zero.
        int size[2] = {-1, -1};
        spy.MeasureText(c.text, nullptr, size);
        EXPECT_EQ(size[0], c.expected[0]);
        EXPECT_EQ(size[1], c.expected[1]);
    }
    SpySurface spy;
    int size[2] = {-1, -1};
    spy.MeasureChar('W', nullptr, size);
    EXPECT_EQ(size[0], 7);
    EXPECT_EQ(size[1], 13);
    int metrics[3] = {-1, -1, -1};
    spy.GetFontMetrics(nullptr, &metrics[0], &metrics[1], &metrics[2]);
    EXPECT_EQ(metrics[0], 7);
    EXPECT_EQ(metrics[1], 13);
    EXPECT_EQ(metrics[2], 0);
}

// A count that the points do not back is printed, so a surface passing one on shows.
TEST(SpySurfaceTest, PointCountsWithoutTheirPointsArePrinted)
{
    const CGPPoint points[] = {{1, 2}};
    SpySurface spy;
    spy.DrawPolygon(points, 1, nullptr);
    spy.DrawPolygon(points, 0, nullptr);
    spy.DrawPolygon(nullptr, 0, nullptr);
    // Null with a count of 0 prints plain null, while a count of 3 adds "#3". A negative count
    // prints no points and then itself, as in "[]#-2".
    spy.DrawPolygon(nullptr, 3, nullptr);
    spy.BezierTo(points, -2);
    EXPECT_EQ(spy.calls, (Calls{"DrawPolygon [(1,2)],null", "DrawPolygon [],null", "DrawPolygon null,null",
                                "DrawPolygon null#3,null", "BezierTo []#-2"}));
}

TEST(SpySurfaceTest, ShapesAndPathsPrintTheirContent)
{
    SpySurface spy;
    // The start angle is three quarters of a turn in radians; the log shows it with six
    // significant digits, 4.71239.
    CGPShapeSweep pie(CGPRect(0, 0, 20, 20), 4.712389f, 0.0f, CGPShape::kPie);
    CGPPath path;
    path.MoveTo(3, 4);
    spy.FillShape(&pie, nullptr);
    spy.DrawPath(&path, nullptr);
    spy.DrawShape(nullptr, nullptr);
    EXPECT_EQ(spy.calls, (Calls{"FillShape 8:(0,0,20,20) from 4.71239 to 0,null", "DrawPath {1: (3,4)},null",
                                "DrawShape null,null"}));
}

} // namespace
