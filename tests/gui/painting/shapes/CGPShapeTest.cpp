#include "gui/painting/shapes/CGPShape.h"

#include <memory>

#include "gui/painting/shapes/CGPShapeBezier.h"
#include "gui/painting/shapes/CGPShapeCombination.h"
#include "gui/painting/shapes/CGPShapeEllipse.h"
#include "gui/painting/shapes/CGPShapeLine.h"
#include "gui/painting/shapes/CGPShapePath.h"
#include "gui/painting/shapes/CGPShapePolygon.h"
#include "gui/painting/shapes/CGPShapeRoundRect.h"
#include "gui/painting/shapes/CGPShapeSweep.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CGPShape> CloneOf(const CGPShape& shape)
{
    return std::unique_ptr<CGPShape>(shape.Clone());
}

template <typename T> const T& As(const std::unique_ptr<CGPShape>& shape)
{
    return dynamic_cast<const T&>(*shape);
}

TEST(CGPShapeTest, RectangleShapesAreNormalisedAndCloneTheirContent)
{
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
        EXPECT_EQ(As<CGPShapeRectBase>(clone).GetRect(), CGPRect(1, 1, 5, 5));
    }
    auto sweep = CloneOf(*cases[2].shape);
    EXPECT_EQ(As<CGPShapeSweep>(sweep).GetStartAngle(), 0.25f);
    EXPECT_EQ(As<CGPShapeSweep>(sweep).GetEndAngle(), 4.5f);
}

TEST(CGPShapeTest, PointShapesCloneTheirPointsAndWidth)
{
    const CGPPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto bezier = CloneOf(CGPShapeBezier(CGPPointArray(points, 4), 3));
    EXPECT_EQ(bezier->GetKind(), CGPShape::kBezier);
    EXPECT_EQ(As<CGPShapeBezier>(bezier).GetWidth(), 3);
    int count = 0;
    const CGPPoint* cloned = As<CGPShapeBezier>(bezier).GetPoints().GetData(count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(cloned[2], CGPPoint(10, 10));

    auto polygon = CloneOf(CGPShapePolygon(CGPPointArray(points, 3)));
    EXPECT_EQ(polygon->GetKind(), CGPShape::kPolygon);
    As<CGPShapePolygon>(polygon).GetPoints().GetData(count);
    EXPECT_EQ(count, 3);

    auto line = CloneOf(CGPShapeLine({1, 2}, {3, 4}, 5));
    EXPECT_EQ(line->GetKind(), CGPShape::kLine);
    EXPECT_EQ(As<CGPShapeLine>(line).GetWidth(), 5);
    cloned = As<CGPShapeLine>(line).GetPoints().GetData(count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(cloned[1], CGPPoint(3, 4));
}

TEST(CGPShapeTest, CombinationsCloneDeeply)
{
    CGPPath path;
    path.MoveTo(1, 1);
    CGPShapeCombination combination(CGPShapeCombination::kDifference, std::make_unique<CGPShapePath>(path),
                                    std::make_unique<CGPShapeEllipse>(CGPRect(0, 0, 4, 4)));
    auto clone = CloneOf(combination);
    const auto& copy = As<CGPShapeCombination>(clone);
    EXPECT_EQ(copy.GetOperation(), CGPShapeCombination::kDifference);
    ASSERT_NE(copy.GetFirst(), nullptr);
    EXPECT_NE(copy.GetFirst(), combination.GetFirst());
    EXPECT_EQ(copy.GetFirst()->GetKind(), CGPShape::kPath);
    EXPECT_EQ(copy.GetSecond()->GetKind(), CGPShape::kEllipse);

    CGPShapeCombination missing(CGPShapeCombination::kUnion, nullptr, nullptr);
    auto missingClone = CloneOf(missing);
    EXPECT_EQ(As<CGPShapeCombination>(missingClone).GetFirst(), nullptr);
}

} // namespace
