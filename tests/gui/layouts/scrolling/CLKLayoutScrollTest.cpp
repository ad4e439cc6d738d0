/*
 * Exercises a scrolling frame laid out as a two by two grid: the scroller at row 0, column 0, the
 * vertical bar to its right, the horizontal bar beneath it and a diagonal part in the corner. The
 * fixture builds the frame, fits the step arrows with 16 pixel leaves and arranges it in 300 x
 * 200. The tests then step arrows or move a thumb and read the positions of the frame's own
 * scroller and of linked ones. Wrapping and unwrapping change the parent chain, so they are
 * followed by another arrangement before ranges are read. The last test covers a viewport, which
 * scrolls without bars.
 */
#include "gui/layouts/scrolling/CLKLayoutScroll.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQBitField.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/scrolling/CLKLayoutViewport.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A scroller the test links to the bars; its ranges are set directly.
class LinkedScroller final : public IGPScrollerImpl
{
public:
    // Index 0 is the horizontal range and index 1 the vertical one. This scroller is not part of
    // the widget tree, so no arrangement replaces these numbers.
    LinkedScroller(int32_t across, int32_t down)
    {
        m_range[0] = across;
        m_range[1] = down;
    }
};

// Content that needs the size it was made with and records where it was drawn.
class ScrolledContent final : public FixedLeaf
{
public:
    ScrolledContent(int32_t width, int32_t height) : FixedLeaf(nullptr, "content", width, height)
    {
        m_hookAnswer[0] = width;
        m_hookAnswer[1] = height;
    }
    // Keeps the rectangle of the latest draw; a test compares it with the scroll offset, so its
    // left and top can be negative.
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        drawn = *rect;
        return true;
    }

    CGPRect drawn;
};

class CLKLayoutScrollTest : public WidgetTest
{
protected:
    // The batch stack has to exist before the first arrangement, because a test asks it whether
    // the scroller requested another one.
    CLKLayoutScrollTest() { top->m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>(); }
    ~CLKLayoutScrollTest() override
    {
        // A test that drops the layout itself must also reset the pointer, or the layout would be
        // dropped from the top a second time here.
        if (layout)
            top->Drop(layout.Get());
    }
    // Both bars, their step arrows 16 pixels thick, around 1000 x 800 content in 300 x 200.
    void MakeLayout(uint8_t barMode, bool withContent = true)
    {
        // Overwrites the earlier pointer without dropping that layout from the top, so a test that
        // calls this twice has to drop the old one first.
        layout = MakeRef<CLKLayoutScroll>(true, barMode);
        top->Adopt(layout.Get());
        // Depending on the mode one of the bars is null, hence the check inside the loop. Indices
        // 1 and 2 are the back and forward step arrows; the caps at 0 and 3 keep what they have.
        for (CLMMoveScrollBar* bar : {layout->GetHorzBar(), layout->GetVertBar()}) {
            for (int32_t index : {1, 2}) {
                if (bar != nullptr)
                    bar->GetArrow(index)->SetInnerWidget(MakeRef<FixedLeaf>(nullptr, "arrow", 16, 16).Get());
            }
        }
        if (withContent) {
            content = MakeRef<ScrolledContent>(1000, 800);
            layout->GetScrollerWidget()->SetInnerWidget(content.Get());
        }
        // Smooth scrolling is turned off because the tests read positions straight after a step,
        // with no timer running in between.
        layout->GetScrollerWidget()->SetSmooth(0);
        Arrange();
    }
    // Ranges are worked out from the room each part gets, so tests call this again after putting a
    // wrapper in or taking it out.
    void Arrange()
    {
        const CGPRect area(0, 0, 300, 200);
        ArrangeWidget(layout.Get(), &area, 0, &top->m_context);
    }

    // Declared first so that it is destroyed last, after the references to the layout and the
    // content are gone.
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<CLKLayoutScroll> layout;
    RefPtr<ScrolledContent> content;
};

