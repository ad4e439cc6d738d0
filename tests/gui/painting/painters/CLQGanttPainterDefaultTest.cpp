/*
 * Tests the Gantt painter by drawing small task trees on a SpySurface and comparing the recorded
 * calls. The painter reads times and children from a TaskDouble and writes layout results, such as
 * the expander's place and the latest end time, into the task's attribute bag, where the tests
 * look for them. Preferred size, expander clicks and cached extents rest on what an earlier Draw
 * left, so those tests draw first. Expected places follow from days 17 pixels wide and rows 28
 * pixels high.
 */
#include "gui/painting/painters/CLQGanttPainterDefault.h"

#include <string>
#include <vector>

#include "BD/IBDGanttTask.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/painting/support/GanttTestTimes.h"
#include "gui/painting/support/SpySurface.h"

#include <gtest/gtest.h>

namespace {

using Calls = SpySurface::Calls;

using namespace gantt_times;

class TaskDouble;

// Walks a task double's children.
class ChildIterator final : public CLQObjectIterator
{
public:
    // Copies the child list, so a walk under way is not disturbed when a test gives the task other
    // children.
    explicit ChildIterator(const std::vector<TaskDouble*>& children) : m_children(children) {}
    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_children.size(); }
    void* GetCurrent() override;

private:
    std::vector<TaskDouble*> m_children;
    size_t m_index = 0;
};

// A task whose values a test sets; it counts the change notifications, each of which
// moves its version on.
class TaskDouble final : public CLQObjectImpl<IBDGanttTask>
{
public:
    TaskDouble(const char* taskName, int64_t taskBegin, int64_t taskEnd)
        : name(taskName), begin(taskBegin), end(taskEnd)
    {
    }

    // Owned by the test.
    void AddRef() override {}
    // Never reports 0 and never deletes, because the doubles live on the test's stack.
    int Release() override { return 1; }
    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    // This number moves when the task changes, while GetVersion stays at 1. Tests may also raise
    // version directly, which changes this count without adding to notified.
    int GetChangeCount() override { return static_cast<int>(version); }
    void Touch() override
    {
        ++notified;
        ++version;
    }
    int GetVersion() override { return 1; }
    const char* GetTypeName() override { return "IBDGanttTask"; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return bag.Get(); }
    IQXVObjectIterator* CreateIterator() override
    {
        return children.empty() ? nullptr : new ChildIterator(children);
    }

    const char* GetName() override { return name.c_str(); }
    int64_t GetBeginTime() override { return begin; }
    int64_t GetEndTime() override { return end; }
    int64_t GetBeginTime2() override { return secondBegin; }
    int64_t GetEndTime2() override { return secondEnd; }
    int32_t GetPercent() override { return percent; }
    bool HasChildren() override { return !children.empty(); }
    // The painter only reads; the editing operations are not used here.
    IBDGanttTask* AddChild(const char*) override { return nullptr; }
    void RemoveChild(IBDGanttTask*, bool) override {}
    void SetName(const char*) override {}
    void AddToBeginTime(int64_t) override {}
    void SetEndTime(int64_t) override {}
    const char* GetDescription() override { return ""; }
    void SetDescription(const char*) override {}
    void SetBeginTime2(int64_t) override {}
    void SetEndTime2(int64_t) override {}
    void SetPercent(int32_t) override {}
    IBDGanttTask* GetParent() override { return nullptr; }
    void SetParent(IBDGanttTask*) override {}
    void RemoveAllChildren() override {}

    bool Expanded() { return bag->GetBool("expanded"); }
    CGPRect ExpandRect()
    {
        CGPRect rect(-1, -1, -1, -1);
        bag->GetRect("expand_rect", rect);
        return rect;
    }

    std::string name;
    int64_t begin;
    int64_t end;
    int64_t secondBegin = 0;
    int64_t secondEnd = 0;
    int32_t percent = 0;
    std::vector<TaskDouble*> children;
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    uint32_t version = 1;
    int notified = 0;
};

// Defined here because the cast needs the complete TaskDouble type. It goes through IBDGanttTask*
// since a void pointer has to be turned back into the type it was made from, and the painter knows
// only the interface.
void* ChildIterator::GetCurrent()
{
    return static_cast<IBDGanttTask*>(m_children[m_index]);
}

