/*
 * Checks the conversion of rectangle lists and shapes to GDI regions, and of regions back to
 * lists. The regions are examined through their bounding box, through single points inside and
 * outside, or against a polygon region built by hand. The shape tests share a fixture whose Make
 * passes a shape and a place for its bounds to the converter, and whose leak check runs once the
 * test body has let its regions go. Bounds reported for a shape and the box of its region are
 * separate results and may differ.
 */
#include "platform_win32/win32/gdi/GdiRegions.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "gui/painting/support/PathSegments.h"
#include "platform_win32/win32/support/GdiTestDC.h"

#include <gtest/gtest.h>

namespace {

// Keeps the list's order, head first, so tests can check where AddRect put a rectangle.
std::vector<CGPRect> Rects(const CGPRectList& list)
{
    std::vector<CGPRect> rects;
    for (const CGPRectList::Node* node = list.GetHead(); node != nullptr; node = node->next)
        rects.push_back(node->rect);
    return rects;
}

// EqualRgn compares the covered area, so the starting point and direction of the expected polygon
// do not matter. The cast relies on CGPPoint having the same layout as POINT.
bool SameRegion(HRGN region, const CGPPoint* points, int count)
{
    HRGN expected = ::CreatePolygonRgn(reinterpret_cast<const POINT*>(points), count, ALTERNATE);
    bool same = ::EqualRgn(region, expected) != 0;
    ::DeleteObject(expected);
    return same;
}

// An empty region gives 0, 0, 0, 0, which the combination tests use to tell it from a missing
// region.
CGPRect Box(HRGN region)
{
    RECT box{};
    ::GetRgnBox(region, &box);
    return CGPRect(box.left, box.top, box.right, box.bottom);
}

TEST(GdiRegionsTest, RectListsTravelToRegionsAndBack)
{
    CGPRectList empty;
    EXPECT_FALSE(RectListToGdiRegion(&empty));
    EXPECT_FALSE(RectListToGdiRegion(nullptr));

    GdiLeakCheck leaks;
    {
        CGPRectList list;
        list.AddRect({0, 0, 10, 10});
        list.AddRect({20, 0, 30, 10});
        GdiRegion region = RectListToGdiRegion(&list);
        ASSERT_TRUE(region);
        EXPECT_EQ(Box(region.Get()), CGPRect(0, 0, 30, 10));
        CGPRectList back;
        ASSERT_TRUE(GdiRegionToRectList(region.Get(), &back));
        std::vector<CGPRect> rects = Rects(back);
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_EQ(rects[1], CGPRect(0, 0, 10, 10)) << "added in the region's order, newest first";
        EXPECT_EQ(rects[0], CGPRect(20, 0, 30, 10));
        EXPECT_EQ(back.GetStoredBounds(), CGPRect(0, 0, 30, 10));
        // Converting into the same list again must leave 2 rectangles, not 4.
        ASSERT_TRUE(GdiRegionToRectList(region.Get(), &back));
        EXPECT_EQ(back.GetCount(), 2) << "equal rectangles once";
    }
    EXPECT_EQ(leaks.Leaked(), 0);
    CGPRectList out;
    EXPECT_FALSE(GdiRegionToRectList(nullptr, &out));
}

class ShapeRegionTest : public testing::Test
{
protected:
    // Callers that do not care about the bounds get a throwaway rectangle, so the converter still
    // receives a valid place to write.
    GdiRegion Make(const CGPShape& shape, CGPRect* bounds = nullptr)
    {
        CGPRect ignored;
        return ShapeToGdiRegion(dc.Get(), &shape, bounds != nullptr ? bounds : &ignored);
    }

    // Every region the test made is gone by now.
    void TearDown() override { EXPECT_EQ(leaks.Leaked(), 0); }