TEST_F(CLKLayoutScrollTest, TheBarModeChoosesTheParts)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        bool horizontal;
        bool vertical;
        bool diagonal;
    };
    // Modes 0 and 1 pick a single bar. Both 2 and 255 give the two bars, and the diagonal exists
    // just where both bars do.
    const Case cases[] = {
        {"mode 0", kScrollHorzBarOnly, true, false, false},
        {"mode 1", kScrollVertBarOnly, false, true, false},
        {"mode 2", 2, true, true, true},
        {"mode 255", 255, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first round has no layout yet; later rounds take the previous one out before
        // MakeLayout replaces the pointer.
        if (layout)
            top->Drop(layout.Get());
        MakeLayout(c.mode);
        ASSERT_NE(layout->GetScrollerWidget(), nullptr);
        EXPECT_TRUE(layout->GetScrollerWidget()->HasRole(kRoleScroller));
        EXPECT_EQ(layout->GetCellWidget(0, 0), layout->GetScrollerWidget());
        EXPECT_EQ(layout->GetHorzBar() != nullptr, c.horizontal);
        EXPECT_EQ(layout->GetVertBar() != nullptr, c.vertical);
        EXPECT_EQ(layout->GetDiagonal() != nullptr, c.diagonal);
        // Cells are addressed by row and then column, so (0, 1) is the place right of the scroller
        // and (1, 0) the place beneath it.
        EXPECT_EQ(layout->GetCellWidget(0, 1) != nullptr, c.vertical);
        EXPECT_EQ(layout->GetCellWidget(1, 0) != nullptr, c.horizontal);
        EXPECT_EQ(layout->GetCellWidget(1, 1) != nullptr, c.diagonal);
        EXPECT_FALSE(layout->IsDiagonalSplit());
        layout->SetDiagonalSplit(true);
        // Without a diagonal there is nothing to hold the setting, so it still reads back as false
        // after being set to true.
        EXPECT_EQ(layout->IsDiagonalSplit(), c.diagonal);
        // Starts at 0 so that the expected 1 can come from nowhere but the call.
        uint8_t over = 0;
        (void)layout->GetGridding(&over);
        EXPECT_EQ(over, 1) << "the scroller's answer";
    }
}

TEST_F(CLKLayoutScrollTest, TheScrollAreasRowAndColumnKeepTheirFillUnderArrangeTypeZero)
{
    MakeLayout(2);
    struct Case
    {
        const char* name;
        IGPWidgetSeatBase* seat;
        uint8_t axis;
        uint8_t mode;
    };
    // Row 0 and column 0 take the room that is left, while row 1 and column 1 take the thickness
    // of the bar they hold. Rows are checked on axis 1, the height, and columns on axis 0, the
    // width.
    const Case cases[] = {
        {"row 0", layout->GetRow(0), 1, kModeFill},
        {"row 1", layout->GetRow(1), 1, kModeSize},
        {"column 0", layout->GetColumn(0), 0, kModeFill},
        {"column 1", layout->GetColumn(1), 0, kModeSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.seat, nullptr);
        EXPECT_EQ(c.seat->GetArrangeType(c.axis), c.mode) << "the arrange type is not the size mode";
        // GetAxis takes a flag instead of an axis number: true picks the vertical record.
        const SeatAxisRecord* record = c.seat->GetArrangeInfo()->GetAxis(c.axis != 0);
        ASSERT_NE(record, nullptr);
        // The alignment bits stay 0 even for the seats that fill, so the size mode must not be
        // read from them.
        EXPECT_EQ(CLQBitField::Get(record->flags, kAxisLayoutAlign), 0u);
    }
}

