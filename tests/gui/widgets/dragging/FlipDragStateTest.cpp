/*
 * Exercises a drag that turns pages: Accumulate adds up movement along one axis and, on finishing,
 * answers -1, 0 or 1, while Draw shifts the current page by the collected offset and places the
 * uncovered page beside it. A page double supplies the size that limits the offset and logs the
 * origin it is drawn at. That log is static and shared by all pages, so it is emptied before each
 * test and between the draws that are compared separately.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/dragging/FlipDragState.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// A page of a settable size that records the origin it was drawn at.
class Page final : public TestWidget
{
public:
    // The tag tells the pages apart in the shared log.
    Page(int tag, int32_t width, int32_t height) : m_tag(tag), m_size{width, height} {}

    void MeasureSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = m_size[0];
        *height = m_size[1];
    }
    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        // The origin has to be noted during the draw, because the context has its old origin back
        // once the state's Draw returns.
        Drawn().push_back({m_tag, context->origin});
        return true;
    }

    struct Drawing
    {
        int tag;
        CGPPoint origin;
        // Needed for comparing whole vectors of drawings, order included.
        bool operator==(const Drawing& other) const { return tag == other.tag && origin == other.origin; }
    };
    static std::vector<Drawing>& Drawn()
    {
        // A function-local static lives until the program ends, so entries would carry over from
        // one test to the next without the clearing in SetUp.
        static std::vector<Drawing> drawn;
        return drawn;
    }

    int m_tag;
    int32_t m_size[2];
};

class FlipDragStateTest : public WidgetTest
{
protected:
    void SetUp() override { Page::Drawn().clear(); }

    // Serves for measuring and is not drawn itself: the offset is limited to 100 horizontally and
    // 40 vertically, and a turn needs more than 50 or 20.
    RefPtr<Page> page = MakeRef<Page>(0, 100, 40);
    FlipDragState state;
};

TEST_F(FlipDragStateTest, ResetSetsTheThreeModesAndClearsTheOffset)
{
    // A state that has just been made already has the three modes on, the same flags that Reset
    // gives.
    EXPECT_EQ(state.GetFlags(), 7);
    state.SetModes(false, false);
    state.SetHorizontal(false);
    EXPECT_EQ(state.GetFlags(), 0);
    state.SetModes(true, false);
    EXPECT_EQ(state.GetFlags(), kFlipDragEnabled);
    // Horizontal is off at this point, so it is the dy of 15 that counts.
    EXPECT_EQ(state.Accumulate(page.Get(), nullptr, 0, 15, false), 0);
    EXPECT_EQ(state.GetOffset(), 15);
    state.Reset();
    EXPECT_EQ(state.GetFlags(), 7);
    EXPECT_EQ(state.GetOffset(), 0);
}

TEST_F(FlipDragStateTest, ADragPastHalfAPageTurnsIt)
{
    struct Step
    {
        int32_t delta;
        bool finish;
        int answer;
        // The offset after the step. A step that finishes leaves 0 whether or not the page turned.
        int32_t offset;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // 30 and 30 make 60, past half of 100, so the page turns, whereas exactly 50 does not. After
    // +250 the offset is held at 100, and -250 from there gives -150, held at -100. In the last
    // case -100 plus INT_MIN does not fit 32 bits and must still end as a turn by -1.
    const Case kCases[] = {
        {"+30 +30 finish", {{30, false, 0, 30}, {30, true, 1, 0}}},
        {"+30 finish", {{30, true, 0, 0}}},
        {"-60 finish", {{-60, true, -1, 0}}},
        {"exactly half", {{50, true, 0, 0}}},
        {"+250 is clamped", {{250, false, 0, 100}, {-250, false, 0, -100}}},
        {"extreme deltas", {{INT_MAX, false, 0, 100}, {INT_MIN, false, 0, -100}, {INT_MIN, true, -1, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        state.Reset();
        for (const Step& step : c.steps) {
            // The dy of 7 is passed throughout and must have no effect while the axis is
            // horizontal.
            EXPECT_EQ(state.Accumulate(page.Get(), nullptr, step.delta, 7, step.finish), step.answer);
            EXPECT_EQ(state.GetOffset(), step.offset);
        }
    }
    // The vertical axis takes dy and the page's height.
    state.SetHorizontal(false);
    // Half the height of 40 is 20, so a dy of 21 is just enough, and the dx of 99 is ignored.
    EXPECT_EQ(state.Accumulate(page.Get(), nullptr, 99, 21, true), 1);
    // Disabled, nothing moves.
    state.SetModes(false, true);
    EXPECT_EQ(state.Accumulate(page.Get(), nullptr, 0, 30, false), 0);
    EXPECT_EQ(state.GetOffset(), 0);
}

TEST_F(FlipDragStateTest, AnEmptyOrNegativePageNeverTurns)
{
    RefPtr<Page> empty = MakeRef<Page>(0, 0, 0);
    RefPtr<Page> negative = MakeRef<Page>(0, -10, -10);
    // With a size of 0 a plain comparison with half the page would let a movement of 30 turn it.
    // Zero, negative and null widgets must instead leave the offset at 0 and answer 0. The casts
    // give the list a single element type.
    for (IGPWidgetImpl* widget :
         {static_cast<IGPWidgetImpl*>(empty.Get()), static_cast<IGPWidgetImpl*>(negative.Get()),
          static_cast<IGPWidgetImpl*>(nullptr)}) {
        EXPECT_EQ(state.Accumulate(widget, nullptr, 30, 0, false), 0);
        EXPECT_EQ(state.GetOffset(), 0);
        EXPECT_EQ(state.Accumulate(widget, nullptr, -30, 0, true), 0);
    }
}

TEST_F(FlipDragStateTest, DrawShiftsTheCurrentPageAndShowsTheUncoveredOne)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<Page> pages[3] = {MakeRef<Page>(1, 100, 40), MakeRef<Page>(2, 100, 40), MakeRef<Page>(3, 100, 40)};
    IGPWidgetSeatImpl* previous = layout->AddSeat(pages[0].Get());
    IGPWidgetSeatImpl* current = layout->AddSeat(pages[1].Get());
    IGPWidgetSeatImpl* next = layout->AddSeat(pages[2].Get());
    WidgetDrawContext context;
    context.origin = CGPPoint(5, 6);
    const CGPRect rect(0, 0, 100, 40);
    using Drawing = Page::Drawing;

    // An offset of -30 moves the current page from 5 to -25 and uncovers room on its right, where
    // the page passed last goes: -25 + 100 = 75.
    state.Accumulate(page.Get(), nullptr, -30, 0, false);
    state.Draw(nullptr, &rect, &context, current, next, previous);
    EXPECT_EQ(Page::Drawn(), (std::vector<Drawing>{{2, CGPPoint(-25, 6)}, {1, CGPPoint(75, 6)}}));
    EXPECT_EQ(context.origin, CGPPoint(5, 6));

    Page::Drawn().clear();
    // Adds to the offset still held: -30 + 50 = 20. The current page moves to 25, and the page
    // with tag 3 appears on its left at 25 - 100 = -75.
    state.Accumulate(page.Get(), nullptr, 50, 0, false);
    state.Draw(nullptr, &rect, &context, current, next, previous);
    EXPECT_EQ(Page::Drawn(), (std::vector<Drawing>{{2, CGPPoint(25, 6)}, {3, CGPPoint(-75, 6)}}));

    // The uncovered page is not drawn twice when it is the current one, nor when missing.
    Page::Drawn().clear();
    // The offset is still 20, so both calls would want a page on the left. Each adds just the
    // current page to the log.
    state.Draw(nullptr, &rect, &context, current, current, nullptr);
    state.Draw(nullptr, &rect, &context, current, nullptr, nullptr);
    EXPECT_EQ(Page::Drawn(), (std::vector<Drawing>{{2, CGPPoint(25, 6)}, {2, CGPPoint(25, 6)}}));

    // Without the drawing mode the current page draws in place alone.
    Page::Drawn().clear();
    state.SetModes(true, false);
    state.Draw(nullptr, &rect, &context, current, next, previous);
    EXPECT_EQ(Page::Drawn(), (std::vector<Drawing>{{2, CGPPoint(5, 6)}}));

    // Vertically the shift runs along y by the rectangle's height.
    Page::Drawn().clear();
    // Reset brings back the drawing mode and the horizontal axis together, so switching to
    // vertical has to come after it.
    state.Reset();
    state.SetHorizontal(false);
    // The y of 6 becomes -4, and the uncovered page follows one height below, at -4 + 40 = 36.
    state.Accumulate(page.Get(), nullptr, 0, -10, false);
    state.Draw(nullptr, &rect, &context, current, next, previous);
    EXPECT_EQ(Page::Drawn(), (std::vector<Drawing>{{2, CGPPoint(5, -4)}, {1, CGPPoint(5, 36)}}));
    EXPECT_EQ(context.origin, CGPPoint(5, 6));
}

} // namespace
