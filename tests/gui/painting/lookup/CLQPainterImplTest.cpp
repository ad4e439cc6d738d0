/*
 * Tests the null painter, which stands in where no real one is found, and the behaviour painters
 * share through their base. The null painter draws nothing and leaves sizes and rectangles as they
 * were, yet still answers hit tests from the rectangle. The shared part is tested through a
 * painter that counts its live instances, which shows that only an explicit delete ends its life.
 */
#include "gui/painting/lookup/CLQPainterImpl.h"

#include <gtest/gtest.h>

#include "gui/painting/lookup/CLQNullPainter.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"

namespace {

TEST(CLQNullPainterTest, DrawsAndMeasuresNothing)
{
    CLQNullPainter painter;
    EXPECT_STREQ(painter.GetTypeName(), "");
    // The kind is "null" in any case, although the type name is empty; an empty name is no kind.
    EXPECT_TRUE(painter.IsKindOf("null"));
    EXPECT_TRUE(painter.IsKindOf("NULL"));
    EXPECT_FALSE(painter.IsKindOf(""));
    EXPECT_FALSE(painter.IsKindOf(nullptr));

    SpySurface surface;
    const CGPRect rect(0, 0, 10, 10);
    painter.Draw(&surface, &rect, nullptr);
    EXPECT_TRUE(surface.calls.empty());

    // Nonzero starting values, so that even writing zeros would show.
    int width = 7;
    int height = 9;
    painter.Measure(&surface, &width, &height, nullptr);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
    CGPRect content(1, 2, 3, 4);
    painter.AdjustContentRect(&surface, nullptr, &content, 0, nullptr);
    EXPECT_EQ(content, CGPRect(1, 2, 3, 4));

    EXPECT_FALSE(painter.IsOpaque(nullptr));
    EXPECT_EQ(painter.GetArrangeAdjuster(), nullptr);
    EXPECT_FALSE(painter.ReservedQuery(1, 2, 3, 4, 5));
}

TEST(CLQNullPainterTest, HitTestExcludesRightAndBottomEdges)
{
    struct Case
    {
        const char* name;
        int x;
        int y;
        bool hit;
    };
    // The rectangle covers 0 to 9 on both axes: (9, 9) is a hit, while x = 10 or y = 10 is already
    // outside.
    constexpr Case kCases[] = {
        {"inside corner", 9, 9, true}, {"origin", 0, 0, true},
        {"right edge", 10, 5, false},  {"bottom edge", 5, 10, false},
        {"left of it", -1, 5, false},  {"far away", INT32_MIN, INT32_MAX, false},
    };
    CLQNullPainter painter;
    const CGPRect rect(0, 0, 10, 10);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(painter.HitTest(nullptr, &rect, c.x, c.y), c.hit);
    }
    // Without a rectangle nothing is hit, not even the origin.
    EXPECT_FALSE(painter.HitTest(nullptr, nullptr, 0, 0));
}

// Counting does nothing, Clone answers null and a painter asked as a provider answers
// itself whatever the arguments.
TEST(CLQPainterImplTest, PaintersAreNotCountedAndAnswerThemselves)
{
    // The live count is shared by all counted painters, so the test compares against its starting
    // value.
    const int live = CountedPainter::Live();
    auto* painter = new CountedPainter;
    painter->AddRef();
    EXPECT_EQ(painter->Release(), 1);
    EXPECT_EQ(painter->Release(), 1);
    painter->Destroy();
    // Neither two releases nor Destroy deleted the painter, so it is still valid for the calls
    // below and must be deleted by hand.
    EXPECT_EQ(CountedPainter::Live(), live + 1);
    EXPECT_EQ(painter->Clone(0), nullptr);
    EXPECT_EQ(painter->GetPainter("x", nullptr, "y", 5), painter);
    EXPECT_EQ(painter->GetPainter(nullptr, nullptr, nullptr, -1), painter);
    EXPECT_TRUE(painter->IsKindOf("Counted"));
    // Kinds match as whole names; a prefix is not enough.
    EXPECT_FALSE(painter->IsKindOf("count"));
    EXPECT_EQ(painter->GetPainterPart(), painter);
    delete painter;
    EXPECT_EQ(CountedPainter::Live(), live);
}

} // namespace