TEST_F(CLKLayoutScrollTest, TheScrollerTakesWhatTheBarsLeave)
{
    MakeLayout(2);
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    // The vertical bar takes 16 of the 300 pixels, which leaves 284 to show 1000 and a range of
    // 716. Downwards, 184 pixels show 800, a range of 616.
    EXPECT_EQ(scroller->GetRange(0), 1000 - (300 - 16));
    EXPECT_EQ(scroller->GetRange(1), 800 - (200 - 16));
    EXPECT_TRUE(top->m_context.arrangeBatches->IsReRequested(scroller));
    // The bars' sliders took the ranges and are scrollable.
    EXPECT_EQ(layout->GetHorzBar()->GetSlider()->GetRange(), scroller->GetRange(0));
    EXPECT_EQ(layout->GetVertBar()->GetSlider()->GetRange(), scroller->GetRange(1));
    // The state passed in is 1. An answer of 0 means the part is shown as able to scroll, where an
    // answer of 1 would mean that the state was passed through unchanged.
    EXPECT_EQ(layout->GetHorzBar()->OverrideState(1), 0);
    EXPECT_EQ(layout->GetDiagonal()->OverrideState(1), 0) << "both axes scroll";

    // A bar's arrow scrolls the scroller, and the other bar's slider does not move.
    layout->GetHorzBar()->GetArrow(2)->StepOnce();
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 16.0f);
    // Both bars are linked to the same scroller, so a horizontal step must be ignored by the
    // slider that follows the vertical axis.
    EXPECT_EQ(layout->GetVertBar()->GetSlider()->GetPos(), 0);
}

TEST_F(CLKLayoutScrollTest, LinkedScrollersMoveWithTheBars)
{
    MakeLayout(2);
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    const int32_t across = scroller->GetRange(0);
    // With 716 across for the layout's own scroller, this one has 1432, exactly twice as much,
    // which makes it the largest range of the two.
    LinkedScroller linked(2 * across, 10);
    layout->AddScroller(&linked);
    struct Case
    {
        const char* name;
        bool proportional;
        float scroller;
        float linked;
    };
    // A step is 16. In proportional mode it counts in units of the largest range, 1432, so the
    // scroller with range 716 moves 16 * 716 / 1432 = 8 and the linked one moves 16. In plain
    // pixels both move 16.
    const Case cases[] = {
        {"proportional: in units of the largest range", true, 8, 16},
        {"plain pixels", false, 16, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both go back to 0 so that the second case does not start from where the first one left
        // them.
        scroller->ScrollTo(nullptr, 0, 0.0f, false);
        linked.ScrollTo(nullptr, 0, 0.0f, false);
        layout->SetProportional(c.proportional);
        EXPECT_EQ(layout->IsProportional(), c.proportional);
        layout->GetHorzBar()->GetArrow(2)->StepOnce();
        EXPECT_FLOAT_EQ(scroller->GetPosition(0), c.scroller);
        EXPECT_FLOAT_EQ(linked.GetPosition(0), c.linked);
        EXPECT_FLOAT_EQ(linked.GetPosition(1), 0.0f);
    }
    // The last case of the table left proportional scrolling off, and the thumb test below needs
    // it on.
    layout->SetProportional(true);
    // Putting the thumb at the end of its track takes each scroller to its own end, 716 and 1432,
    // instead of moving both by the same number of pixels.
    layout->GetHorzBar()->GetSlider()->SetPos(layout->GetHorzBar()->GetSlider()->GetTrackLength(), true);
    EXPECT_FLOAT_EQ(linked.GetPosition(0), static_cast<float>(2 * across)) << "the thumb's end is every end";
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), static_cast<float>(across));
    layout->RemoveScroller(&linked);
    // Steps back after the link is gone: the removed scroller has to stay at 1432.
    layout->GetHorzBar()->GetArrow(1)->StepOnce();
    EXPECT_FLOAT_EQ(linked.GetPosition(0), static_cast<float>(2 * across)) << "removed";
}

