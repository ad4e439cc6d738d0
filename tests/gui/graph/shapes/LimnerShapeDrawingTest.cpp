/*
 * Checks what shapes put on a surface, as the text a spy records for each call: the finished
 * figure, the feedback while it is created or moved, and the pen and brush taken from a factory. A
 * helper gives shapes of one kind the same geometry, so expected coordinates can be worked out by
 * hand. Placing comes first, then drawing, then tracking, because tracking a creation can add a
 * point to the shape. The last test uses shapes without placed geometry and coordinates at the
 * ends of the int range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/graphics/CGPRectList.h"
#include "gui/graph/editor/GraphEditorDoubles.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/graph/shapes/CLimnerObjPolyline.h"
#include "gui/graph/shapes/CLimnerObjRectShapes.h"
#include "gui/graph/shapes/CLimnerObjSweeps.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/support/SpySurface.h"

namespace limner_shape_drawing_test {

// Places the shape of the code with fixed geometry, in graph coordinates: points objects get
// (10,20) (50,40) (50,30) (30,20), sweeps the rectangle (10,20)-(50,40) from angle 0 to
// 1.5, rectangle objects the bounds (10,20)-(50,40).
RefPtr<IGPGraphObject> PlacedShape(int code, RefPtr<IGPGraphObject> shape)
{
    // The casts choose the geometry from the object itself; the code matters only for 3, the line,
    // which takes two points and not four. With a null shape the casts fail and null is returned,
    // so the caller can assert on it.
    if (auto* points = dynamic_cast<CGraphObjPoints*>(shape.Get())) {
        const int count = code == 3 ? 2 : 4;
        const CGPPoint kPoints[] = {{10, 20}, {50, 40}, {50, 30}, {30, 20}};
        for (int i = 0; i < count; ++i)
            (void)points->AppendPoint(kPoints[i]);
    } else if (auto* sweep = dynamic_cast<CGraphObjSweep*>(shape.Get())) {
        sweep->SetRect(CGPRect(10, 20, 50, 40));
        // The angles are radians, with y turned upwards. In this rectangle, centre (30,30) and
        // radii 20 and 10, angle 0 is (50,30), and 1.5 is (30 + 1.4, 30 - 9.98), which the spy
        // records as 31,20.
        sweep->SetAngles(0.0f, 1.5f);
    } else if (auto* rect = dynamic_cast<CGraphObjRect*>(shape.Get())) {
        rect->SetBounds(CGPRect(10, 20, 50, 40));
    }
    if (shape)
        shape->EndCreate(nullptr, nullptr);
    return shape;
}

// The shape as made without a factory: a solid black one-pixel pen, no fill.
RefPtr<IGPGraphObject> PlacedShape(int code)
{
    return PlacedShape(code, RefPtr<IGPGraphObject>::Adopt(
                                 static_cast<IGPGraphObject*>(CLimnerGraphFactory::CreateShape(code))));
}

// Each text is a prefix of the first recorded call. Some stop after the rectangle, so the end
// points or pen that follow are not compared here.
struct FigureCase
{
    int code;
    // Drawn at origin (5,7), the placed point (10,20) shows as 15,27; the move adds (3,4) to that,
    // hence 18,31.
    const char* draw;
    const char* create; // feedback while dragged out: the record's origin (5, 7), mouse at (80, 90)
    const char* move;   // feedback of a move by (3, 4); a stroke keeps the point its creation added
};

// Each shape's figure, pen and colour, and what its create and move feedback draw on the
// surface (empty: nothing on the surface; the tracker draws instead).
const FigureCase kFigureCases[] = {
    {1, "DrawPolyline [(15,27) (55,47) (55,37) (35,27)],pen(1,1,0,00000000)",
     "DrawPolyline [(15,27) (55,47) (55,37) (35,27) (80,90)],pen(1,1,0,00000000)",
     "DrawPolyline [(18,31) (58,51) (58,41) (38,31) (83,94)],pen(1,1,0,00000000)"},
    {3, "DrawLine 15,27,55,47,pen(1,1,0,00000000)", "", "DrawLine 18,31,58,51,pen(1,1,0,00000000)"},
    {4, "DrawBezier [(15,27) (55,47) (55,37) (35,27)],pen(1,1,0,00000000)", "",
     "DrawBezier [(18,31) (58,51) (58,41) (38,31)],pen(1,2,0,00000000)"},
    {5, "DrawArc 15,27,55,47,", "", "DrawArc 18,31,58,51,"},
    {6, "DrawPie 15,27,55,47,", "", "DrawPie 18,31,58,51,"},
    {7, "DrawChord 15,27,55,47,", "", "DrawChord 18,31,58,51,"},
    {8, "DrawRect 15,27,55,47,pen(1,1,0,00000000)", "", ""},
    {9, "DrawRoundRect 15,27,55,47,12,12,pen(1,1,0,00000000)", "DrawRoundRect 10,20,80,90,12,12,",
     "DrawRoundRect 18,31,58,51,12,12,"},
    {10, "DrawEllipse 15,27,55,47,pen(1,1,0,00000000)", "DrawEllipse 10,20,80,90,",
     "DrawEllipse 18,31,58,51,"},
    {11, "DrawPolygon [(15,27) (55,47) (55,37) (35,27)],pen(1,1,0,00000000)", "",
     "DrawPolyline [(18,31) (58,51) (58,41) (38,31)],pen(1,1,0,00000000)"},
    {12, "DrawPath {1: (", "DrawPath {1: (", "DrawPath {1: ("},
};

std::string FirstCallOf(const SpySurface& spy)
{
    // front() on an empty vector is undefined, so a surface without calls yields an empty text,
    // and the prefix check then fails with a plain message.
    return spy.calls.empty() ? std::string() : spy.calls.front();
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // compare clamps the length to the text, so a text shorter than the prefix is simply unequal.
    // An empty prefix matches any text, which is why empty create and move entries are tested for
    // first.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

TEST(LimnerShapeDrawingTest, EachShapeDrawsItsFigureAndFeedback)
{
    // Code 2 has no row here; its figure is checked with the factory's pen below.
    for (const FigureCase& c : kFigureCases) {
        SCOPED_TRACE(c.code);
        RefPtr<IGPGraphObject> shape = PlacedShape(c.code);
        const CGPPoint origin(5, 7);
        SpySurface spy;
        spy.offersHandier = true;
        shape->Draw(&spy, &origin);
        EXPECT_TRUE(StartsWith(FirstCallOf(spy), c.draw)) << FirstCallOf(spy);

        CMouserTrackInfo record(nullptr);
        record.seatOrigin = origin;
        record.pressPoint.Set(30, 30);
        record.lastPoint.Set(80, 90);
        RecordingGraphTracker tracker;
        SpySurface created;
        created.offersHandier = true;
        // The stroke goes through DrawTracking, which appends the mouse point: (80,90) shows as a
        // fifth point, and as (83,94) after the move. The stroke's move check therefore depends on
        // this step having run before it.
        if (c.code != 1) // a stroke's creation step adds a point: it has a case of its own
            static_cast<IGPGraphObjectImpl*>(shape.Get())->DrawCreateFeedback(&tracker, &created, &record);
        else
            shape->DrawTracking(&tracker, &created, kGraphHitCreate, &record);
        if (*c.create != '\0') {
            EXPECT_TRUE(StartsWith(FirstCallOf(created), c.create)) << FirstCallOf(created);
        }

        // The move is the distance from the press point: 33 - 30 = 3 across and 34 - 30 = 4 down.
        record.lastPoint.Set(33, 34);
        SpySurface moved;
        moved.offersHandier = true;
        shape->DrawTracking(&tracker, &moved, kGraphHitBand, &record);
        if (*c.move != '\0') {
            EXPECT_TRUE(StartsWith(FirstCallOf(moved), c.move)) << FirstCallOf(moved);
        } else {
            EXPECT_EQ(moved.calls.size(), 0u);
        }
    }
}

// A factory with a red three-pixel dashed pen and a blue brush: every shape it makes
// outlines in that pen and the closed ones fill with that brush first. Geometry as in
// PlacedShape, drawn at no origin.
TEST(LimnerShapeDrawingTest, EachShapeDrawsWithItsFactorysPenAndBrush)
{
    struct Case
    {
        int code;
        SpySurface::Calls calls;
    };
    const char* const pen = "pen(2,3,0,FF0000FF)";
    const char* const brush = "brush(1,0,FFFF0000,FFFFFFFF)";
    const std::string points = "[(10,20) (50,40) (50,30) (30,20)]";
    // Codes 1 to 5 expect a single outline call although the factory has a brush. From 6 on the
    // fill comes first, so the outline is painted over its edge. Whole records are compared, so an
    // extra call fails the case.
    const Case kCases[] = {
        {1, {"DrawPolyline " + points + "," + pen}},
        {2, {"DrawPolyline " + points + "," + pen}},
        {3, {std::string("DrawLine 10,20,50,40,") + pen}},
        {4, {"DrawBezier " + points + "," + pen}},
        {5, {std::string("DrawArc 10,20,50,40,50,30,31,20,") + pen}},
        {6,
         {std::string("FillPie 10,20,50,40,50,30,31,20,") + brush,
          std::string("DrawPie 10,20,50,40,50,30,31,20,") + pen}},
        {7,
         {std::string("FillChord 10,20,50,40,50,30,31,20,") + brush,
          std::string("DrawChord 10,20,50,40,50,30,31,20,") + pen}},
        {8, {std::string("FillRect 10,20,50,40,") + brush, std::string("DrawRect 10,20,50,40,") + pen}},
        {9,
         {std::string("FillRoundRect 10,20,50,40,12,12,") + brush,
          std::string("DrawRoundRect 10,20,50,40,12,12,") + pen}},
        {10,
         {std::string("FillEllipse 10,20,50,40,") + brush, std::string("DrawEllipse 10,20,50,40,") + pen}},
        {11, {"FillPolygon " + points + "," + brush, "DrawPolygon " + points + "," + pen}},
    };
    RefPtr<CLimnerGraphFactory> factory = RefPtr<CLimnerGraphFactory>::Adopt(new CLimnerGraphFactory(1));
    CGPPen factoryPen;
    // Set takes the colour third, while the spy prints it last, as in pen(2,3,0,FF0000FF).
    factoryPen.Set(2, 3, 0xFF0000FF, 0);
    factory->SetPen(factoryPen);
    factory->SetBrush(CGPBrush(0xFFFF0000));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        // The name, the code in decimal, picks the shape that CreateDefault makes, so it has to be
        // set before the call.
        factory->SetName(std::to_string(c.code).c_str());
        RefPtr<IGPGraphObject> shape = PlacedShape(
            c.code, RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(factory->CreateDefault(0))));
        ASSERT_TRUE(shape);
        SpySurface spy;
        spy.offersHandier = true;
        shape->Draw(&spy, nullptr);
        EXPECT_EQ(spy.calls, c.calls);
    }

    // The cloud fills and strokes one path.
    factory->SetName("12");
    RefPtr<IGPGraphObject> cloud = PlacedShape(
        12, RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(factory->CreateDefault(0))));
    SpySurface spy;
    cloud->Draw(&spy, nullptr);
    // Both indexes below rely on this count. Of each path call only the start and, through substr,
    // the brush or pen at the end are compared, not the points between them.
    ASSERT_EQ(spy.calls.size(), 2u);
    EXPECT_TRUE(StartsWith(spy.calls[0], "FillPath {1: (")) << spy.calls[0];
    EXPECT_EQ(spy.calls[0].substr(spy.calls[0].size() - std::strlen(brush)), brush);
    EXPECT_TRUE(StartsWith(spy.calls[1], "DrawPath {1: (")) << spy.calls[1];
    EXPECT_EQ(spy.calls[1].substr(spy.calls[1].size() - std::strlen(pen)), pen);

    // A shape keeps the pen it was made with; the next one takes the factory's new pen.
    factory->SetName("3");
    // Both lines are drawn after the factory's pen has changed, so a shape that looked up the
    // factory's pen while drawing would print the new pen twice.
    RefPtr<IGPGraphObject> before = PlacedShape(
        3, RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(factory->CreateDefault(0))));
    factoryPen.Set(1, 1, 0xFF00FF00, 0);
    factory->SetPen(factoryPen);
    RefPtr<IGPGraphObject> after = PlacedShape(
        3, RefPtr<IGPGraphObject>::Adopt(dynamic_cast<IGPGraphObject*>(factory->CreateDefault(0))));
    SpySurface lines;
    lines.offersHandier = true;
    before->Draw(&lines, nullptr);
    after->Draw(&lines, nullptr);
    EXPECT_EQ(lines.calls, (SpySurface::Calls{std::string("DrawLine 10,20,50,40,") + pen,
                                              "DrawLine 10,20,50,40,pen(1,1,0,FF00FF00)"}));
}

// Without a brush the pie and chord are outlined only; the arc and its guides as before.
TEST(LimnerShapeDrawingTest, UnfilledFiguresAndGuidesDrawOnlyOutlines)
{
    struct Case
    {
        int code;
        const char* call;
    };
    const Case kCases[] = {
        {5, "DrawArc 10,20,50,40,50,30,31,20,pen(1,1,0,00000000)"},
        {6, "DrawPie 10,20,50,40,50,30,31,20,pen(1,1,0,00000000)"},
        {7, "DrawChord 10,20,50,40,50,30,31,20,pen(1,1,0,00000000)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        SpySurface spy;
        spy.offersHandier = true;
        PlacedShape(c.code)->Draw(&spy, nullptr);
        EXPECT_EQ(spy.calls, SpySurface::Calls{c.call});
    }

    // An arc whose start is chosen (at the rectangle's bottom-right corner) shows its ellipse and the radius
    // to the start in a dotted black pen.
    RefPtr<CLimnerObjArc> arc = RefPtr<CLimnerObjArc>::Adopt(new CLimnerObjArc);
    CMouserTrackInfo record(nullptr);
    bool add = false;
    bool finished = false;
    record.lastPoint.Set(0, 0);
    // The creation starts at (0,0), goes on to (40,20) and is tracked there once more, which gives
    // the rectangle and then the start. The arc is still unfinished, so Draw shows guides and no
    // arc.
    arc->TrackCreate(&record, true, nullptr, &add, &finished, nullptr);
    record.lastPoint.Set(40, 20);
    arc->TrackCreate(&record, false, nullptr, &add, &finished, nullptr);
    arc->TrackCreate(&record, false, nullptr, &add, &finished, nullptr);
    SpySurface spy;
    spy.offersHandier = true;
    arc->Draw(&spy, nullptr);
    // The centre is (20,10) and the radii are 20 and 10. Scaled to a circle, the corner lies at 45
    // degrees, so the radius ends at (20 + 14.1, 10 + 7.07), recorded as 34,17.
    EXPECT_EQ(spy.calls, (SpySurface::Calls{"DrawEllipse 0,0,40,20,pen(4,1,0,00000000)",
                                            "DrawLine 20,10,34,17,pen(4,1,0,00000000)"}));
}

TEST(LimnerShapeDrawingTest, DegenerateAndExtremeShapesDrawWithoutFault)
{
    // No geometry is placed in these shapes, so the first draws meet them as they were made. There
    // are no expectations: the test passes if the calls return.
    for (int code = 1; code <= 12; ++code) {
        SCOPED_TRACE(code);
        RefPtr<IGPGraphObject> shape = RefPtr<IGPGraphObject>::Adopt(
            static_cast<IGPGraphObject*>(CLimnerGraphFactory::CreateShape(code)));
        const CGPPoint away(INT_MAX, INT_MIN);
        SpySurface spy;
        spy.offersHandier = true;
        RecordingGraphTracker tracker;
        CMouserTrackInfo record(nullptr);
        record.seatOrigin = away;
        record.lastPoint = away;
        // The drag spans the whole int range: INT_MAX - INT_MIN is 4294967295, which a signed
        // 32-bit subtraction cannot hold.
        record.pressPoint.Set(INT_MIN, INT_MAX);
        shape->Draw(&spy, &away);
        shape->Draw(nullptr, nullptr);
        shape->DrawTracker(&tracker, &spy, &away);
        for (int32_t hit : {kGraphHitCreate, kGraphHitBand, kGraphHitPoint + 0, kGraphHitPoint + 3,
                            kGraphHitHandle + 5, kGraphHitNothing})
            shape->DrawTracking(&tracker, &spy, hit, &record);
        CGPRect rect;
        shape->GetTrackRect(kGraphHitCreate, &away, &rect);
        shape->ResizeByHandle(kGraphHitHandle + 1, &away);
        // The offset comes before the region calls, so these work on a shape that has already been
        // pushed towards the end of the range.
        shape->Offset(INT_MAX, INT_MAX);
        CGPRectList region;
        static_cast<IGPGraphObjectImpl*>(shape.Get())->GetRegion(&spy, nullptr, &region);
        static_cast<IGPGraphObjectImpl*>(shape.Get())->GetRegion(nullptr, nullptr, nullptr);
    }
}

} // namespace limner_shape_drawing_test
