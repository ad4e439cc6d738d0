/*
 * Runs the default Gantt painter over a small tree of real tasks and checks the calls it makes on
 * a recording surface. The fixture builds the tree anew for each test, and Draw paints it and
 * hands back the record as strings. The tests compare those strings whole or by their beginning,
 * so a change of layout or colour shows up as a string that is no longer found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/graph/data/CLQGanttTask.h"
#include "gui/painting/painters/CLQGanttPainterDefault.h"
#include "gui/painting/support/GanttTestTimes.h"
#include "gui/painting/support/SpySurface.h"

// The Gantt painter over real tasks: the rows its own tests show over their doubles.

namespace gantt_painter_over_tasks {

using namespace gantt_times;
using Calls = SpySurface::Calls;

bool HasCall(const Calls& calls, const std::string& call)
{
    for (const std::string& c : calls) {
        if (c == call)
            return true;
    }
    return false;
}

// rfind with a start of 0 can match at the front alone, so this is a starts-with test. It lets a
// check leave open what follows the prefix.
size_t CountStarting(const Calls& calls, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& c : calls)
        count += c.rfind(prefix, 0) == 0;
    return count;
}

IBDGanttTask* AddTask(IBDGanttTask& parent, const char* name, int64_t begin, int64_t end)
{
    IBDGanttTask* task = parent.AddChild(name);
    task->AddToBeginTime(begin);
    task->SetEndTime(end);
    return task;
}

// Root "R" with children "A" (Wednesday to Thursday) and "B" (the next Monday to Tuesday).
class GanttPainterOverTasksTest : public ::testing::Test
{
protected:
    GanttPainterOverTasksTest()
    {
        m_root->AddToBeginTime(kWednesday);
        m_root->SetEndTime(kTuesday);
        m_a = AddTask(*m_root, "A", kWednesday + 9 * kHour, kWednesday + kDay + 18 * kHour);
        AddTask(*m_root, "B", kMonday20240101 + 7 * kDay + 9 * kHour, kTuesday + 18 * kHour);
    }
    // Each call paints onto a fresh surface, so the record holds that one paint and nothing from
    // an earlier draw.
    Calls Draw()
    {
        SpySurface spy;
        const CGPRect rect(0, 0, 400, 200);
        PainterContext context{0, nullptr, nullptr, static_cast<IBDGanttTask*>(m_root.Get()), nullptr};
        m_painter.Draw(&spy, &rect, &context);
        return spy.calls;
    }

    RefPtr<CLQGanttTask> m_root = RefPtr<CLQGanttTask>::Adopt(new CLQGanttTask("R"));
    // Borrowed from the tree under m_root; it holds no reference of its own.
    IBDGanttTask* m_a = nullptr;
    CLQGanttPainterDefault m_painter;
};

TEST_F(GanttPainterOverTasksTest, DrawsTheRowsAndBars)
{
    const Calls calls = Draw();
    EXPECT_EQ(CountStarting(calls, "DrawText (0,0,26,17),\"Time\""), 1u);
    // Rows are 28 high: A takes 34 to 62 and B 62 to 90. A's background (35 to 61) and its bar (38
    // to 58) lie inside A's row.
    EXPECT_EQ(CountStarting(calls, "DrawText (0,34,9,62),\"A\""), 1u);
    EXPECT_EQ(CountStarting(calls, "DrawText (0,62,9,90),\"B\""), 1u);
    EXPECT_TRUE(HasCall(calls, "FillRect 0,35,26,61,brush(1,0,FFFFFFFF,FFFFFFFF)"));
    EXPECT_TRUE(HasCall(calls, "DrawRect 77,38,111,58,pen(1,1,0,FF8A8A8A)"));
    EXPECT_TRUE(HasCall(calls, "DrawLine 26,34,26,200,pen(1,1,0,FF800000)"));
}

TEST_F(GanttPainterOverTasksTest, ExpanderClickOpensTheBranch)
{
    AddTask(*m_a, "A1", kWednesday, kWednesday + kDay);
    const Calls calls = Draw();
    EXPECT_TRUE(HasCall(calls, "DrawLine 17,45,17,51,pen(1,1,0,FF080808)")) << "the plus of a collapsed task";
    const int before = m_root->GetChangeCount();
    const CGPPoint inside(12, 52);
    EXPECT_TRUE(m_painter.ClickExpander(&inside, static_cast<IBDGanttTask*>(m_root.Get())));
    EXPECT_TRUE(m_a->GetAttributes()->GetBool("expanded"));
    EXPECT_GT(m_root->GetChangeCount(), before) << "the touch reaches the root, so no cache holds";
    // A1 takes the place right under A, 62 to 90, which is B's row in the test above.
    EXPECT_EQ(CountStarting(Draw(), "DrawText (0,62,16,90),\"A1\""), 1u);
}

} // namespace gantt_painter_over_tasks