    GdiTestDC dc{4, 4, 0};
    // Declared after the device context and so constructed after it; objects made while setting up
    // the device context come before the count starts.
    GdiLeakCheck leaks;
};

TEST_F(ShapeRegionTest, LinesAreBandsOfTheirWidth)
{
    GdiRegion band = Make(CGPShapeLine({0, 0}, {10, 0}, 4));
    ASSERT_TRUE(band);
    // Width 4 reaches 2 to each side of the line from (0, 0) to (10, 0).
    const CGPPoint expected[] = {{0, 2}, {0, -2}, {10, -2}, {10, 2}};
    EXPECT_TRUE(SameRegion(band.Get(), expected, 4));
    CGPRect bounds;
    // The end points are given in reverse to show that the bounds are put in order. They cover the
    // end points only, without the width.
    Make(CGPShapeLine({5, 6}, {1, 2}, 4), &bounds);
    EXPECT_EQ(bounds, CGPRect(1, 2, 5, 6));
    // No band exists for width 0 or for equal end points, the same two cases in which
    // GetNormalOffset answers false.
    EXPECT_FALSE(Make(CGPShapeLine({0, 0}, {10, 0}, 0)));
    EXPECT_FALSE(Make(CGPShapeLine({3, 3}, {3, 3}, 4)));
}

TEST_F(ShapeRegionTest, BezierShapesNeedFourPoints)
{
    const CGPPoint p[] = {{0, 0}, {0, 20}, {20, 20}, {20, 0}};
    EXPECT_FALSE(Make(CGPShapeBezier(CGPPointArray(p, 3), 0)));
    CGPRect bounds(0, 0, 1, 1);
    // Width 0 asks for the area between the curve and its chord; the width of 4 further down asks
    // for a band along the curve instead.
    GdiRegion chordArea = Make(CGPShapeBezier(CGPPointArray(p, 4), 0), &bounds);
    ASSERT_TRUE(chordArea);
    EXPECT_EQ(bounds, CGPRect(0, 0, 20, 20));
    // The curve reaches y = 15 halfway; the chord runs along y = 0.
    EXPECT_TRUE(::PtInRegion(chordArea.Get(), 10, 8));
    EXPECT_FALSE(::PtInRegion(chordArea.Get(), 10, 18));
    EXPECT_FALSE(::PtInRegion(chordArea.Get(), 10, -3));

    GdiRegion band = Make(CGPShapeBezier(CGPPointArray(p, 4), 4));
    ASSERT_TRUE(band);
    // Halfway the curve is at y = 15, so y = 12 is 3 away and still in the band, while y = 4 is 11
    // away and out.
    EXPECT_TRUE(::PtInRegion(band.Get(), 10, 12)) << "just inside the curve";
    EXPECT_FALSE(::PtInRegion(band.Get(), 10, 4)) << "near the chord";
}

TEST_F(ShapeRegionTest, RectangleKindsAndSweeps)
{
    struct Case
    {
        const char* name;
        // Owned through the base class so one table can hold every kind. The first rectangle is
        // given with its corners swapped, and its region must still span 2, 2 to 12, 8.
        std::unique_ptr<CGPShape> shape;
        CGPRect box;
        // Chosen to tell similar shapes apart: (20, 5) lies inside the chord but outside the arc,
        // though both have the same box.
        CGPPoint inside, outside;
    };
    // GDI's elliptic regions and path regions leave out the right and bottom edge.
    Case cases[] = {
        {"rectangle",
         std::make_unique<CGPShapeRectBase>(CGPRect(12, 8, 2, 2)),
         {2, 2, 12, 8},
         {11, 7},
         {12, 7}},
        {"rounded rectangle",
         std::make_unique<CGPShapeRoundRect>(CGPRect(0, 0, 20, 20), 10, 10),
         {0, 0, 19, 19},
         {10, 0},
         {0, 0}},
        {"ellipse", std::make_unique<CGPShapeEllipse>(CGPRect(0, 0, 20, 10)), {0, 0, 19, 9}, {10, 5}, {1, 1}},
        {"pie, right upper quarter",
         std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 40, 40), 0.0f, 1.5707964f, CGPShape::kPie),
         {19, 1, 39, 20},
         {28, 12},
         {12, 12}},
        {"chord",
         std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 40, 40), 0.0f, 3.1415927f, CGPShape::kChord),
         {0, 1, 39, 20},
         {20, 5},
         {20, 30}},
        {"arc, a one-pixel band",
         std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 40, 40), 0.0f, 3.1415927f, CGPShape::kArc),
         {0, 1, 39, 20},
         {20, 1},
         {20, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRect bounds;
        GdiRegion region = Make(*c.shape, &bounds);
        ASSERT_TRUE(region);
        EXPECT_EQ(Box(region.Get()), c.box);
        EXPECT_TRUE(::PtInRegion(region.Get(), c.inside.x, c.inside.y));
        EXPECT_FALSE(::PtInRegion(region.Get(), c.outside.x, c.outside.y));
        // The bounds are the shape's own rectangle, not the region's box: the ellipse reports 0,
        // 0, 20, 10 while its region ends at 19, 9. The cast throws if a case is not built on
        // CGPShapeRectBase.
        EXPECT_EQ(bounds, dynamic_cast<const CGPShapeRectBase&>(*c.shape).GetRect());
    }
}