// Root "R" with children "A" (Wednesday to Thursday) and "B" (the next Monday to Tuesday).
struct Chart
{
    // The children are addresses of this chart's own members, so a copied Chart would still point
    // at the tasks of the first one.
    Chart() { root.children = {&a, &b}; }

    Calls Draw(CLQGanttPainterDefault& painter, const CGPRect& rect = CGPRect(0, 0, 400, 200))
    {
        SpySurface spy;
        PainterContext context{0, nullptr, nullptr, &root, nullptr};
        painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }

    TaskDouble root{"R", kWednesday, kTuesday};
    TaskDouble a{"A", kWednesday + 9 * kHour, kWednesday + kDay + 18 * kHour};
    TaskDouble b{"B", kMonday20240101 + 7 * kDay + 9 * kHour, kTuesday + 18 * kHour};
};

bool Contains(const Calls& calls, const std::string& call)
{
    for (const std::string& c : calls)
        if (c == call)
            return true;
    return false;
}

// rfind at position 0 looks only at the start of the text, so this counts calls by prefix and
// leaves the tail of a DrawText open.
size_t CountPrefix(const Calls& calls, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& c : calls)
        count += c.rfind(prefix, 0) == 0;
    return count;
}

TEST(CLQGanttPainterDefaultTest, PreferredSizeAfterADrawing)
{
    Chart chart;
    CLQGanttPainterDefault painter;
    EXPECT_EQ(painter.GetKind(), 8003);
    EXPECT_EQ(painter.GetArrangeAdjuster(), static_cast<IGPArrangeAdjuster*>(&painter));
    chart.Draw(painter);
    EXPECT_EQ(painter.GetTaskTable().GetWidth(), 26);
    EXPECT_EQ(painter.GetTaskTable().GetRowHeight(), 28);
    int32_t width = -1;
    int32_t height = -1;
    // The height is the header's 34, two rows of 28 and 5 more: 34 + 56 + 5 = 95. The width is the
    // table's 26 and two weeks of 17 pixels a day, 26 + 238 = 264, and one more pixel.
    painter.GetArrangeAdjuster()->AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 265);
    EXPECT_EQ(height, 95);
    EXPECT_TRUE(chart.root.Expanded());

    painter.SetShowPercentColumn(true);
    chart.Draw(painter);
    EXPECT_EQ(painter.GetTaskTable().GetWidth(), 60);
    painter.GetArrangeAdjuster()->AdjustPreferredSize(nullptr, nullptr, nullptr, nullptr);
}

TEST(CLQGanttPainterDefaultTest, DrawsHeaderRowsAndFrame)
{
    Chart chart;
    CLQGanttPainterDefault painter;
    const Calls calls = chart.Draw(painter);
    // The header has two lines of 17 pixels, so the first task row starts at 34 and the second at
    // 34 + 28 = 62. The day columns begin with a Sunday right of the 26 wide table, hence the S at
    // 26.
    EXPECT_EQ(CountPrefix(calls, "DrawText (0,0,26,17),\"Time\""), 1u);
    EXPECT_EQ(CountPrefix(calls, "DrawText (0,17,26,34),\"Task\""), 1u);
    EXPECT_EQ(CountPrefix(calls, "DrawText (26,17,43,34),\"S\""), 1u);
    // Two rows at depth 0 in the first level colour, below the header.
    EXPECT_TRUE(Contains(calls, "FillRect 0,35,26,61,brush(1,0,FFFFFFFF,FFFFFFFF)"));
    EXPECT_TRUE(Contains(calls, "FillRect 0,63,26,89,brush(1,0,FFFFFFFF,FFFFFFFF)"));
    EXPECT_EQ(CountPrefix(calls, "DrawText (0,34,9,62),\"A\""), 1u);
    EXPECT_EQ(CountPrefix(calls, "DrawText (0,62,9,90),\"B\""), 1u);
    // Bars from x(t) right of the table: A from Wednesday 09:00 to Thursday 18:00.
    EXPECT_TRUE(Contains(calls, "DrawRect 77,38,111,58,pen(1,1,0,FF8A8A8A)"));
    // The lines and the frame ring of (0, 0, 399, 199).
    EXPECT_TRUE(Contains(calls, "DrawLine 26,34,26,200,pen(1,1,0,FF800000)"));
    EXPECT_TRUE(Contains(calls, "DrawLine 0,34,400,34,pen(1,1,0,FF800000)"));
    // The ring is drawn last so that nothing covers it, which is why the final four calls are
    // compared. The size check keeps end() - 4 inside the list.
    const size_t n = calls.size();
    ASSERT_GE(n, 4u);
    const Calls ring(calls.end() - 4, calls.end());
    const Calls expected{"FillRect 0,0,399,1,brush(1,0,FF800000,FFFFFFFF)",
                         "FillRect 0,198,399,199,brush(1,0,FF800000,FFFFFFFF)",
                         "FillRect 0,1,1,198,brush(1,0,FF800000,FFFFFFFF)",
                         "FillRect 398,1,399,198,brush(1,0,FF800000,FFFFFFFF)"};
    EXPECT_EQ(ring, expected);
}