TEST_F(CLKLayoutScrollTest, ManyLinkedScrollersAndNoContent)
{
    // With no content to show there is nothing to scroll, so both ranges must come out as 0 and
    // not as a negative number.
    MakeLayout(2, false);
    EXPECT_EQ(layout->GetScrollerWidget()->GetRange(0), 0);
    EXPECT_EQ(layout->GetScrollerWidget()->GetRange(1), 0);
    std::vector<std::unique_ptr<LinkedScroller>> linked;
    // The horizontal ranges vary from 100 to 106, while the vertical range is 50 throughout, so
    // one vertical step of 16 fits in each scroller.
    for (int index = 0; index < 10000; ++index) {
        linked.push_back(std::make_unique<LinkedScroller>(100 + index % 7, 50));
        layout->AddScroller(linked.back().get());
    }
    layout->SetProportional(false);
    layout->GetVertBar()->GetArrow(2)->StepOnce();
    for (const std::unique_ptr<LinkedScroller>& one : linked)
        ASSERT_FLOAT_EQ(one->GetPosition(1), 16.0f);
    // Some go before the layout, the rest after it.
    linked.resize(9900);
    // The last 100 scrollers were destroyed without a call to RemoveScroller, so destroying one
    // has to end its link. This step must reach the remaining 9900 and touch none of the others.
    layout->GetVertBar()->GetArrow(1)->StepOnce();
    EXPECT_FLOAT_EQ(linked.front()->GetPosition(1), 0.0f);
    // Here the order is reversed: the layout goes while 9900 scrollers are still linked, and they
    // are destroyed at the end of the test. The reset keeps the fixture from dropping the layout
    // again.
    top->Drop(layout.Get());
    layout.Reset();
}

// A parent that gives the frame the height it measures: the frame asks for its bars' room,
// not its content's, so the content scrolls in it.
TEST_F(CLKLayoutScrollTest, AFrameInAParentThatSizesToItMeasuresItsBarsNotItsContent)
{
    MakeLayout(2);
    // The layout is taken out of the top first, since it is given to the column below and a widget
    // has one parent at a time.
    top->Drop(layout.Get());
    // Starting from -1 shows that both numbers are written by the measurement.
    int32_t size[2] = {-1, -1};
    layout->MeasureSize(nullptr, &size[0], &size[1]);
    EXPECT_EQ(size[1], 16 + 16 + 16) << "the vertical bar's two step arrows and the horizontal bar";
    // The same sum turned round: the horizontal bar's two step arrows and the thickness of the
    // vertical bar make 48.
    EXPECT_EQ(size[0], 16 + 16 + 16);

    RefPtr<TestLine> column = MakeRef<TestLine>(nullptr, "column", true);
    column->Add(layout.Get());
    top->Adopt(column.Get());
    const CGPRect area(0, 0, 300, 200);
    ArrangeWidget(column.Get(), &area, 0, &top->m_context);
    CGPRect placed;
    layout->GetRectInWindow(nullptr, &placed);
    // The frame gets the full width of the column but just its measured 48 pixels of height,
    // although 200 are available.
    EXPECT_EQ(placed, CGPRect(0, 0, 300, size[1]));
    // Of the 48 pixels the horizontal bar takes 16, so 32 are left to show 800 and the range is
    // 768.
    EXPECT_EQ(layout->GetScrollerWidget()->GetRange(1), 800 - (size[1] - 16));
    // The layout is now a child of the column and not of the top, so the column is dropped and the
    // pointer is reset before the fixture's destructor can look at it.
    top->Drop(column.Get());
    layout.Reset();
}

// A wrapper between a cell and its part: a layer whose margins keep the part inset.
RefPtr<CLKLayoutLayer> MakeWrapper()
{
    RefPtr<CLKLayoutLayer> wrapper = MakeRef<CLKLayoutLayer>(false, 1u);
    // Ten pixels on each side take 20 from the width and 20 from the height of whatever is
    // wrapped.
    wrapper->SetMargins(10, 10, 10, 10);
    return wrapper;
}