TEST_F(ShapeRegionTest, PolygonsPathsAndCombinations)
{
    const CGPPoint triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    GdiRegion polygon = Make(CGPShapePolygon(CGPPointArray(triangle, 3)));
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(::PtInRegion(polygon.Get(), 5, 5));
    // The slanted side runs along x + y = 20, so (15, 15) is outside the triangle though inside
    // its box.
    EXPECT_FALSE(::PtInRegion(polygon.Get(), 15, 15));
    EXPECT_FALSE(Make(CGPShapePolygon(CGPPointArray(triangle, 2))));

    CGPPath path;
    CGPPathTestAccess::Add(path, CGPPath::kRectangle, {{1, 1}, {5, 5}});
    CGPRect bounds;
    GdiRegion pathRegion = Make(CGPShapePath(path), &bounds);
    ASSERT_TRUE(pathRegion);
    // The region loses the right and bottom edge of the path's rectangle, while the bounds below
    // keep it.
    EXPECT_EQ(Box(pathRegion.Get()), CGPRect(1, 1, 4, 4));
    EXPECT_EQ(bounds, CGPRect(1, 1, 5, 5));
    EXPECT_FALSE(Make(CGPShapePath(CGPPath())));

    // Two squares of 10 by 10 that overlap from x = 5 to x = 10, so most operations leave a box of
    // their own.
    auto combine = [](int operation) {
        return CGPShapeCombination(operation, std::make_unique<CGPShapeRectBase>(CGPRect(0, 0, 10, 10)),
                                   std::make_unique<CGPShapeRectBase>(CGPRect(5, 0, 15, 10)));
    };
    // In order: intersection, union, exclusive or, first without second, and an operation that is
    // not known. The third has the same box as the second, so the point check after the loop tells
    // them apart.
    const std::pair<int, CGPRect> boxes[] = {
        {1, {5, 0, 10, 10}}, {2, {0, 0, 15, 10}}, {3, {0, 0, 15, 10}}, {4, {0, 0, 5, 10}}, {5, {0, 0, 0, 0}}};
    for (const auto& [operation, box] : boxes) {
        SCOPED_TRACE(operation);
        GdiRegion region = Make(combine(operation));
        ASSERT_TRUE(region) << "an unknown operation gives an empty region, not none";
        EXPECT_EQ(Box(region.Get()), box);
    }
    GdiRegion xored = Make(combine(3));
    // x = 7 lies in the overlap, which exclusive or removes.
    EXPECT_FALSE(::PtInRegion(xored.Get(), 7, 5));
    EXPECT_FALSE(Make(combine(0)));
    EXPECT_FALSE(
        Make(CGPShapeCombination(1, std::make_unique<CGPShapeRectBase>(CGPRect(0, 0, 1, 1)), nullptr)));
    // The second shape is an empty path and yields no region. The result is then an empty region,
    // not the first square, even for a union.
    GdiRegion oneMissing =
        Make(CGPShapeCombination(2, std::make_unique<CGPShapeRectBase>(CGPRect(0, 0, 1, 1)),
                                 std::make_unique<CGPShapePath>(CGPPath())));
    ASSERT_TRUE(oneMissing);
    EXPECT_EQ(Box(oneMissing.Get()), CGPRect());
}

TEST_F(ShapeRegionTest, UnknownShapesGiveNoRegion)
{
    // Lets a test claim any kind number without being the class that belongs to it.
    struct Odd : CGPShape
    {
        explicit Odd(int kind) : CGPShape(kind) {}
        CGPShape* Clone() const override { return new Odd(*this); }
    };
    EXPECT_FALSE(Make(Odd(11)));
    // The converter must check the class as well as the kind, or it would read round-rectangle
    // fields that this object does not have.
    EXPECT_FALSE(Make(Odd(CGPShape::kRoundRect))) << "a kind whose class does not match";
    EXPECT_FALSE(Make(CGPShapeSweep(CGPRect(0, 0, 4, 4), 0.0f, 1.0f, CGPShape::kRoundRect)));
    EXPECT_FALSE(ShapeToGdiRegion(dc.Get(), nullptr, nullptr));
}

} // namespace
