/*
 * Checks that the shapes normalise their rectangles, accept empty point lists and clone themselves
 * completely. Clones are made through the CGPShape base and then examined in two ways: as text
 * from ShapeText, which shows the kind and the content, and through the getters of the concrete
 * type after a checked cast. Combinations own their two operands, so their clones are also tested
 * for having operands of their own.
 */
#include "gui/painting/shapes/CGPShape.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"
#include "gui/painting/support/ShapeText.h"

#include <gtest/gtest.h>

namespace {

// Clone returns a bare pointer that the caller owns; wrapping it at once frees it even when an
// assertion leaves the test early.
std::unique_ptr<CGPShape> CloneOf(const CGPShape& shape)
{
    return std::unique_ptr<CGPShape>(shape.Clone());
}

// A cast to a reference throws std::bad_cast on the wrong type, so a clone that lost its concrete
// class fails the test. The result is valid only as long as the pointer passed in keeps its shape.
template <typename T> const T& As(const std::unique_ptr<CGPShape>& shape)
{
    return dynamic_cast<const T&>(*shape);
}

CGPPointArray Points(std::initializer_list<CGPPoint> points)
{
    return CGPPointArray(points.begin(), static_cast<int>(points.size()));
}

// The ellipse clipper's pie starts at 3 pi / 2 and ends at 0.
constexpr float kThreeHalvesPi = 4.712389f;

TEST(CGPShapeTest, CloneKeepsKindAndContentInANewObject)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CGPShape> shape;
        const char* expected;
    };
    // The number before the colon is the shape's kind. The first row starts from an inverted
    // rectangle and must print it normalised, while its 12x12 corner stays as given although the
    // rectangle is only 10 by 10.
    Case cases[] = {
        {"round rectangle from an inverted rectangle",
         std::make_unique<CGPShapeRoundRect>(CGPRect(10, 10, 0, 0), 12, 12), "2:(0,0,10,10) corner 12x12"},
        {"round rectangle from a corner point",
         std::make_unique<CGPShapeRoundRect>(CGPRect(0, 0, 8, 6), CGPPoint(3, 2)), "2:(0,0,8,6) corner 3x2"},
        {"ellipse", std::make_unique<CGPShapeEllipse>(CGPRect(1, 2, 30, 40)), "3:(1,2,30,40)"},
        {"arc", std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 20, 20), kThreeHalvesPi, 0.0f, CGPShape::kArc),
         "7:(0,0,20,20) from 4.71239 to 0"},
        {"pie", std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 20, 20), kThreeHalvesPi, 0.0f, CGPShape::kPie),
         "8:(0,0,20,20) from 4.71239 to 0"},
        {"chord",
         std::make_unique<CGPShapeSweep>(CGPRect(0, 0, 20, 20), kThreeHalvesPi, 0.0f, CGPShape::kChord),
         "9:(0,0,20,20) from 4.71239 to 0"},
        {"line", std::make_unique<CGPShapeLine>(CGPPoint(1, 2), CGPPoint(30, 40), 1),
         "4:[(1,2) (30,40)] setting 1"},
        {"polygon", std::make_unique<CGPShapePolygon>(Points({{0, 0}, {9, 0}, {9, 9}, {4, 12}, {0, 9}})),
         "5:[(0,0) (9,0) (9,9) (4,12) (0,9)]"},
        {"Bezier", std::make_unique<CGPShapeBezier>(Points({{0, 0}, {5, 9}, {10, -9}, {15, 0}}), 1),
         "6:[(0,0) (5,9) (10,-9) (15,0)] setting 1"},
        {"two ellipses",
         std::make_unique<CGPShapeCombination>(CGPShapeCombination::kUnion,
                                               std::make_unique<CGPShapeEllipse>(CGPRect(0, 0, 10, 10)),
                                               std::make_unique<CGPShapeEllipse>(CGPRect(5, 5, 15, 15))),
         "12:2 of 3:(0,0,10,10) and 3:(5,5,15,15)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clone = CloneOf(*c.shape);
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), c.shape.get());
        // The source is checked after cloning, so a Clone that moved content out of it would fail
        // here.
        EXPECT_EQ(ShapeText(c.shape.get()), c.expected);
        EXPECT_EQ(ShapeText(clone.get()), c.expected);
    }
    // Index 9 is the combination, the last row of the table. A row inserted before it shifts the
    // index, and the cast then throws.
    const auto& both = dynamic_cast<const CGPShapeCombination&>(*cases[9].shape);
    auto clone = CloneOf(both);
    const auto& cloned = As<CGPShapeCombination>(clone);
    // Equal text would not reveal shared operands. Each combination owns its operands, so sharing
    // them would end in a double deletion.
    EXPECT_NE(cloned.GetFirst(), both.GetFirst());
    EXPECT_NE(cloned.GetSecond(), both.GetSecond());
}

TEST(CGPShapeTest, PointShapesTakeNoPointsFromNullOrEmptyLists)
{
    const CGPPoint one[] = {{1, 1}};
    // Three ways to have no points: a null pointer with a count of 3, a valid pointer with 0, and
    // a valid pointer with -1. Neither the null pointer nor the negative count may be followed.
    CGPShapePolygon fromNull(CGPPointArray(nullptr, 3));
    CGPShapePolygon fromNothing(CGPPointArray(one, 0));
    CGPShapeBezier fromNegative(CGPPointArray(one, -1), 1);
    for (const CGPShape* shape :
         {static_cast<const CGPShape*>(&fromNull), static_cast<const CGPShape*>(&fromNothing),
          static_cast<const CGPShape*>(&fromNegative)}) {
        auto clone = CloneOf(*shape);
        EXPECT_EQ(ShapeText(clone.get()), ShapeText(shape));
        // The comparison above would also hold if both shapes had the same stray points, so the
        // empty list is looked for as well.
        EXPECT_NE(ShapeText(clone.get()).find("[]"), std::string::npos);
    }
}