TEST_F(CLKLayoutScrollTest, AWrappedScrollerStillScrollsAndDrawsInsideItsWrapper)
{
    MakeLayout(2);
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    RefPtr<CLKLayoutLayer> wrapper = MakeWrapper();
    // The cell gives its place to the wrapper and the scroller becomes the wrapper's child, so
    // code that needs the scroller must ask GetScrollerWidget instead of reading the cell.
    ASSERT_TRUE(layout->WrapScroller(wrapper.Get()));
    EXPECT_EQ(layout->GetCellWidget(0, 0), wrapper.Get());
    EXPECT_EQ(scroller->GetParent(), wrapper.Get());
    EXPECT_EQ(layout->GetScrollerWidget(), scroller) << "found again through the wrapper";
    uint8_t over = 0;
    (void)layout->GetGridding(&over);
    EXPECT_EQ(over, 1) << "still the scroller's answer";

    // The wrapper's seat fills it, less its margins.
    scroller->GetSeat(false)->SetBothModes(kModeFill, 0);
    Arrange();
    // The scroller is now 264 pixels wide and 164 high, which gives ranges of 736 and 636.
    EXPECT_EQ(scroller->GetRange(0), 1000 - (300 - 16 - 20)) << "the wrapper's margins take room";
    EXPECT_EQ(scroller->GetRange(1), 800 - (200 - 16 - 20));
    layout->GetVertBar()->GetArrow(2)->StepOnce();
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), 16.0f) << "the bars still drive it";
    SpySurface spy;
    WidgetDrawContext context;
    // The draw starts from the same 300 x 200 area as the arrangement, so the recorded rectangle
    // can be compared with the window's coordinates directly.
    context.clip = context.rect = context.seatRect = CGPRect(0, 0, 300, 200);
    context.windowContext = &top->m_context;
    (void)layout->Draw(&spy, &context);
    // The bar's mapping may leave the position a hair under the step: the draw takes its
    // whole pixels.
    const auto shift = static_cast<int32_t>(scroller->GetPosition(1));
    // With a shift of 16 this is (10, -6) to (1010, 794): the margin puts the content at 10, the
    // scrolling moves it up, and its size stays 1000 x 800.
    EXPECT_EQ(content->drawn, CGPRect(10, 10 - shift, 1010, 810 - shift)) << "inside the wrapper's margins";

    // Taking it out seats the scroller in the cell again; once only.
    EXPECT_TRUE(layout->WrapScroller(nullptr));
    EXPECT_EQ(layout->GetCellWidget(0, 0), scroller);
    EXPECT_EQ(scroller->GetParent(), layout.Get());
    // Having no parent is what allows the wrapper to be used once more at the end of the test.
    EXPECT_EQ(wrapper->GetParent(), nullptr);
    // The scroller already sits directly in its cell, so a second unwrapping finds nothing to
    // remove and reports false.
    EXPECT_FALSE(layout->WrapScroller(nullptr));
    Arrange();
    EXPECT_EQ(scroller->GetRange(1), 800 - (200 - 16));
    EXPECT_TRUE(layout->WrapScroller(wrapper.Get())) << "the wrapper can be used again";
}