TEST(CLQGanttPainterDefaultTest, NoRangeNoHeaderAndNoChildrenNoRows)
{
    Chart chart;
    // A begin of 0 means no time, and the root's second begin of -5 does not count either, so no
    // range remains and no header is drawn.
    chart.root.begin = chart.a.begin = chart.b.begin = 0;
    chart.root.secondBegin = -5;
    CLQGanttPainterDefault painter;
    Calls calls = chart.Draw(painter);
    EXPECT_EQ(CountPrefix(calls, "DrawText (0,0,26,17)"), 0u);
    EXPECT_EQ(CountPrefix(calls, "DrawText (26,17,43,34)"), 0u);

    // Here the range is valid but there are no children: the header is drawn without rows, and the
    // height is its 34 plus the same 5 pixels.
    TaskDouble lone("R", kWednesday, kTuesday);
    SpySurface spy;
    PainterContext context{0, nullptr, nullptr, &lone, nullptr};
    const CGPRect rect(0, 0, 400, 200);
    painter.Draw(&spy, &rect, &context);
    EXPECT_EQ(CountPrefix(spy.calls, "DrawText (0,0,26,17),\"Time\""), 1u);
    EXPECT_EQ(CountPrefix(spy.calls, "DrawRect "), 0u) << "no bars, no expanders";
    EXPECT_TRUE(Contains(spy.calls, "FillRect 10,34,26,200,brush(1,0,FFE9E9E9,FFFFFFFF)"));
    int32_t height = 0;
    painter.AdjustPreferredSize(nullptr, nullptr, nullptr, &height);
    EXPECT_EQ(height, 34 + 2 + 3);
}