TEST(CGPShapeTest, RectangleShapesAreNormalisedAndCloneTheirContent)
{
    // Both axes are inverted: 10 and 0 become left 0 and right 10, 20 and 5 become top 5 and
    // bottom 20. The corner point gives the width as x and the height as y.
    CGPShapeRoundRect round(CGPRect(10, 20, 0, 5), CGPPoint(4, 3));
    EXPECT_EQ(round.GetRect(), CGPRect(0, 5, 10, 20));
    auto roundClone = CloneOf(round);
    EXPECT_EQ(roundClone->GetKind(), CGPShape::kRoundRect);
    EXPECT_EQ(As<CGPShapeRoundRect>(roundClone).GetRect(), CGPRect(0, 5, 10, 20));
    EXPECT_EQ(As<CGPShapeRoundRect>(roundClone).GetCornerWidth(), 4);
    EXPECT_EQ(As<CGPShapeRoundRect>(roundClone).GetCornerHeight(), 3);

    struct Case
    {
        const char* name;
        std::unique_ptr<CGPShape> shape;
        int kind;
    };
    Case cases[] = {
        {"rectangle", std::make_unique<CGPShapeRectBase>(CGPRect(5, 5, 1, 1)), CGPShape::kRect},
        {"ellipse", std::make_unique<CGPShapeEllipse>(CGPRect(5, 5, 1, 1)), CGPShape::kEllipse},
        {"pie", std::make_unique<CGPShapeSweep>(CGPRect(5, 5, 1, 1), 0.25f, 4.5f, CGPShape::kPie),
         CGPShape::kPie},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clone = CloneOf(*c.shape);
        EXPECT_EQ(clone->GetKind(), c.kind);
        // All three kinds derive from CGPShapeRectBase, so a single cast serves the whole table.
        EXPECT_EQ(As<CGPShapeRectBase>(clone).GetRect(), CGPRect(1, 1, 5, 5));
    }
    auto sweep = CloneOf(*cases[2].shape);
    // 0.25 and 4.5 are exact in binary, so comparing the floats for equality is sound.
    EXPECT_EQ(As<CGPShapeSweep>(sweep).GetStartAngle(), 0.25f);
    EXPECT_EQ(As<CGPShapeSweep>(sweep).GetEndAngle(), 4.5f);
}

TEST(CGPShapeTest, PointShapesCloneTheirPointsAndWidth)
{
    const CGPPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The source is a temporary that dies at the end of this statement, so the checks below read
    // points the clone must hold for itself.
    auto bezier = CloneOf(CGPShapeBezier(CGPPointArray(points, 4), 3));
    EXPECT_EQ(bezier->GetKind(), CGPShape::kBezier);
    EXPECT_EQ(As<CGPShapeBezier>(bezier).GetWidth(), 3);
    int count = 0;
    const CGPPoint* cloned = As<CGPShapeBezier>(bezier).GetPoints().GetData(count);
    // Asserted rather than expected, because cloned[2] is read next and needs the points to be
    // there.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(cloned[2], CGPPoint(10, 10));

    auto polygon = CloneOf(CGPShapePolygon(CGPPointArray(points, 3)));
    EXPECT_EQ(polygon->GetKind(), CGPShape::kPolygon);
    As<CGPShapePolygon>(polygon).GetPoints().GetData(count);
    EXPECT_EQ(count, 3);

    auto line = CloneOf(CGPShapeLine({1, 2}, {3, 4}, 5));
    EXPECT_EQ(line->GetKind(), CGPShape::kLine);
    EXPECT_EQ(As<CGPShapeLine>(line).GetWidth(), 5);
    // A line keeps its two ends as a point list, in the order given to the constructor.
    cloned = As<CGPShapeLine>(line).GetPoints().GetData(count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(cloned[1], CGPPoint(3, 4));
}

TEST(CGPShapeTest, CombinationsCloneDeeply)
{
    CGPPath path;
    path.MoveTo(1, 1);
    // The operands are of different kinds, so a clone that swapped them would show in the kind
    // checks below.
    CGPShapeCombination combination(CGPShapeCombination::kDifference, std::make_unique<CGPShapePath>(path),
                                    std::make_unique<CGPShapeEllipse>(CGPRect(0, 0, 4, 4)));
    auto clone = CloneOf(combination);
    const auto& copy = As<CGPShapeCombination>(clone);
    EXPECT_EQ(copy.GetOperation(), CGPShapeCombination::kDifference);
    ASSERT_NE(copy.GetFirst(), nullptr);
    EXPECT_NE(copy.GetFirst(), combination.GetFirst());
    EXPECT_EQ(copy.GetFirst()->GetKind(), CGPShape::kPath);
    EXPECT_EQ(copy.GetSecond()->GetKind(), CGPShape::kEllipse);

    // Both operands may be null. Clone has to test for that before cloning them, and the copy then
    // has a null operand too.
    CGPShapeCombination missing(CGPShapeCombination::kUnion, nullptr, nullptr);
    auto missingClone = CloneOf(missing);
    EXPECT_EQ(As<CGPShapeCombination>(missingClone).GetFirst(), nullptr);
}

} // namespace