TEST_F(CLKLayoutScrollTest, AWrappedBarStillScrollsAndWrappersAreExchanged)
{
    MakeLayout(2);
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    CLMMoveScrollBar* across = layout->GetHorzBar();
    CLMMoveScrollBar* down = layout->GetVertBar();
    RefPtr<CLKLayoutLayer> first = MakeWrapper();
    RefPtr<CLKLayoutLayer> second = MakeWrapper();
    // The flag says which bar is meant: true for the horizontal one in row 1, false for the
    // vertical one in column 1.
    ASSERT_TRUE(layout->WrapBar(true, first.Get()));
    EXPECT_EQ(layout->GetCellWidget(1, 0), first.Get());
    EXPECT_EQ(layout->GetCellWidget(0, 1), down) << "the row flag picks the horizontal bar's cell";
    EXPECT_EQ(layout->GetHorzBar(), across);
    Arrange();
    across->GetArrow(2)->StepOnce();
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 16.0f);

    // The wrong cell's flag, then the right one.
    EXPECT_FALSE(layout->ReplaceBarWrapper(second.Get(), first.Get(), false));
    // With the flag false the call looks in the vertical bar's cell, where the first wrapper is
    // not found, and nothing may change.
    EXPECT_EQ(layout->GetCellWidget(0, 1), down);
    // The new wrapper comes first and the one it replaces second. The bar moves from one to the
    // other and remains the same object, so its links to the scroller survive.
    ASSERT_TRUE(layout->ReplaceBarWrapper(second.Get(), first.Get(), true));
    EXPECT_EQ(layout->GetCellWidget(1, 0), second.Get());
    EXPECT_EQ(across->GetParent(), second.Get());
    EXPECT_EQ(first->GetParent(), nullptr);
    EXPECT_EQ(layout->GetHorzBar(), across);
    Arrange();
    across->GetArrow(1)->StepOnce();
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 0.0f);

    // The first wrapper can be used for the other bar because the exchange above left it without a
    // parent.
    ASSERT_TRUE(layout->WrapBar(false, first.Get()));
    EXPECT_EQ(down->GetParent(), first.Get());
    // Passing null takes the wrapper out. This frees both wrappers for the scroller's turn below.
    EXPECT_TRUE(layout->WrapBar(false, nullptr));
    EXPECT_TRUE(layout->WrapBar(true, nullptr));
    EXPECT_EQ(layout->GetCellWidget(1, 0), across);
    EXPECT_EQ(layout->GetCellWidget(0, 1), down);

    // The scroller's wrapper is exchanged the same way.
    ASSERT_TRUE(layout->WrapScroller(first.Get()));
    ASSERT_TRUE(layout->ReplaceWrapper(second.Get(), first.Get()));
    EXPECT_EQ(layout->GetCellWidget(0, 0), second.Get());
    EXPECT_EQ(scroller->GetParent(), second.Get());
    EXPECT_EQ(layout->GetScrollerWidget(), scroller);
}

TEST_F(CLKLayoutScrollTest, WrappersThatCannotTakeThePartChangeNothing)
{
    MakeLayout(2);
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    RefPtr<CLKLayoutLayer> seated = MakeWrapper();
    ASSERT_TRUE(layout->WrapScroller(seated.Get()));
    RefPtr<CLKLayoutLayer> fresh = MakeWrapper();
    RefPtr<CLKLayoutLayer> elsewhere = MakeWrapper();
    RefPtr<CLKLayoutLayer> holder = MakeWrapper();
    // Gives this wrapper a parent outside the layout, which must be enough to have it refused.
    ASSERT_NE(holder->InsertChild(elsewhere.Get(), false), nullptr);
    RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, "leaf", 10, 10);
    // Stands alone, outside the top, and serves the checks on a missing vertical bar at the end.
    RefPtr<CLKLayoutScroll> single = MakeRef<CLKLayoutScroll>(true, kScrollHorzBarOnly);
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the wrapping
        // calls ignore the last argument.
        bool (*call)(CLKLayoutScroll*, IGPWidgetImpl* wrapper, IGPWidgetImpl* old);
        IGPWidgetImpl* wrapper;
        IGPWidgetImpl* old;
    };
    auto wrap = [](CLKLayoutScroll* target, IGPWidgetImpl* wrapper, IGPWidgetImpl*) {
        return target->WrapScroller(wrapper);
    };
    auto replace = [](CLKLayoutScroll* target, IGPWidgetImpl* wrapper, IGPWidgetImpl* old) {
        return target->ReplaceWrapper(wrapper, old);
    };
    auto wrapDown = [](CLKLayoutScroll* target, IGPWidgetImpl* wrapper, IGPWidgetImpl*) {
        return target->WrapBar(false, wrapper);
    };
    // The refusals fall into groups: the old widget is not the wrapper in the cell, the new one is
    // null, the same, childless or already placed, or it would form a loop. The content lies below
    // the scroller, and the layout and the top lie above it, so none of these can become its
    // parent.
    const Case cases[] = {
        {"wrapping a scroller already wrapped", wrap, fresh.Get(), nullptr},
        {"replacing a wrapper that is not the cell's", replace, fresh.Get(), holder.Get()},
        {"replacing the part itself", replace, fresh.Get(), scroller},
        {"replacing with null", replace, nullptr, seated.Get()},
        {"replacing null", replace, fresh.Get(), nullptr},
        {"replacing with the same wrapper", replace, seated.Get(), seated.Get()},
        {"a wrapper that takes no children", replace, leaf.Get(), seated.Get()},
        {"a wrapper placed elsewhere", replace, elsewhere.Get(), seated.Get()},
        {"a wrapper inside the content", replace, content.Get(), seated.Get()},
        {"the scroll layout itself", replace, layout.Get(), seated.Get()},
        {"a wrapper above the scroll layout", replace, top.Get(), seated.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.call(layout.Get(), c.wrapper, c.old));
        // A refused call must leave the tree as it was, and the next case relies on that too,
        // since the cases share one layout.
        EXPECT_EQ(layout->GetCellWidget(0, 0), seated.Get());
        EXPECT_EQ(scroller->GetParent(), seated.Get());
        EXPECT_EQ(layout->GetParent(), top.Get());
    }
    EXPECT_EQ(elsewhere->GetParent(), holder.Get());
    // It was offered in several refused calls, and none of them may have adopted it halfway.
    EXPECT_EQ(fresh->GetParent(), nullptr);
    // A layout without a vertical bar has nothing to wrap in that cell.
    EXPECT_FALSE(wrapDown(single.Get(), fresh.Get(), nullptr));
    EXPECT_FALSE(single->ReplaceBarWrapper(fresh.Get(), seated.Get(), false));
    EXPECT_EQ(fresh->GetParent(), nullptr);
    // After all the refusals the original wrapper can still be taken out normally.
    EXPECT_TRUE(layout->WrapScroller(nullptr));
}