// The bars of A on its row, pair by pair; see the table above CLQGanttBarDrawer::DrawBar.
TEST(CLQGanttPainterDefaultTest, BarsShowTheComparedSpan)
{
    struct Case
    {
        const char* name;
        int64_t secondBegin; // after A's begin
        int64_t secondEnd;   // after A's end
        Calls expected;
    };
    // Sunday starts at x = 0, so Wednesday begins at 3 * 17 = 51 and Thursday ends at 5 * 17 = 85;
    // the working day from 9:00 to 18:00 fills a whole column. 150 percent of the 34 pixels is 51,
    // so the done part runs on to 102. A shifted second time adds a strip one day wide, and the
    // outline covers both spans together.
    const Case kCases[] = {
        {"first pair only, 150 percent",
         0,
         0,
         {"FillRect 51,4,85,24,brush(2,1,FFC6C6C6,FF8A8A8A)",
          "FillRect 51,4,102,24,brush(2,1,FFEE0000,FF620000)", "DrawRect 51,4,85,24,pen(1,1,0,FF8A8A8A)"}},
        {"second begin a day before",
         -kDay,
         0,
         {"FillRect 34,4,51,24,brush(2,1,FFFFFF00,FFDADA00)", "DrawRect 34,4,85,24,pen(1,1,0,FF8A8A8A)"}},
        {"second begin a day after",
         kDay,
         0,
         {"FillRect 51,4,68,24,brush(2,1,FFFFFFFF,FFDADADA)", "DrawRect 51,4,85,24,pen(1,1,0,FF8A8A8A)"}},
        {"second end a day before",
         0,
         -kDay,
         {"FillRect 68,4,85,24,brush(2,1,FF00A800,FF006200)", "DrawRect 51,4,85,24,pen(1,1,0,FF8A8A8A)"}},
        {"second end a day after",
         0,
         kDay,
         {"FillRect 85,4,102,24,brush(2,1,FF0000A8,FF000062)", "DrawRect 51,4,102,24,pen(1,1,0,FF8A8A8A)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQGanttTimeAxis axis;
        SpySurface header;
        // The axis gets its time range here, so this must run before any bar is drawn. The
        // header's calls go to a separate surface to keep them out of the comparison.
        ASSERT_TRUE(axis.DrawHeader(header, CGPRect(0, 0, 1000, 100), kWednesday, kTuesday));
        TaskDouble task("A", kWednesday + 9 * kHour, kWednesday + kDay + 18 * kHour);
        task.percent = 150;
        // An offset of 0 leaves the second time at 0, which the bar drawer takes as no second
        // time.
        task.secondBegin = c.secondBegin != 0 ? task.begin + c.secondBegin : 0;
        task.secondEnd = c.secondEnd != 0 ? task.end + c.secondEnd : 0;
        SpySurface spy;
        CLQGanttBarDrawer().DrawBar(spy, axis, CGPRect(0, 0, 1000, 28), task);
        // The first case also checks the fills of the bar and its done part; the others skip those
        // two calls and compare from the strip on.
        const Calls afterDone(spy.calls.begin() + (c.secondBegin == 0 && c.secondEnd == 0 ? 0 : 2),
                              spy.calls.end());
        EXPECT_EQ(afterDone, c.expected);
    }
}

// The parent's version is what counts: a child that changed alone leaves the extents.
TEST(CLQGanttPainterDefaultTest, CachedExtentsFollowTheParentsVersion)
{
    Chart chart;
    CLQGanttPainterDefault painter;
    chart.Draw(painter);
    // The drawing stored this in the root's bag. It is B's end, which is later than the root's
    // own.
    const int64_t end = chart.root.bag->GetInt64("max_end_time");
    EXPECT_EQ(end, kTuesday + 18 * kHour);
    chart.b.end += 30 * kDay;
    // Only B's count moves here, so the stored end is kept although B now ends 30 days later. It
    // is worked out again once the root's count has moved.
    ++chart.b.version;
    chart.Draw(painter);
    EXPECT_EQ(chart.root.bag->GetInt64("max_end_time"), end);
    ++chart.root.version;
    chart.Draw(painter);
    EXPECT_EQ(chart.root.bag->GetInt64("max_end_time"), kTuesday + 30 * kDay + 18 * kHour);
}

TEST(CLQGanttPainterDefaultTest, ExpanderClickTogglesTheTask)
{
    Chart chart;
    TaskDouble child("A1", kWednesday, kWednesday + kDay);
    chart.a.children = {&child};
    CLQGanttPainterDefault painter;
    const Calls calls = chart.Draw(painter);
    // B has no children and so an empty box. A's is 10 pixels square and centred in its row from
    // 34 to 62: the middle is 48, which gives 43 to 53.
    EXPECT_EQ(chart.b.ExpandRect(), CGPRect());
    const CGPRect box = chart.a.ExpandRect();
    EXPECT_EQ(box, CGPRect(12, 43, 22, 53));
    EXPECT_TRUE(Contains(calls, "DrawLine 17,45,17,51,pen(1,1,0,FF080808)"))
        << "the plus of a collapsed task";

    // The box is half-open: x = right is already outside, while left and bottom - 1 are inside.
    // The click finds A by the box that the drawing stored, so a drawing must come first.
    const CGPPoint outside(box.right, box.top);
    EXPECT_FALSE(painter.ClickExpander(&outside, &chart.root));
    EXPECT_EQ(chart.a.notified, 0);
    const CGPPoint inside(box.left, box.bottom - 1);
    EXPECT_TRUE(painter.ClickExpander(&inside, &chart.root));
    EXPECT_TRUE(chart.a.Expanded());
    EXPECT_EQ(chart.a.notified, 1);
    EXPECT_FALSE(painter.ClickExpander(nullptr, &chart.root));
    EXPECT_FALSE(painter.ClickExpander(&inside, nullptr));

    // The child's row appears at the next drawing, one level in.
    ++chart.root.version;
    // The click touched A alone, which is why the root's count was raised by hand. A1 takes the
    // place that B's row had, 62 to 90.
    const Calls again = chart.Draw(painter);
    EXPECT_EQ(CountPrefix(again, "DrawText (0,62,16,90),\"A1\""), 1u);
}

TEST(CLQGanttPainterDefaultTest, SettersAndIgnoredPairs)
{
    CLQGanttPainterDefault painter;
    uint32_t top = 0xDEADBEEF;
    uint32_t bottom = 0xDEADBEEF;
    // Pairs run from 0 to 5. Setting 6 or -1 changes nothing, and reading 6 leaves the outputs
    // alone, as the 0xDEADBEEF start value shows.
    painter.SetBarColors(6, 1, 2);
    painter.SetBarColors(-1, 1, 2);
    EXPECT_FALSE(painter.GetBarColors(6, &top, &bottom));
    EXPECT_EQ(top, 0xDEADBEEFu);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(painter.GetBarColors(i, &top, &bottom));
    EXPECT_EQ(top, 0xFF0000A8u);
    EXPECT_EQ(bottom, 0xFF000062u);
    int32_t start = 0;
    int32_t end = 0;
    painter.GetWorkingDay(&start, &end);
    // Minutes after midnight: 9 * 60 = 540 and 18 * 60 = 1080.
    EXPECT_EQ(start, 540);
    EXPECT_EQ(end, 1080);
    EXPECT_EQ(painter.GetBackgroundColor(), 0x01010001u);
    EXPECT_EQ(painter.GetFrameColor(), 0xFF800000u);
    EXPECT_STREQ(painter.GetTaskTable().GetHeader(CLQGanttTaskTable::Header::Percent), "Per-\ncent");
    const std::string hundred(100, 'h');
    painter.SetTaskHeader(hundred.c_str());
    EXPECT_EQ(std::string(painter.GetTaskTable().GetHeader(CLQGanttTaskTable::Header::Task)),
              hundred.substr(0, 31));
}

// Begin 0, an end before its begin, tasks 2^40 seconds apart (a compared end 2^50), a
// working day that ends before it starts and 100-character texts: the drawing ends, sizes
// stay in range.
TEST(CLQGanttPainterDefaultTest, BadTasksAndSettings)
{
    Chart chart;
    chart.a.begin = 0;
    chart.a.end = -kDay;
    chart.b.end = kWednesday + (int64_t{1} << 40);
    // 2^50 seconds are some 13 billion days, at 17 pixels each far more than an int32_t holds, so
    // the width must stop at INT32_MAX and not wrap.
    chart.b.secondEnd = kWednesday + (int64_t{1} << 50);
    chart.b.percent = INT32_MAX;
    CLQGanttPainterDefault painter;
    painter.SetWorkingDay(600, 60);
    const std::string hundred(100, 'W');
    painter.SetWeekdayNames(hundred.c_str(), nullptr, hundred.c_str(), nullptr, nullptr, nullptr, nullptr);
    painter.SetFirstSeparator(hundred.c_str());
    painter.SetPercentHeader(hundred.c_str());
    painter.SetShowPercentColumn(true);
    painter.SetRowLines(true);
    chart.Draw(painter);
    int32_t width = 0;
    int32_t height = 0;
    painter.AdjustPreferredSize(nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, INT32_MAX);
    EXPECT_GT(height, 0);
    painter.SetShowWeekends(false);
    // There is no expected list: without weekends and with a negative corner, the drawing only has
    // to come to an end.
    chart.Draw(painter, CGPRect(-5000, -5000, 5000, 5000));
}

} // namespace
