/*
 * Checks three small helpers: the text that joins the widgets of a stack into a path, the holder
 * that runs the beginning added last under a number, and the function that tells on which side of
 * a sloping line a point lies. The tests share no state of their own.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetBeginning.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/IGPWidgetStackerImpl.h"
#include "gui/widgets/arrange/PointAboveDiagonal.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTempBeginnings.h"

namespace {

class StackerTest : public WidgetTest
{
};

// Counts its runs and its references.
class CountingBeginning final : public IGPWidgetBeginning
{
public:
    void AddRef() override { ++m_count; }
    // Does not delete at zero: the objects live on the test's stack, and m_count starts at 1 for
    // that owner.
    int Release() override { return --m_count; }
    void Run() override { ++m_runs; }

    int m_count = 1;
    int m_runs = 0;
};

TEST_F(StackerTest, PathTextJoinsNamesOrIdsFromTheBottom)
{
    IGPWidgetStackerImpl stacker;
    std::string text = "stale";
    EXPECT_STREQ(WidgetStackPathText(&stacker, text, false), "");
    EXPECT_STREQ(WidgetStackPathText(nullptr, text, true), "");
    RefPtr<TestWidget> a = MakeRef<TestWidget>();
    RefPtr<TestWidget> b = MakeRef<TestWidget>();
    a->SetName("a");
    b->SetName("b");
    a->SetId(3);
    b->SetId(7);
    const int before = CountOf(a.Get());
    stacker.Push(a.Get());
    // Leaves no entry: the path below is a/b, and the third Pop finds the stack empty.
    stacker.Push(nullptr);
    stacker.Push(b.Get());
    EXPECT_EQ(CountOf(a.Get()), before + 1);
    EXPECT_STREQ(WidgetStackPathText(&stacker, text, false), "a/b");
    EXPECT_STREQ(WidgetStackPathText(&stacker, text, true), "3/7");

    // Pop hands over the stack's reference, so Adopt takes it without adding one.
    RefPtr<IGPWidget2> top = RefPtr<IGPWidget2>::Adopt(stacker.Pop());
    EXPECT_EQ(top.Get(), b.Get());
    EXPECT_STREQ(WidgetStackPathText(&stacker, text, false), "a");
    RefPtr<IGPWidget2> bottom = RefPtr<IGPWidget2>::Adopt(stacker.Pop());
    EXPECT_EQ(stacker.Pop(), nullptr);
    bottom = nullptr;
    EXPECT_EQ(CountOf(a.Get()), before);
}

TEST_F(StackerTest, BeginningsRunOneObjectOfAStack)
{
    CountingBeginning first;
    CountingBeginning second;
    {
        CWidgetTempBeginnings beginnings;
        beginnings.Add(1, &first);
        beginnings.Add(1, &second);
        beginnings.Add(2, &first);
        beginnings.Add(0, nullptr);
        // Two and not three: one for the test, one from Add(1, &first). Add(2, &first) took none,
        // and RunOne(2) runs nothing.
        EXPECT_EQ(first.m_count, 2);
        beginnings.RunOne(0);
        beginnings.RunOne(2);
        EXPECT_EQ(first.m_runs + second.m_runs, 0);
        // Runs the object added last and gives back its reference; first stays held and is
        // released without a run when beginnings ends.
        beginnings.RunOne(1);
        EXPECT_EQ(second.m_runs, 1);
        EXPECT_EQ(second.m_count, 1);
        EXPECT_EQ(first.m_runs, 0);
    }
    EXPECT_EQ(first.m_count, 1);
    EXPECT_EQ(first.m_runs, 0);
}

TEST(PointAboveDiagonalTest, AnswersBySideOfTheLine)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        int32_t a, b, c;
        // -1 outside the rectangle, 1 on or below the line, 0 above it.
        int8_t expected;
    };
    // The line runs from (0, 10) down to (10, 0) in a 10 x 10 rectangle.
    const Case cases[] = {
        {"outside", {20, 5}, 10, 10, 10, -1},        {"outside, above", {5, -1}, 10, 10, 10, -1},
        {"on the line", {4, 6}, 10, 10, 10, 1},      {"below the line", {9, 9}, 10, 10, 10, 1},
        {"above the line", {2, 3}, 10, 10, 10, 0},   {"no divisor, under a", {2, 5}, 5, 10, 0, 1},
        {"no divisor, over a", {2, 4}, 5, 10, 0, 0}, {"extreme slope", {9, 0}, INT_MIN, INT_MAX, 1, 1},
    };
    // y grows downwards, and the rows with a divisor agree with a line at height a - b * x / c: at
    // x = 2 that is 10 - 2 = 8, so (2, 3) lies above. With c = 0, y is compared with a itself. In
    // the extreme row 9 * INT_MAX does not fit into 32 bits.
    const CGPRect rect(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointAboveDiagonal(rect, c.point, c.a, c.b, c.c), c.expected);
    }
}

} // namespace