TEST_F(CLKLayoutScrollTest, AViewportShowsTheScrolledPartOfItsContent)
{
    RefPtr<CLKLayoutViewport> viewport = MakeRef<CLKLayoutViewport>();
    top->Adopt(viewport.Get());
    CLMMoveScroller* scroller = viewport->GetScrollerWidget();
    ASSERT_NE(scroller, nullptr);
    scroller->SetSmooth(0);
    RefPtr<ScrolledContent> shown = MakeRef<ScrolledContent>(1000, 800);
    scroller->SetInnerWidget(shown.Get());
    const CGPRect area(0, 0, 300, 200);
    ArrangeWidget(viewport.Get(), &area, 0, &top->m_context);
    // No bars take room here, so the ranges are simply 1000 - 300 and 800 - 200.
    EXPECT_EQ(scroller->GetRange(0), 700);
    EXPECT_EQ(scroller->GetRange(1), 600);
    scroller->ScrollTo(nullptr, 0, 50.0f, false);
    scroller->ScrollTo(nullptr, 1, 20.0f, false);
    SpySurface spy;
    WidgetDrawContext context;
    context.clip = context.rect = context.seatRect = area;
    context.windowContext = &top->m_context;
    (void)viewport->Draw(&spy, &context);
    // Positions 50 and 20 move the content left and up by as much: its right edge is 1000 - 50 and
    // its bottom 800 - 20.
    EXPECT_EQ(shown->drawn, CGPRect(-50, -20, 950, 780));
    // A pan goes to the scroller: dragging left by 30 shows 30 more on the right.
    EXPECT_FALSE(viewport->ScrollBy(-30.0f, 0.0f, false)) << "the content takes no pan";
    // The pan's sign is the opposite of the scroll position's: moving by -30 takes it from 50 to
    // 80.
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 80.0f);
    // The fixture's destructor knows nothing of the viewport, so the test drops it itself.
    top->Drop(viewport.Get());
}

} // namespace
