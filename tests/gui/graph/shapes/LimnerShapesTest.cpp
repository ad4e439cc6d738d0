/*
 * Exercises the drawable shapes built on point lists and on swept angles, together with the
 * factory that turns a numeric name into a shape. The tests work at three levels: directly on a
 * shape, through the creating tool held by a fixture, and through the whole plotter. At each level
 * mouse input comes from one reusable drag record, and a shape answers through two flags, one
 * asking to be added to the graph and one saying it is finished. Creation therefore depends on the
 * order of presses and releases, and the tests check the points or angles after each step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "common/graphics/CGPRectList.h"
#include "gui/graph/editor/CGraphCommandHistory.h"
#include "gui/graph/editor/CGraphDefaultRoot.h"
#include "gui/graph/editor/GraphEditorDoubles.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/plotter/CGraphPlotter.h"
#include "gui/graph/editor/tools/CGraphCreator.h"
#include "gui/graph/shapes/CLimnerGraphFactory.h"
#include "gui/graph/shapes/CLimnerObjBezier.h"
#include "gui/graph/shapes/CLimnerObjLine.h"
#include "gui/graph/shapes/CLimnerObjPolygon.h"
#include "gui/graph/shapes/CLimnerObjPolyline.h"
#include "gui/graph/shapes/CLimnerObjRectShapes.h"
#include "gui/graph/shapes/CLimnerObjSweeps.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/painting/support/SpySurface.h"

namespace limner_shapes_test {

// A drag record whose graph sits at (5, 7) in the window.
struct ShapeGesture
{
    CMouserTrackInfo record{nullptr};
    ShapeGesture() { record.seatOrigin.Set(5, 7); }
    // The mouse at graph point (x, y).
    CMouserTrackInfo* At(int32_t x, int32_t y)
    {
        // Window coordinates are stored, so a shape has to subtract the seat origin to get back to
        // (x, y): At(100, 50) stores (105, 57). Only lastPoint is written here; a test that needs
        // pressPoint sets it itself.
        record.lastPoint.Set(x + 5, y + 7);
        // The same record is handed out on each call, so a later At overwrites what an earlier
        // pointer shows. Copy the point if it must outlast the next call.
        return &record;
    }
};

template <typename Shape> RefPtr<Shape> MakeShape()
{
    // Adopt takes over the reference the new object starts with, so the shape goes when the
    // returned pointer does and tests need no release of their own.
    return RefPtr<Shape>::Adopt(new Shape());
}

// Press and release at the same graph point.
void ClickShape(IGPGraphObject* shape, ShapeGesture& gesture, int32_t x, int32_t y, bool* finished = nullptr)
{
    bool add = false;
    bool done = false;
    // The press comes first because a shape sees a click as two events. Both calls write the same
    // local flags, so what the caller gets in finished is the state after the release.
    shape->TrackCreate(gesture.At(x, y), true, nullptr, &add, &done, nullptr);
    shape->TrackCreate(gesture.At(x, y), false, nullptr, &add, &done, nullptr);
    if (finished != nullptr)
        *finished = done;
}

std::vector<CGPPoint> PointsOf(const CGraphObjPoints& shape, int n)
{
    // Copies n points by value so that they can be compared with a list and outlive later changes
    // to the shape. The count is not consulted: the caller must pass an n the array really holds.
    return std::vector<CGPPoint>(shape.GetPoints(), shape.GetPoints() + n);
}

// Capacity and count are separate: the array is extended by a block when a point no longer fits,
// and the spare slots must read as (0, 0).
TEST(CGraphObjPointsTest, PointArrayGrowsByWholeBlocksOfZeroPoints)
{
    RefPtr<CLimnerObjPolygon> polygon = MakeShape<CLimnerObjPolygon>();
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(polygon->AppendPoint(CGPPoint(i, i)));
    // Four points exactly fill the first block, so no growth is due yet; the fifth takes the
    // capacity from 4 to 8.
    EXPECT_EQ(polygon->GetCapacity(), 4);
    ASSERT_TRUE(polygon->AppendPoint(CGPPoint(5, 5)));
    EXPECT_EQ(polygon->GetCount(), 5);
    ASSERT_EQ(polygon->GetCapacity(), 8);
    // Slots 5 to 7 lie past the count but inside the capacity, so reading them is allowed and
    // shows that the new block was zeroed.
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(polygon->GetPoints()[i], CGPPoint(0, 0)) << i;

    // The block size belongs to the class: three points give a line a capacity of 4, made of two
    // blocks of 2.
    RefPtr<CLimnerObjLine> line = MakeShape<CLimnerObjLine>();
    ASSERT_TRUE(line->AppendPoint(CGPPoint(1, 1)));
    ASSERT_TRUE(line->AppendPoint(CGPPoint(2, 2)));
    EXPECT_EQ(line->GetCapacity(), 2);
    ASSERT_TRUE(line->AppendPoint(CGPPoint(3, 3)));
    EXPECT_EQ(line->GetCapacity(), 4) << "a line grows by 2";
}

TEST(CGraphObjPointsTest, ResizingScalesPointsAndLeavesAFlatAxisAlone)
{
    struct Case
    {
        const char* name;
        std::vector<CGPPoint> points;
        // A hit code is a base plus an index: kGraphHitHandle + n names a size handle of the
        // bounds, kGraphHitPoint + n names point n.
        int32_t hit;
        CGPPoint to;
        std::vector<CGPPoint> expected;
    };
    // A size handle scales each point by new size over old size: dragging the right side from 20
    // to 40 takes x = 10 to 20, while the y of the target is ignored. With equal x values the old
    // width is 0 and gives no ratio, so the points must stay. Point index 3 with three points is
    // one past the last and must change nothing.
    const Case kCases[] = {
        {"same x, right side handle",
         {{10, 0}, {10, 20}, {10, 40}},
         kGraphHitHandle + 4,
         {30, 0},
         {{10, 0}, {10, 20}, {10, 40}}},
        {"width doubled by the right side",
         {{0, 0}, {10, 5}, {20, 10}},
         kGraphHitHandle + 4,
         {40, 0},
         {{0, 0}, {20, 5}, {40, 10}}},
        {"bottom-right corner halves both",
         {{0, 0}, {20, 20}, {40, 40}},
         kGraphHitHandle + 5,
         {20, 20},
         {{0, 0}, {10, 10}, {20, 20}}},
        {"point handle moves one point",
         {{0, 0}, {20, 20}, {40, 40}},
         kGraphHitPoint + 1,
         {7, 9},
         {{0, 0}, {7, 9}, {40, 40}}},
        {"point handle past the count",
         {{0, 0}, {20, 20}, {40, 40}},
         kGraphHitPoint + 3,
         {7, 9},
         {{0, 0}, {20, 20}, {40, 40}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new polygon for each row, since resizing changes the points in place.
        RefPtr<CLimnerObjPolygon> polygon = MakeShape<CLimnerObjPolygon>();
        for (const CGPPoint& point : c.points)
            ASSERT_TRUE(polygon->AppendPoint(point));
        polygon->ResizeByHandle(c.hit, &c.to);
        EXPECT_EQ(PointsOf(*polygon, 3), c.expected);
    }
}

TEST(CGraphObjPointsTest, MementoBringsEveryPointBackAndPressOnPointsChangesNothing)
{
    RefPtr<CLimnerObjPolygon> polygon = MakeShape<CLimnerObjPolygon>();
    ShapeGesture gesture;
    // Both flags start true so that the checks below prove the shape writes false itself, instead
    // of passing on an untouched value.
    bool add = true;
    bool finished = true;
    polygon->TrackCreate(gesture.At(1, 2), true, nullptr, &add, &finished, nullptr);
    EXPECT_FALSE(add);
    polygon->TrackCreate(gesture.At(30, 4), false, nullptr, &add, &finished, nullptr);
    EXPECT_TRUE(add) << "the second point asks to be added";
    EXPECT_FALSE(finished);
    // Only the first press places a point; afterwards it is the release that adds one. If a press
    // added too, each click would leave two points.
    polygon->TrackCreate(gesture.At(50, 50), true, nullptr, &add, &finished, nullptr);
    ASSERT_EQ(polygon->GetCount(), 2) << "a press on an object with points changes nothing";
    EXPECT_EQ(PointsOf(*polygon, 2), (std::vector<CGPPoint>{{1, 2}, {30, 4}}));

    // The caller owns the memento and ends it with Destroy. The points are compared after that, so
    // the restored shape must not depend on the memento staying alive.
    IQXVObject* memento = polygon->CreateMemento();
    polygon->Offset(100, -100);
    polygon->MoveTo(7, 7);
    polygon->RestoreMemento(memento);
    memento->Destroy();
    EXPECT_EQ(PointsOf(*polygon, 2), (std::vector<CGPPoint>{{1, 2}, {30, 4}}));
    // Null must be accepted and leave the points as they are, not empty the shape.
    polygon->RestoreMemento(nullptr);
    EXPECT_EQ(polygon->GetCount(), 2);
}

// The phase counts the steps: 0 while the rectangle is dragged, 1 when the start angle is awaited,
// 2 when the end angle is. The shape asks to be added after the rectangle, but is finished and
// placed only after the end click.
TEST(CGraphObjSweepTest, ArcIsDraggedThenStartAndEndAreClicked)
{
    RefPtr<CLimnerObjArc> arc = MakeShape<CLimnerObjArc>();
    ShapeGesture gesture;
    bool add = false;
    bool finished = false;
    arc->TrackCreate(gesture.At(0, 0), true, nullptr, &add, &finished, nullptr);
    EXPECT_EQ(arc->GetPhase(), 0);
    arc->TrackCreate(gesture.At(100, 50), false, nullptr, &add, &finished, nullptr);
    EXPECT_TRUE(add);
    EXPECT_FALSE(finished);
    EXPECT_EQ(arc->GetPhase(), 1);
    EXPECT_EQ(arc->GetStoredRect(), CGPRect(0, 0, 100, 50)) << "moved into graph coordinates";

    // The rectangle's centre is (50, 25). A click at (100, 25) points straight right, angle 0; one
    // at (50, 0) points up, pi / 2, because angles run counter-clockwise although y grows
    // downwards.
    ClickShape(arc.Get(), gesture, 100, 25, &finished); // right of the centre
    EXPECT_EQ(arc->GetPhase(), 2);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(arc->IsPlaced());
    ClickShape(arc.Get(), gesture, 50, 0, &finished); // above the centre
    EXPECT_TRUE(finished);
    EXPECT_TRUE(arc->IsPlaced());
    EXPECT_NEAR(arc->GetStartAngle(), 0.0f, 1e-5);
    EXPECT_NEAR(arc->GetEndAngle(), 1.5707964f, 1e-5) << "radians, counter-clockwise";

    // Kept for an exact comparison: moving the start must leave the end untouched, not recompute
    // it to a nearby value.
    const float end = arc->GetEndAngle();
    // Straight below the centre is three quarters of a turn counter-clockwise, 3 pi / 2 or about
    // 4.712389, so the result stays positive instead of becoming -pi / 2.
    const CGPPoint below(50, 50);
    arc->ResizeByHandle(kGraphHitPoint + 0, &below);
    EXPECT_NEAR(arc->GetStartAngle(), 4.712389f, 1e-5);
    EXPECT_EQ(arc->GetEndAngle(), end) << "handle 0 moves only the start";
    EXPECT_EQ(arc->GetStoredRect(), CGPRect(0, 0, 100, 50));

    IQXVObject* memento = arc->CreateMemento();
    arc->Offset(10, 10);
    // The angles are changed as well as the rectangle, because the memento has to carry both.
    arc->SetAngles(1, 2);
    arc->RestoreMemento(memento);
    memento->Destroy();
    EXPECT_EQ(arc->GetStoredRect(), CGPRect(0, 0, 100, 50));
    EXPECT_EQ(arc->GetEndAngle(), end);
}

// The name is read as a number. Text without one, such as "abc" or "", counts as 0, and
// IsNameEmpty reports that zero code, not an empty string: "13" makes no shape either, yet is not
// empty.
TEST(CLimnerGraphFactoryTest, NamesChooseTheShapeOrNothing)
{
    RefPtr<CLimnerGraphFactory> factory = RefPtr<CLimnerGraphFactory>::Adopt(new CLimnerGraphFactory(1));
    struct Case
    {
        const char* name;
        bool makes;
        bool empty;
    };
    const Case kCases[] = {
        {"7", true, false}, {"0", false, true}, {"13", false, false}, {"abc", false, true}, {"", false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // One factory serves all rows, so each name must fully replace the code left by the row
        // before.
        factory->SetName(c.name);
        // CreateDefault may return null, and the adopting pointer then simply stays empty;
        // otherwise it releases the shape at the end of the row.
        RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(factory->CreateDefault(0));
        EXPECT_EQ(made.Get() != nullptr, c.makes);
        if (c.makes) {
            EXPECT_NE(dynamic_cast<CLimnerObjChord*>(made.Get()), nullptr);
        }
        EXPECT_EQ(factory->IsNameEmpty(), c.empty);
    }
    // The last row left the code at 0, so Create has nothing to make. The pen and brush checked
    // next were not set by this test and show the factory's initial style.
    RefPtr<IQXVObject> none = RefPtr<IQXVObject>::Adopt(factory->Create(nullptr, 0, nullptr));
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_EQ(factory->GetPen().style, 1);
    EXPECT_EQ(factory->GetBrush().GetKind(), 0u);
    EXPECT_EQ(factory->GetBrush().GetColor2(), 0xFF000000u);
}

TEST(CLimnerGraphFactoryTest, EachCodeMakesItsClass)
{
    struct Case
    {
        int code;
        // A reference, because std::type_info cannot be copied; the objects typeid names live
        // until the program ends, so it stays valid.
        const std::type_info& type;
    };
    const Case kCases[] = {
        {1, typeid(CLimnerObjPolyline)}, {2, typeid(CLimnerObjPolyline)}, {3, typeid(CLimnerObjLine)},
        {4, typeid(CLimnerObjBezier)},   {5, typeid(CLimnerObjArc)},      {6, typeid(CLimnerObjPie)},
        {7, typeid(CLimnerObjChord)},    {8, typeid(CLimnerObjRect)},     {9, typeid(CLimnerObjRoundRect)},
        {10, typeid(CLimnerObjEllipse)}, {11, typeid(CLimnerObjPolygon)}, {12, typeid(CLimnerObjCloud)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(CLimnerGraphFactory::CreateShape(c.code));
        ASSERT_NE(made.Get(), nullptr);
        // typeid compares the exact class, where a dynamic_cast would also accept a derived one.
        // It needs a real object, hence the ASSERT above it.
        EXPECT_EQ(typeid(*made), c.type);
    }
    // The values just outside 1 to 12 and the largest int must give null, not a default shape.
    for (int code : {-1, 0, 13, INT_MAX})
        EXPECT_EQ(RefPtr<IQXVObject>::Adopt(CLimnerGraphFactory::CreateShape(code)).Get(), nullptr) << code;
}

// A diagonal stroke from (0, 0) to (40, 40): a point hits it within three pixels of a
// segment, more with a wider pen; the empty corners of its bounds do not.
TEST(CLimnerObjPolylineTest, StrokeIsHitNearItsSegmentsAndSelected)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        uint16_t penWidth;
        bool hit;
    };
    // Distances decide the rows: (22, 20) is about 1.4 from the diagonal, (42, 42) about 2.8 from
    // its end and (43, 43) about 4.2, which is out of reach for pen width 1 but within it for
    // width 5. The corner (40, 0) is about 28 away, so a test against the bounds alone would fail
    // there.
    const Case kCases[] = {
        {"on a segment", {20, 20}, 1, true},
        {"beside it", {22, 20}, 1, true},
        {"past the end, within reach", {42, 42}, 1, true},
        {"past the end, out of reach", {43, 43}, 1, false},
        {"a wide pen reaches further", {43, 43}, 5, true},
        {"the bounds' empty corner", {40, 0}, 1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLimnerObjPolyline> stroke = MakeShape<CLimnerObjPolyline>();
        CGPPen pen;
        pen.Set(1, c.penWidth, 0, 0);
        stroke->SetShapeStyle(pen, CGPBrush());
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(stroke->AppendPoint(CGPPoint(i * 10, i * 10)));
        EXPECT_TRUE(stroke->IsSelectable());
        EXPECT_EQ(stroke->HitTest(nullptr, &c.point), c.hit);
        // Starts null so that a miss can be told from a hit: the shape is handed out only together
        // with the body code.
        IGPGraphObject* out = nullptr;
        EXPECT_EQ(stroke->HitTestDeep(nullptr, &c.point, nullptr, &out),
                  c.hit ? kGraphHitBody : kGraphHitNothing);
        EXPECT_EQ(out, c.hit ? stroke.Get() : nullptr);
    }
    RefPtr<CLimnerObjPolyline> stroke = MakeShape<CLimnerObjPolyline>();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(stroke->AppendPoint(CGPPoint(i * 10, i * 10)));
    // The band touches the bounds' top right but no segment of the diagonal. Selecting by a band
    // thus goes by the bounds, unlike the point test above.
    const CGPRect around(30, 0, 50, 10);
    EXPECT_TRUE(stroke->IntersectsRect(nullptr, &around)) << "a band over its bounds selects it";
    const CGPPoint corner(80, 80);
    // The corner goes from (40, 40) to (80, 80), doubling both axes, so the middle point (20, 20)
    // ends at (40, 40).
    stroke->ResizeByHandle(kGraphHitHandle + 5, &corner);
    EXPECT_EQ(stroke->GetPoints()[4], CGPPoint(80, 80)) << "the size handles scale it";
    EXPECT_EQ(stroke->GetPoints()[2], CGPPoint(40, 40));
}

// A root, its history and the creating tool with a limner factory of the code given.
class LimnerCreationFixture : public ::testing::Test
{
protected:
    // Call this before Press: the press is when the factory makes the shape, so a later change
    // does not affect the one in progress.
    void UseCode(const char* code) { factory->SetName(code); }
    void Press(int32_t x, int32_t y)
    {
        creator.OnPress(factory.Get(), root.Get(), nullptr, gesture.At(x, y));
    }
    void Drag(int32_t x, int32_t y) { creator.OnDrag(&tracker, nullptr, gesture.At(x, y)); }
    // The history is handed over at the release because adding the shape to the graph is a step
    // that can be undone.
    void Release(int32_t x, int32_t y) { creator.OnRelease(nullptr, gesture.At(x, y), history.Get()); }
    int32_t ChildCount() { return root->GetChildren()->GetCount(); }

    // Members are destroyed in reverse order, so the creator declared below goes before the root,
    // history and factory it is given as plain pointers. Keep it after them.
    RefPtr<CGraphDefaultRoot> root = RefPtr<CGraphDefaultRoot>::Adopt(new CGraphDefaultRoot);
    RefPtr<CGraphCommandHistory> history = RefPtr<CGraphCommandHistory>::Adopt(new CGraphCommandHistory);
    RefPtr<CLimnerGraphFactory> factory = RefPtr<CLimnerGraphFactory>::Adopt(new CLimnerGraphFactory(1));
    RecordingGraphTracker tracker;
    CGraphCreator creator;
    ShapeGesture gesture;
};

TEST_F(LimnerCreationFixture, StrokeDraggedThirtyMovesJoinsTheGraphOnRelease)
{
    UseCode("1");
    Press(0, 0);
    // Holds a reference of its own, since the creator lets go of the object on release and undo
    // then takes it out of the graph, while the test still reads it.
    RefPtr<IGPGraphObject> made(creator.GetObject());
    ASSERT_NE(made.Get(), nullptr);
    for (int i = 1; i <= 30; ++i)
        Drag(i, i * 2);
    EXPECT_EQ(ChildCount(), 0) << "not added while dragged";
    Release(31, 62);
    EXPECT_EQ(creator.GetObject(), nullptr) << "the release ends the stroke";
    ASSERT_EQ(ChildCount(), 1);
    auto* stroke = dynamic_cast<CLimnerObjPolyline*>(made.Get());
    ASSERT_NE(stroke, nullptr);
    // One point from the press, 30 from the drags and one from the release make 32, so index 31 is
    // the release point.
    EXPECT_EQ(stroke->GetCount(), 32);
    EXPECT_EQ(stroke->GetPoints()[31], CGPPoint(31, 62));
    EXPECT_TRUE(stroke->IsPlaced());
    ASSERT_TRUE(history->Undo());
    // Undo may either mark the object deleted or remove it from the children; both count as taken
    // out.
    EXPECT_TRUE(made->IsDeleted() || ChildCount() == 0) << "undo takes the stroke out";
}

// The shapes of points and sweeps widen the graph's content size by their bounds.
TEST(LimnerShapesExtentTest, PointAndSweepShapesWidenTheExtent)
{
    struct Case
    {
        int code;
        CGPRect extent;
    };
    // Points at (100, 200), (300, 250), (150, 400), the line the first two, the curve a
    // fourth at (120, 210); sweeps on (100, 200)-(300, 400). The line's bounds take the band
    // of width 1 around its segment.
    const Case kCases[] = {
        {1, CGPRect(0, 0, 300, 400)},  {3, CGPRect(0, 0, 300, 251)}, {4, CGPRect(0, 0, 300, 400)},
        {5, CGPRect(0, 0, 300, 400)},  {6, CGPRect(0, 0, 300, 400)}, {7, CGPRect(0, 0, 300, 400)},
        {11, CGPRect(0, 0, 300, 400)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        // The factory returns the general object type. The downcast holds because the codes listed
        // here all make graph objects.
        RefPtr<IGPGraphObject> shape = RefPtr<IGPGraphObject>::Adopt(
            static_cast<IGPGraphObject*>(CLimnerGraphFactory::CreateShape(c.code)));
        if (auto* points = dynamic_cast<CGraphObjPoints*>(shape.Get())) {
            const CGPPoint kPoints[] = {{100, 200}, {300, 250}, {150, 400}, {120, 210}};
            // A line takes two points, a curve four and the others three. The curve's fourth point
            // lies inside the box of the first three, so its extent equals that of codes 1 and 11.
            for (int i = 0; i < (c.code == 3 ? 2 : c.code == 4 ? 4 : 3); ++i)
                ASSERT_TRUE(points->AppendPoint(kPoints[i]));
        } else if (auto* sweep = dynamic_cast<CGraphObjSweep*>(shape.Get())) {
            // The corners are given the wrong way round, right before left and bottom before top;
            // the extent must still reach (300, 400).
            sweep->SetRect(CGPRect(300, 400, 100, 200));
        }
        // The extent is widened, not replaced: its left and top stay 0 although the shapes begin
        // at (100, 200).
        CGPRect extent(0, 0, 1, 1);
        shape->GetExtent(&extent);
        EXPECT_EQ(extent, c.extent);
    }
}

// Through the plotter, as the drawing widget drives it: a stroke drawn with the factory's
// code 1, then a click on it with the pointer (code 0) selects it.
TEST(LimnerPlotterTest, AStrokeDrawnIsSelectedByAClickAndWidensTheExtent)
{
    auto plotter = RefPtr<CGraphPlotter>::Adopt(new CGraphPlotter);
    RefPtr<CLimnerGraphFactory> factory = RefPtr<CLimnerGraphFactory>::Adopt(new CLimnerGraphFactory(1));
    factory->SetName("1");
    plotter->SetFactory(factory.Get());
    SpySurface surface;
    ShapeGesture gesture;
    // The record's At does not touch pressPoint, so it is set by hand, in window coordinates like
    // lastPoint.
    gesture.record.pressPoint = gesture.At(200, 100)->lastPoint;
    plotter->OnPress(&surface, gesture.At(200, 100));
    for (int32_t i = 1; i <= 10; ++i)
        plotter->OnDrag(&surface, gesture.At(200 + i * 10, 100 + i * 5));
    plotter->OnRelease(&surface, gesture.At(300, 150));
    IGPGraphObject* root = plotter->GetRoot();
    ASSERT_EQ(root->GetChildren()->GetCount(), 1);
    IGPGraphObject* stroke = root->GetChildren()->GetFirst();
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(plotter->GetContentSize(&width, &height));
    // The stroke ends at (300, 150); the content size comes out two larger on each axis.
    EXPECT_EQ(width, 302);
    EXPECT_EQ(height, 152);

    // Cleared first, so that the checks at the end can only pass through the click and not through
    // a selection left from drawing.
    root->GetSelection()->Clear();
    factory->SetName("0");
    // (250, 125) is the point of the fifth drag, so the click falls on the stroke itself.
    gesture.record.pressPoint = gesture.At(250, 125)->lastPoint;
    plotter->OnPress(&surface, gesture.At(250, 125));
    plotter->OnRelease(&surface, gesture.At(250, 125));
    EXPECT_TRUE(IsSelectedGraphObject(stroke));
    EXPECT_EQ(root->GetSelection()->GetCurrent(), stroke);
}

// The ends are clicked before the control points: press and release fill slots 0 and 3, the next
// two clicks slots 1 and 2. The order of the stored points therefore differs from the order of the
// clicks.
TEST_F(LimnerCreationFixture, BezierClicksFillZeroThreeOneTwo)
{
    UseCode("4");
    Press(0, 0);
    RefPtr<IGPGraphObject> made(creator.GetObject());
    auto* curve = dynamic_cast<CLimnerObjBezier*>(made.Get());
    ASSERT_NE(curve, nullptr);
    Release(90, 0);
    EXPECT_EQ(ChildCount(), 1) << "added after the second point";
    // The creator still holds the unfinished curve, so this press continues it instead of making a
    // second shape.
    Press(30, 40);
    Release(30, 40);
    // A press adds no point here, so the curve is still in progress until the release that
    // follows.
    Press(60, -40);
    EXPECT_NE(creator.GetObject(), nullptr);
    Release(60, -40);
    EXPECT_EQ(creator.GetObject(), nullptr) << "the fourth point finishes the curve";
    EXPECT_TRUE(curve->IsPlaced());
    EXPECT_EQ(PointsOf(*curve, 4), (std::vector<CGPPoint>{{0, 0}, {30, 40}, {60, -40}, {90, 0}}));
}

TEST(CLimnerObjBezierTest, TwoClicksEndedMakeAStraightCurve)
{
    RefPtr<CLimnerObjBezier> curve = MakeShape<CLimnerObjBezier>();
    ShapeGesture gesture;
    bool add = false;
    bool finished = false;
    curve->AddCreatePoint(gesture.At(10, 10), true, &add, &finished);
    curve->AddCreatePoint(gesture.At(10, 10), true, &add, &finished);
    EXPECT_EQ(curve->GetCount(), 1) << "a second press adds nothing";
    curve->AddCreatePoint(gesture.At(50, 30), false, &add, &finished);
    EXPECT_TRUE(add);
    EXPECT_FALSE(finished);
    // Ending early fills the missing control points from the ends: the start is doubled into slot
    // 1 and the end into slot 2, which draws a straight line.
    curve->EndCreate(nullptr, nullptr);
    ASSERT_EQ(curve->GetCount(), 4);
    EXPECT_EQ(PointsOf(*curve, 4), (std::vector<CGPPoint>{{10, 10}, {10, 10}, {50, 30}, {50, 30}}));
    EXPECT_TRUE(curve->IsPlaced());

    RefPtr<CLimnerObjBezier> three = MakeShape<CLimnerObjBezier>();
    for (CGPPoint point : {CGPPoint(0, 0), CGPPoint(40, 0), CGPPoint(20, 20)})
        three->AddCreatePoint(gesture.At(point.x, point.y), false, &add, &finished);
    // With one control point clicked, (20, 20), it serves for both slots 1 and 2.
    three->EndCreate(nullptr, nullptr);
    EXPECT_EQ(PointsOf(*three, 4), (std::vector<CGPPoint>{{0, 0}, {20, 20}, {20, 20}, {40, 0}}));
}

TEST(CLimnerObjPolygonTest, FirstVertexDraggedMovesTheLastAndClosingAppendsTheStart)
{
    RefPtr<CLimnerObjPolygon> polygon = MakeShape<CLimnerObjPolygon>();
    for (CGPPoint point : {CGPPoint(0, 0), CGPPoint(40, 0), CGPPoint(40, 30), CGPPoint(0, 0)})
        ASSERT_TRUE(polygon->AppendPoint(point));
    // Closing appends the start without checking whether the last point already equals it, so four
    // points become five.
    polygon->EndCreate(nullptr, nullptr);
    ASSERT_EQ(polygon->GetCount(), 5) << "closed on its start: point 0 once more";
    const CGPPoint moved(-5, -6);
    polygon->ResizeByHandle(kGraphHitPoint + 0, &moved);
    EXPECT_EQ(polygon->GetPoints()[0], moved);
    EXPECT_EQ(polygon->GetPoints()[4], moved) << "the last vertex follows the first";
    EXPECT_EQ(polygon->GetPoints()[1], CGPPoint(40, 0));

    RefPtr<CLimnerObjPolygon> pair = MakeShape<CLimnerObjPolygon>();
    ASSERT_TRUE(pair->AppendPoint(CGPPoint(3, 3)));
    ASSERT_TRUE(pair->AppendPoint(CGPPoint(3, 3)));
    pair->EndCreate(nullptr, nullptr);
    EXPECT_EQ(pair->GetCount(), 4) << "two equal points: the start twice more";

    // Indices 0 and 4 are the same corner of the closed polygon. The neighbours step over the
    // duplicate, so both give 3 and 1; otherwise a corner would be its own neighbour.
    int previous = -1;
    int next = -1;
    ASSERT_TRUE(polygon->GetNeighbours(0, &previous, &next));
    EXPECT_EQ(previous, 3);
    EXPECT_EQ(next, 1);
    ASSERT_TRUE(polygon->GetNeighbours(4, &previous, &next));
    EXPECT_EQ(previous, 3);
    EXPECT_EQ(next, 1);
}

TEST(CLimnerObjLineTest, RegionAtAPointOnTheSegmentIsTheBoxAroundIt)
{
    RefPtr<CLimnerObjLine> line = MakeShape<CLimnerObjLine>();
    ShapeGesture gesture;
    bool add = false;
    bool finished = false;
    line->TrackCreate(gesture.At(0, 0), true, nullptr, &add, &finished, nullptr);
    EXPECT_FALSE(finished);
    line->TrackCreate(gesture.At(40, 20), false, nullptr, &add, &finished, nullptr);
    EXPECT_TRUE(add);
    EXPECT_TRUE(finished) << "the second point ends the line";
    EXPECT_TRUE(line->IsPlaced());

    // (20, 10) is the midpoint of the segment. The region is one pixel to each side of it and
    // needs no surface, which is why null is enough here.
    CGPPoint on(20, 10);
    CGPRectList region;
    ASSERT_TRUE(line->GetRegion(nullptr, &on, &region));
    CGPRect bounds;
    region.GetBounds(bounds);
    EXPECT_EQ(bounds, CGPRect(19, 9, 21, 11));

    CGPPoint off(20, 30);
    CGPRectList none;
    EXPECT_FALSE(line->GetRegion(nullptr, &off, &none)) << "off the segment it needs a surface";

    CGPRect lineBounds;
    line->GetBounds(&lineBounds);
    EXPECT_EQ(lineBounds, CGPRect(0, -1, 40, 21)) << "the band's corners widen the points' box";
}

TEST(LimnerShapesBadInputTest, CoordinatesAtTheEndsAndLongStrokesStayDefined)
{
    RefPtr<CLimnerObjPolygon> polygon = MakeShape<CLimnerObjPolygon>();
    for (CGPPoint point : {CGPPoint(INT_MAX, INT_MAX), CGPPoint(INT_MIN, INT_MIN), CGPPoint(INT_MAX - 1, 0)})
        ASSERT_TRUE(polygon->AppendPoint(point));
    // The sum must stop at the largest int instead of wrapping to a negative value. The calls
    // after the check have no expectation of their own; they pass by completing.
    polygon->Offset(INT_MAX, INT_MAX);
    EXPECT_EQ(polygon->GetPoints()[0], CGPPoint(INT_MAX, INT_MAX));
    polygon->Grow(INT_MAX, INT_MAX);
    // The points now span nearly the whole int range, so a width computed in 32 bits would
    // overflow while scaling to this corner.
    const CGPPoint corner(INT_MIN, INT_MAX);
    polygon->ResizeByHandle(kGraphHitHandle + 1, &corner);
    polygon->MoveTo(INT_MIN, INT_MIN);

    RefPtr<CLimnerObjArc> arc = MakeShape<CLimnerObjArc>();
    // Reversed as well as extreme: the edges have to be ordered and the size and centre computed
    // without overflow.
    arc->SetRect(CGPRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    arc->Grow(INT_MAX, INT_MAX);
    arc->ResizeByHandle(kGraphHitPoint + 1, &corner);

    RefPtr<CLimnerObjPolyline> stroke = MakeShape<CLimnerObjPolyline>();
    ShapeGesture gesture;
    bool add = false;
    bool finished = false;
    // Releases walk along rows of 640, so the coordinates stay small (y reaches 156) and only the
    // number of points is put to the test.
    for (int i = 0; i < 100000; ++i)
        stroke->AddCreatePoint(gesture.At(i % 640, i / 640), false, &add, &finished);
    EXPECT_EQ(stroke->GetCount(), 100000);
    EXPECT_GE(stroke->GetCapacity(), 100000);
    stroke->AddCreatePoint(gesture.At(0, 0), true, &add, &finished);
    EXPECT_TRUE(finished) << "past the limit even a press finishes";
}

} // namespace limner_shapes_test
