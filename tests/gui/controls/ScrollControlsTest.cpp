/*
 * Checks the scroll controls (scroller, arrow, bar, slider and the frame that joins them) through
 * their interfaces, through calls by name and through the layout widgets beneath. WidgetOf leads
 * from a control to its widget, so a test can act on one side and read the result on the other.
 * The fixture builds a filled frame or a lone scroller in the kit's window; tests then drive it
 * with ticks, clicks, wheel steps or direct scrolls and compare positions, ranges and the place
 * where the content was drawn. Ranges come from arranging, so a Redraw has to come before they are
 * read.
 */
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDValueList.h"
#include "QUI/IQuiScrollArrow.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiScrollSlider.h"
#include "QUI/IQuiScroller.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/support/SavedForm.h"
#include "gui/layouts/scrolling/CLKLayoutScroll.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// A null control gives a readable text, so a failed comparison prints "(null)" instead of
// dereferencing it.
std::string NameOf(IQuiControl* control)
{
    return control != nullptr ? control->GetName() : "(null)";
}

// The cast is checked at run time: a control whose widget is of another class gives null, which is
// why several tests assert on the result before they use it.
template <typename Widget> Widget* WidgetOf(IQuiControl* control)
{
    return dynamic_cast<Widget*>(WidgetFromControl(control));
}

CLMMoveScroller* ScrollerWidgetOf(IQuiControl* control)
{
    return WidgetOf<CLMMoveScroller>(control);
}

// Measured on the arranged rectangle, so the widget has to have been laid out first. For the
// vertical bar this width is the bar's thickness.
int32_t WidthOf(IGPWidgetImpl* widget)
{
    CGPRect rect;
    widget->GetRectInWindow(nullptr, &rect);
    return rect.right - rect.left;
}

// The scroll-bar thumb rule, written out for the test: with d the track's length less the
// base thumb, a thumb grows by the whole excess over the range when that leaves room for
// 18 pixels, else by d * trunc(d * 10 / range) / 100 pixels, at most 18.
int32_t ExpectedThumbExtra(int32_t d, int32_t range)
{
    // The limit is inclusive: with d 100 and range 82 the test is 100 >= 100 and the thumb grows
    // by 18. With a range of 0 and d of at least 18 it grows by all of d.
    if (d >= range + 18)
        return d - range;
    // The inner trunc drops the fraction before the percentage is taken, so the order of the steps
    // matters. With d 200 and range 710, 2000 / 710 is 2.8, cut to 2, and 2 / 100 * 200 gives 4
    // pixels. The max with 1 keeps a range of 0 from dividing by zero.
    const int32_t share =
        static_cast<int32_t>(std::trunc(std::trunc(d * 10.0 / std::max(range, 1)) / 100.0 * d));
    // With d 400 and range 400 the share would be 10 / 100 * 400 = 40, so the cap gives 18.
    return std::min(share, 18);
}

// Records the moves of the scrollers it observes.
class MoveRecorder final : public IGPScrollControllerImpl
{
public:
    // The last argument is left out of the record. Positions are cut to whole numbers, so a move
    // on axis 1 from 0 to 100 is kept as "1:0->100", and a test can compare the whole list of
    // moves at once, count and order included.
    void OnPositionChanged(IGPScroller*, int32_t axis, float oldPosition, float newPosition, bool) override
    {
        moves.push_back(std::to_string(axis) + ":" + std::to_string(static_cast<int>(oldPosition)) + "->" +
                        std::to_string(static_cast<int>(newPosition)));
    }

    std::vector<std::string> moves;
};

// A row holds the kind's name, the name of its creator, and a check that the control made answers
// the kind's interface. A control reached by both routes is held to the same interface.
const KitKindRow kScrollKinds[] = {
    {"scroller", "CreateScroller", KitAnswers<IQuiScroller>},
    {"scrollarrow", "CreateScrollArrow", KitAnswers<IQuiScrollArrow>},
    {"scrollbar", "CreateScrollBar", KitAnswers<IQuiScrollBar>},
    {"scrollslider", "CreateScrollSlider", KitAnswers<IQuiScrollSlider>},
    {"scroll", "CreateScrollFrame", KitAnswers<IQuiScrollFrame>},
};

// Adds scroll-specific builders to the kit's fixture. The tests use the builders' sizes in their
// expected numbers, so a change to the 10 pixel faces, the window size or the smooth setting here
// changes the ranges and positions expected further down.
class ScrollControlsTest : public ControlKitTest
{
protected:
    // A frame with both bars (their step arrows showing 10 x 10 faces) over content of the
    // size, filling the kit's 300 x 200 window, arranged.
    RefPtr<IQuiControl> MakeFrame(int32_t width, int32_t height)
    {
        // The byte 2 asks for both bars. With a null list the frame has only the horizontal one,
        // and the loop below would be handed a null vertical bar.
        RefPtr<IQuiControl> frame = MakeKitControl("scroll", "frame", KitArguments({KitByte(2)}).Get());
        IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
        for (IQuiControl* bar : {scroll->GetHorzScrollBar(), scroll->GetVertScrollBar()}) {
            // Arrows 1 and 2 are the step arrows; 0 and 3 are the caps at the ends. The faces
            // placed here give the bars their thickness of 10, which the range tests subtract.
            for (int32_t index : {1, 2}) {
                faces.push_back(MakeKitFace(0xFF808080));
                KitAs<IQuiScrollArrow>(KitAs<IQuiScrollBar>(bar)->GetArrow(index))
                    ->SetControl(faces.back().Get());
            }
        }
        content = MakeKitStripes(width, height);
        scroll->SetControl(content.Get());
        // Smooth scrolling is switched off so that a move lands at once. With it on, a move to 120
        // would take several ticks and the tests that read the position straight after a wheel
        // step would see only its start.
        ScrollerWidgetOf(scroll->GetScroller())->SetSmooth(0);
        Seat(frame.Get(), CGPRect{0, 0, 300, 200});
        // Callers read ranges and thumb sizes as soon as this returns, so the arranging has to be
        // done in here.
        Redraw();
        Redraw();
        return frame;
    }

    // A scroller of the size over content of the size, seated at the corner, arranged.
    RefPtr<IQuiControl> MakeScroller(const CGPRect& place, int32_t width, int32_t height)
    {
        RefPtr<IQuiControl> scroller = MakeKitControl("scroller", "s");
        faces.push_back(MakeKitStripes(width, height));
        KitAs<IQuiScroller>(scroller)->SetControl(faces.back().Get());
        KitAs<IQuiScroller>(scroller)->SetSmooth(0);
        Seat(scroller.Get(), place);
        return scroller;
    }

    // Kept by the fixture so that the faces made inside the builders live on after the builder
    // returns, until the test ends.
    std::vector<RefPtr<IQuiControl>> faces;
    // The content set by MakeFrame; tests read its drawn position to see that a scroll reached the
    // screen and not just the scroller's number.
    RefPtr<IQuiControl> content;
};

// Forms load their controls through creators with a null list: each kind is made with its
// defaults, by kind and by creator name.
TEST_F(ScrollControlsTest, EveryScrollKindIsMadeWithANullList)
{
    ExpectKindsMadeWithANullList(kScrollKinds);
}

// One list of creator values with the state the bar should come out in. The values are read by
// position: first the direction, then whether the bar has step arrows.
struct BarCreatorCase
{
    const char* name;
    std::vector<RefPtr<IBDValue>> values;
    uint8_t direction;
    uint8_t backArrowKind;
};

TEST_F(ScrollControlsTest, TheScrollBarCreatorReadsItsValuesInTurn)
{
    // The rows add one value at a time, so a value read from the wrong place shows up. The last
    // row shows that a direction byte above 1 becomes 1: 255 gives a vertical bar.
    const BarCreatorCase cases[] = {
        {"no values: horizontal, inert arrows", {}, 0, kArrowInertBack},
        {"vertical", {KitByte(1)}, 1, kArrowInertBack},
        {"vertical with step arrows", {KitByte(1), KitBool(true)}, 1, kArrowBack},
        {"direction 255", {KitByte(255), KitBool(true)}, 1, kArrowBack},
    };
    for (const BarCreatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateScrollBar", "bar", c.values);
        ASSERT_NE(control.Get(), nullptr);
        auto* bar = WidgetOf<CLMMoveScrollBar>(control.Get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetSlider()->GetOwnDirection(), c.direction);
        EXPECT_EQ(bar->GetArrow(1)->GetKind(), c.backArrowKind);
        // Display 2 means hidden. The caps stay hidden in every row, whatever arrows are asked
        // for, while the seat of arrow 1 is shown even when its kind is inert.
        EXPECT_EQ(bar->GetArrowSeat(0)->GetDisplay(), 2) << "the start cap is hidden";
        EXPECT_EQ(bar->GetArrowSeat(3)->GetDisplay(), 2) << "the end cap is hidden";
        EXPECT_NE(bar->GetArrowSeat(1)->GetDisplay(), 2);
    }
}

TEST_F(ScrollControlsTest, TheFrameScrollsItsContentWithRangesLeftByTheBars)
{
    RefPtr<IQuiControl> frame = MakeFrame(1000, 800);
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    auto* layout = WidgetOf<CLKLayoutScroll>(frame.Get());
    CLMMoveScroller* scroller = layout->GetScrollerWidget();
    const int32_t barThickness = WidthOf(layout->GetVertBar());
    EXPECT_EQ(barThickness, 10) << "the step arrows' faces";
    // A bar takes its thickness from the view on the other axis: across, 1000 - (300 - 10) = 710,
    // and down, 800 - (200 - 10) = 610.
    EXPECT_EQ(scroller->GetRange(0), 1000 - (300 - barThickness));
    EXPECT_EQ(scroller->GetRange(1), 800 - (200 - barThickness));
    EXPECT_EQ(KitAs<IQuiScrollFrame>(frame)->GetControl(), content.Get());

    for (CLMMoveScrollBar* bar : {layout->GetHorzBar(), layout->GetVertBar()}) {
        SCOPED_TRACE(bar == layout->GetHorzBar() ? "horizontal" : "vertical");
        CLMMoveScrollSlider* slider = bar->GetSlider();
        // The slider takes its range from the scroller, 710 across and 610 down, so both have to
        // agree after arranging or the thumb would stand for another distance than the content
        // moves.
        EXPECT_EQ(slider->GetRange(), scroller->GetRange(bar == layout->GetHorzBar() ? 0 : 1));
        // The 8 taken off is the base thumb, which turns the available length into the d of the
        // thumb rule.
        EXPECT_EQ(slider->GetThumbExtra(),
                  ExpectedThumbExtra(slider->GetAvailableLength() - 8, slider->GetRange()));
    }
    // Cells are compared by the widget seated in them, which ties the interface's view of the
    // frame to the layout's own parts.
    EXPECT_NE(scroll->GetScrollerCell(), nullptr);
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetWidget(), scroller);
    EXPECT_EQ(SeatImplOf(scroll->GetBarCell(true))->GetWidget(), layout->GetHorzBar());
    EXPECT_EQ(SeatImplOf(scroll->GetBarCell(false))->GetWidget(), layout->GetVertBar());
    EXPECT_EQ(SeatImplOf(scroll->GetCornerCell())->GetWidget(), layout->GetDiagonal());
}

TEST_F(ScrollControlsTest, OneArrowTimerTickMovesTheContentByTheStep)
{
    RefPtr<IQuiControl> frame = MakeFrame(1000, 800);
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    IQuiControl* forward = KitAs<IQuiScrollBar>(scroll->GetVertScrollBar())->GetArrow(2);
    CLMMoveScroller* scroller = ScrollerWidgetOf(scroll->GetScroller());
    const CGPPoint arrow = KitCentreOf(WidgetFromControl(forward));

    // The kit's press runs the drag loop at once: the clock runs while it holds the arrow.
    uint64_t now = 1000;
    // Sets the clock to a known start before the press, so that the steps of 101 below are
    // measured from 1000.
    Tick(now);
    std::vector<float> positions;
    // Has to be set before the click, because the press runs it and returns only when the hold is
    // over. The first position is read before any tick and shows what the press alone did.
    window.m_duringTrack = [&] {
        positions.push_back(scroller->GetPosition(1));
        for (int tick = 0; tick < 3; ++tick) {
            // Each tick moves the clock by 101, just over 100, the shortest repeat interval an
            // arrow takes, so one tick is never worth two steps.
            Tick(now += 101);
            positions.push_back(scroller->GetPosition(1));
        }
    };
    ASSERT_TRUE(Click(arrow));
    // The press steps once, the first tick arms the repeat, then each tick steps once.
    EXPECT_EQ(positions, (std::vector<float>{16, 16, 32, 48}));
    Redraw();
    // Content is drawn at the negative of the position: scrolled down by 48, its top edge lies at
    // -48.
    EXPECT_EQ(KitStripesOf(content.Get())->m_drawnAt.y, -static_cast<int32_t>(scroller->GetPosition(1)));
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 0.0f) << "the vertical bar moves only its axis";

    const float held = scroller->GetPosition(1);
    // The clock goes on from where the hold left it and jumps by 500, several repeat intervals, so
    // a repeat still running would move the content.
    Tick(now += 500);
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), held) << "released: the repeat stops";
}

TEST_F(ScrollControlsTest, AWheelStepOverTheFrameScrollsItsContent)
{
    RefPtr<IQuiControl> frame = MakeFrame(1000, 800);
    CLMMoveScroller* scroller = ScrollerWidgetOf(KitAs<IQuiScrollFrame>(frame)->GetScroller());
    const CGPPoint inside{50, 50};
    // The wheel goes in at the root with a point over the content, so the step has to find its own
    // way to the scroller. A delta of 120 moves 120 pixels down, well inside the range of 610.
    EXPECT_TRUE(root->OnWheel(top.Get(), &window, &inside, 120, 0));
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), 120.0f);
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 0.0f);
    Redraw();
    EXPECT_EQ(KitStripesOf(content.Get())->m_drawnAt.y, -120);
}

// A "layer" control to put around a part: its margins keep the part 10 pixels in, and the
// part's seat in it fills it.
RefPtr<IQuiControl> MakeWrapperAround(const char* name)
{
    RefPtr<IQuiControl> wrapper = MakeKitControl("layer", name);
    WidgetFromControl(wrapper.Get())->SetMargins(10, 10, 10, 10);
    return wrapper;
}

// Call this after the part has been wrapped: the seat it changes is the one the part has at that
// moment. Moving the part to another wrapper gives it a new seat, so the tests call it again after
// each exchange.
void FillWrapperSeat(IGPWidgetImpl* part)
{
    part->GetSeat(false)->SetBothModes(kModeFill, 0);
}

TEST_F(ScrollControlsTest, AWrappedScrollerStillScrollsInsideItsWrapper)
{
    RefPtr<IQuiControl> frame = MakeFrame(1000, 800);
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    // Kept from before the wrapping, so that the later comparison can tell the same control from a
    // second one made for the same widget.
    IQuiControl* embedded = scroll->GetScroller();
    CLMMoveScroller* scroller = ScrollerWidgetOf(embedded);
    RefPtr<IQuiControl> first = MakeWrapperAround("first");
    RefPtr<IQuiControl> second = MakeWrapperAround("second");
    ASSERT_TRUE(scroll->WrapScroller(first.Get()));
    FillWrapperSeat(scroller);
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetWidget(), WidgetFromControl(first.Get()));
    EXPECT_EQ(scroll->GetScroller(), embedded) << "the same part, found through the wrapper";
    EXPECT_EQ(scroll->GetControl(), content.Get());
    Redraw();
    Redraw();

    // A wheel step inside the wrapper's margins reaches the scroller; the content is drawn
    // at the wrapper's inset.
    const CGPPoint inside{50, 50};
    EXPECT_TRUE(root->OnWheel(top.Get(), &window, &inside, 120, 0));
    EXPECT_FLOAT_EQ(scroller->GetPosition(1), 120.0f);
    Redraw();
    // The wrapper's margin and the scroll add up: 10 down for the margin, 120 up for the scroll,
    // so the top edge is at -110. Across there is no scroll and just the margin of 10 is left.
    EXPECT_EQ(KitStripesOf(content.Get())->m_drawnAt.y, 10 - 120);
    EXPECT_EQ(KitStripesOf(content.Get())->m_drawnAt.x, 10);

    // Exchanged, then refused: a wrapper no longer seated, a control that holds no children.
    ASSERT_TRUE(scroll->ReplaceWrapper(second.Get(), first.Get()));
    FillWrapperSeat(scroller);
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetWidget(), WidgetFromControl(second.Get()));
    RefPtr<IQuiControl> button = MakeKitControl("button", "b");
    EXPECT_FALSE(scroll->ReplaceWrapper(first.Get(), first.Get()));
    EXPECT_FALSE(scroll->ReplaceWrapper(button.Get(), second.Get()));
    EXPECT_FALSE(scroll->ReplaceWrapper(nullptr, second.Get()));
    EXPECT_FALSE(scroll->WrapScroller(first.Get())) << "already wrapped";
    // A refused call leaves the cell as it was, with "second" still around the scroller.
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetWidget(), WidgetFromControl(second.Get()));

    // Taken out: the cell holds the scroller again and it fills the area the bars leave.
    ASSERT_TRUE(scroll->WrapScroller(nullptr));
    EXPECT_FALSE(scroll->WrapScroller(nullptr));
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetWidget(), scroller);
    Redraw();
    Redraw();
    // No seat is filled by hand this time. The range is back to 610 and the content is drawn at 0
    // across, so the margins of the wrapper no longer count.
    EXPECT_EQ(scroller->GetRange(1), 800 - (200 - 10));
    EXPECT_EQ(KitStripesOf(content.Get())->m_drawnAt.x, 0);
}

TEST_F(ScrollControlsTest, AWrappedBarStillScrollsTheContent)
{
    RefPtr<IQuiControl> frame = MakeFrame(1000, 800);
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    auto* layout = WidgetOf<CLKLayoutScroll>(frame.Get());
    CLMMoveScrollBar* down = layout->GetVertBar();
    RefPtr<IQuiControl> first = MakeWrapperAround("first");
    RefPtr<IQuiControl> second = MakeWrapperAround("second");
    // The flag names the bar: false is the vertical one, true the horizontal. Each bar cell holds
    // its own wrapper, so a wrapper around one bar cannot be exchanged through the other's cell.
    ASSERT_TRUE(scroll->WrapBar(false, first.Get()));
    FillWrapperSeat(down);
    EXPECT_EQ(SeatImplOf(scroll->GetBarCell(false))->GetWidget(), WidgetFromControl(first.Get()));
    // The getter still gives the bar itself and not the wrapper that now sits in the cell.
    EXPECT_EQ(WidgetFromControl(scroll->GetVertScrollBar()), down);
    EXPECT_FALSE(scroll->ReplaceBarWrapper(true, second.Get(), first.Get())) << "the other bar's cell";
    ASSERT_TRUE(scroll->ReplaceBarWrapper(false, second.Get(), first.Get()));
    FillWrapperSeat(down);
    Redraw();
    Redraw();
    // The step is asked of the arrow directly, without a click. It moves the content by 16, so the
    // link from bar to scroller has lived through the wrapping and the exchange.
    down->GetArrow(2)->StepOnce();
    EXPECT_FLOAT_EQ(ScrollerWidgetOf(scroll->GetScroller())->GetPosition(1), 16.0f);
    ASSERT_TRUE(scroll->WrapBar(false, nullptr));
    EXPECT_EQ(SeatImplOf(scroll->GetBarCell(false))->GetWidget(), down);
    EXPECT_FALSE(scroll->WrapBar(true, nullptr)) << "nothing around the horizontal bar";
}

// A content height for a view 100 pixels high, with the vertical range it should give.
struct RangeCase
{
    const char* name;
    int32_t height;
    int32_t range;
};

TEST_F(ScrollControlsTest, ContentThatFitsHasNoRangeAndHugeContentHasItsExcess)
{
    // The range is the excess over the view and never below 0: a height of 0 would give -100 and
    // counts as 0. A height of INT_MAX leaves 2147483547, which still fits in an int32_t.
    const RangeCase cases[] = {
        {"empty content", 0, 0},
        {"content that fits", 100, 0},
        {"INT_MAX high", INT_MAX, INT_MAX - 100},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IQuiControl> control = MakeScroller(CGPRect{0, 0, 100, 100}, 100, c.height);
        Redraw();
        Redraw();
        CLMMoveScroller* scroller = ScrollerWidgetOf(control.Get());
        EXPECT_EQ(scroller->GetRange(1), c.range);
        // A move to the end of the coordinates draws without overflow.
        scroller->ScrollTo(nullptr, 1, static_cast<float>(INT_MAX), false);
        Redraw();
        // The scroller is taken out before the next row seats its own at the same place.
        top->RemoveAllChildren(false);
    }
}

TEST_F(ScrollControlsTest, ASmoothScrollStepsEveryIntervalAndNotifiesOnce)
{
    RefPtr<IQuiControl> control = MakeScroller(CGPRect{0, 0, 300, 200}, 1000, 800);
    IQuiScroller* scroller = KitAs<IQuiScroller>(control);
    // MakeScroller switches smooth scrolling off, so it has to be switched on again here before
    // the move starts.
    scroller->SetSmooth(1);
    scroller->SetSmoothStep(16);
    scroller->SetTimerInterval(30);
    EXPECT_EQ(scroller->GetSmooth(), 1);
    EXPECT_EQ(scroller->GetSmoothStep(), 16);
    EXPECT_EQ(scroller->GetTimerInterval(), 30);
    CLMMoveScroller* widget = ScrollerWidgetOf(control.Get());
    MoveRecorder recorder;
    // Joined before the move, so the list holds every notice the scroll sends.
    recorder.AddScroller(true, widget);

    uint64_t now = 1000;
    Tick(now);
    Redraw();
    // Steps of 31 are just over the timer interval of 30, so each tick is due for exactly one
    // step.
    Tick(now += 31);
    widget->ScrollTo(nullptr, 1, 100.0f, false);
    // Read before any further tick: the call itself has already made the first step, so the list
    // starts at 16 and not at 0.
    std::vector<float> steps = {widget->GetPosition(1)};
    for (int tick = 0; tick < 7; ++tick) {
        Tick(now += 31);
        steps.push_back(widget->GetPosition(1));
    }
    // The last step is cut to the goal: 96 + 16 would be 112, so the position stops at 100. The
    // seventh tick shows that it then stays there.
    EXPECT_EQ(steps, (std::vector<float>{16, 32, 48, 64, 80, 96, 100, 100}));
    // One notice covers the whole move, from the start to the goal, with none for the positions in
    // between.
    EXPECT_EQ(recorder.moves, (std::vector<std::string>{"1:0->100"}));
}

TEST_F(ScrollControlsTest, PartsAreMadeOnceAroundTheirWidgetsAndNamed)
{
    RefPtr<IQuiControl> frame = MakeKitControl("scroll", "f", KitArguments({KitByte(2)}).Get());
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    auto* layout = WidgetOf<CLKLayoutScroll>(frame.Get());
    IQuiControl* horizontal = scroll->GetHorzScrollBar();
    // Asking twice has to give the same pointer, since other code may hold on to a part; the arrow
    // and the slider are asked again after the loop for the same reason.
    EXPECT_EQ(scroll->GetHorzScrollBar(), horizontal);
    IQuiControl* arrow = KitAs<IQuiScrollBar>(horizontal)->GetArrow(2);
    IQuiControl* slider = KitAs<IQuiScrollBar>(horizontal)->GetSlider();

    // A part as the interface gives it, beside the layout widget it should stand for, and the name
    // and kind it should carry.
    struct PartCase
    {
        const char* name;
        IQuiControl* part;
        IGPWidgetImpl* widget;
        const char* kind;
    };
    const PartCase cases[] = {
        {"horz_scrollbar", horizontal, layout->GetHorzBar(), "scrollbar"},
        {"vert_scrollbar", scroll->GetVertScrollBar(), layout->GetVertBar(), "scrollbar"},
        {"arrow2", arrow, layout->GetHorzBar()->GetArrow(2), "scrollarrow"},
        {"slider", slider, layout->GetHorzBar()->GetSlider(), "scrollslider"},
        {"diagonal_arrow", scroll->GetDiagonalArrow(), layout->GetDiagonal(), "scrollarrow"},
        {"embed_scroller", scroll->GetScroller(), layout->GetScrollerWidget(), "scroller"},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.part, nullptr);
        EXPECT_EQ(NameOf(c.part), c.name);
        EXPECT_EQ(KitKindOf(c.part), c.kind);
        EXPECT_EQ(WidgetFromControl(c.part), c.widget);
    }
    EXPECT_EQ(KitAs<IQuiScrollBar>(horizontal)->GetArrow(2), arrow);
    EXPECT_EQ(KitAs<IQuiScrollBar>(horizontal)->GetSlider(), slider);
    // A bar has arrows 0 to 3, so -1 and 4 are the nearest indices outside, and the two limits
    // catch arithmetic on the index. They give null rather than a neighbouring part.
    for (int32_t index : {-1, 4, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(KitAs<IQuiScrollBar>(horizontal)->GetArrow(index), nullptr);
    }

    // A frame with one bar has no other bar and no corner arrow.
    RefPtr<IQuiControl> single = MakeKitControl("scroll", "one", nullptr);
    EXPECT_NE(KitAs<IQuiScrollFrame>(single)->GetHorzScrollBar(), nullptr);
    EXPECT_EQ(KitAs<IQuiScrollFrame>(single)->GetVertScrollBar(), nullptr);
    EXPECT_EQ(KitAs<IQuiScrollFrame>(single)->GetDiagonalArrow(), nullptr);
}

// A call by name with the start of the answer it should give. The answer opens with the status: 0
// when the call is accepted, 1 when the number of arguments is wrong or there is no list.
struct PartByNameCase
{
    const char* name;
    const char* method;
    // Tells whether a list is passed at all. When true the list is built from the values, which
    // may hold some, as in the "one argument" row; when false the call gets a null list.
    bool emptyList;
    std::vector<RefPtr<IBDValue>> values;
    std::string expected;
};

TEST_F(ScrollControlsTest, TheFramesPartsAreAnsweredByNameWithoutArguments)
{
    RefPtr<IQuiControl> frame = MakeKitControl("scroll", "f", KitArguments({KitByte(2)}).Get());
    const PartByNameCase cases[] = {
        {"horizontal bar", "GetHorzScrollBar", true, {}, "0 object"},
        {"vertical bar", "GetVertScrollBar", true, {}, "0 object"},
        {"corner arrow", "GetDiagonalArrow", true, {}, "0 object"},
        {"one argument", "GetHorzScrollBar", true, {KitInt(1)}, "1"},
        {"no list", "GetHorzScrollBar", false, {}, "1"},
    };
    for (const PartByNameCase& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> arguments = c.emptyList ? KitArguments(c.values) : RefPtr<IBDValueList>();
        const std::string answer = KitCall(frame.Get(), c.method, arguments.Get());
        // Compares just as many characters as are expected, so whatever follows the status or the
        // word "object" does not matter.
        EXPECT_EQ(answer.substr(0, c.expected.size()), c.expected);
    }
    RefPtr<IBDValue> result = KitInt(0);
    ASSERT_EQ(frame->Call("GetHorzScrollBar", KitArguments({}).Get(), result.Get(), nullptr, 0), 0);
    // The text answer shows only that some object came back. Here the pointer itself is compared,
    // cast to the base type that the value holds so that both sides are the same address.
    EXPECT_EQ(result->GetObject(),
              static_cast<IQXVObject*>(KitAs<IQuiScrollFrame>(frame)->GetHorzScrollBar()));
}

// One call of ShowDiagonalArrow with the state it should leave. Display 0 is shown and 2 is
// hidden, and the arrow's automatic disabling goes on and off together with it.
struct DiagonalCase
{
    const char* name;
    RefPtr<IBDValue> value;
    int status;
    uint8_t display;
    bool autoDisable;
};

TEST_F(ScrollControlsTest, TheCornerArrowIsShownAndHiddenByName)
{
    RefPtr<IQuiControl> frame = MakeKitControl("scroll", "f", KitArguments({KitByte(2)}).Get());
    IQuiScrollFrame* scroll = KitAs<IQuiScrollFrame>(frame);
    CLMMoveScrollArrow* diagonal = WidgetOf<CLKLayoutScroll>(frame.Get())->GetDiagonal();
    IGPWidgetSeatImpl* corner = SeatImplOf(scroll->GetCornerCell());
    // The rows share one frame, so their order counts. The text is tried while the arrow is
    // hidden: it is refused with 2 and the arrow stays hidden, although the text reads "1". The
    // value 1 shows the arrow; 0 and INT_MIN hide it.
    const DiagonalCase cases[] = {
        {"1 shows", KitInt(1), 0, 0, true},
        {"0 hides", KitInt(0), 0, 2, false},
        {"a text answers 2", KitText("1"), 2, 2, false},
        {"shown again", KitInt(1), 0, 0, true},
        {"any other number hides", KitInt(INT_MIN), 0, 2, false},
    };
    for (const DiagonalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitCall(frame.Get(), "ShowDiagonalArrow", KitArguments({c.value}).Get()).substr(0, 1),
                  std::to_string(c.status));
        EXPECT_EQ(corner->GetDisplay(), c.display);
        EXPECT_EQ(diagonal->IsAutoDisable(), c.autoDisable);
    }
    EXPECT_EQ(KitSetProperty(frame.Get(), "diagonal", KitInt(1).Get()), 0);
    EXPECT_EQ(corner->GetDisplay(), 0);

    // Through the interface: hiding, then showing gives the cell its show mode back.
    scroll->HideDiagonalArrow();
    EXPECT_EQ(corner->GetDisplay(), 2);
    scroll->ShowDiagonalArrow();
    EXPECT_EQ(corner->GetDisplay(), 0);
    EXPECT_TRUE(diagonal->IsAutoDisable());
    scroll->SetDiagonalSplit(true);
    EXPECT_TRUE(scroll->IsDiagonalSplit());

    // One call sets the pass mode of both bar cells and of the corner cell together, and leaves
    // out the cell of the scroller.
    scroll->SetBarCellsValue(3);
    for (bool horizontal : {true, false})
        EXPECT_EQ(SeatImplOf(scroll->GetBarCell(horizontal))->GetPassMode(), 3);
    EXPECT_EQ(corner->GetPassMode(), 3);
    EXPECT_EQ(SeatImplOf(scroll->GetScrollerCell())->GetPassMode(), 0) << "the scroller's cell keeps its own";
}

// A value given to SetDirection, the status it answers and the direction the arrow has afterwards.
struct DirectionCase
{
    const char* name;
    RefPtr<IBDValue> value;
    int status;
    uint8_t direction;
};

TEST_F(ScrollControlsTest, TheArrowsDirectionIsSetByKeyword)
{
    RefPtr<IQuiControl> control = MakeKitControlByCreator("CreateScrollArrow", "a", {KitByte(3)});
    auto* arrow = WidgetOf<CLMMoveScrollArrow>(control.Get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetKind(), 3);
    IQuiScrollArrow* scrollArrow = KitAs<IQuiScrollArrow>(control);
    // Each row starts from the direction the row before left. An unknown word is accepted and
    // gives 0, the same as "horz". The int is refused, so the 7 set by "both" is still there.
    const DirectionCase cases[] = {
        {"vert", KitText("vert"), 0, 1},
        {"zzz", KitText("zzz"), 0, 0},
        {"both", KitText("both"), 0, 7},
        {"an int answers 2", KitInt(1), 2, 7},
        {"flagged, as forms give", KitFlaggedText("vert"), 0, 1},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KitCall(control.Get(), "SetDirection", KitArguments({c.value}).Get()).substr(0, 1),
                  std::to_string(c.status));
        EXPECT_EQ(scrollArrow->GetDirection(), c.direction);
    }
    EXPECT_EQ(KitCall(control.Get(), "SetDirection", KitArguments({}).Get()).substr(0, 1), "1");
    EXPECT_EQ(KitSetProperty(control.Get(), "direction", KitFlaggedText("both").Get()), 0);
    EXPECT_EQ(scrollArrow->GetDirection(), 7);
    EXPECT_EQ(KitSetProperty(control.Get(), "direction", KitFlaggedText("horz").Get()), 0);
    EXPECT_EQ(scrollArrow->GetDirection(), 0);

    // Six bits keep the direction; the kind stays.
    scrollArrow->SetDirection(255);
    EXPECT_EQ(scrollArrow->GetDirection(), 63);
    EXPECT_EQ(arrow->GetKind(), 3);

    RefPtr<IQuiControl> wide = MakeKitControlByCreator("CreateScrollArrow", "w", {KitByte(255)});
    ASSERT_NE(wide.Get(), nullptr);
    // The kind keeps seven bits: 255 & 0x7F is 127.
    EXPECT_EQ(WidgetOf<CLMMoveScrollArrow>(wide.Get())->GetKind(), 0x7F);
}

// A control offered to a bar as its scroller, with the positions the target should have after one
// step of the bar's forward arrow.
struct LinkCase
{
    const char* name;
    IQuiControl* scroller;
    float across;
    float down;
};

TEST_F(ScrollControlsTest, OnlyScrollerControlsAreLinkedOnTheBarsAxis)
{
    RefPtr<IQuiControl> target = MakeScroller(CGPRect{0, 0, 100, 100}, 500, 500);
    RefPtr<IQuiControl> button = MakeKitControl("button", "b");
    ASSERT_NE(button.Get(), nullptr);
    Redraw();
    Redraw();
    CLMMoveScroller* scroller = ScrollerWidgetOf(target.Get());
    const LinkCase cases[] = {
        {"a scroller control", target.Get(), 0.0f, 16.0f},
        {"a button control", button.Get(), 0.0f, 0.0f},
        {"null", nullptr, 0.0f, 0.0f},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one target, so both axes go back to 0 first; otherwise the 16 from the
        // first row would still be there in the next ones.
        scroller->ScrollTo(nullptr, 0, 0.0f, false);
        scroller->ScrollTo(nullptr, 1, 0.0f, false);
        RefPtr<IQuiControl> bar =
            MakeKitControlByCreator("CreateScrollBar", "v", {KitByte(1), KitBool(true)});
        // The bar is vertical, so a link moves the target by 16 down and by 0 across. A button or
        // null is taken without a link being made, and the target stays at 0.
        KitAs<IQuiScrollBar>(bar)->SetScroller(c.scroller);
        WidgetOf<CLMMoveScrollBar>(bar.Get())->GetArrow(2)->StepOnce();
        EXPECT_FLOAT_EQ(scroller->GetPosition(0), c.across);
        EXPECT_FLOAT_EQ(scroller->GetPosition(1), c.down);

        // Unlinked, or never linked, the arrow moves nothing more.
        KitAs<IQuiScrollBar>(bar)->RemoveScroller(c.scroller);
        // In the first row this removes a scroller that is already gone, and in the others one
        // that was never linked. Neither may disturb the position.
        KitAs<IQuiScrollBar>(bar)->RemoveScroller(target.Get());
        WidgetOf<CLMMoveScrollBar>(bar.Get())->GetArrow(2)->StepOnce();
        EXPECT_FLOAT_EQ(scroller->GetPosition(1), c.down);
    }

    // By name the object's control is linked the same way; a wrong kind of value is refused.
    RefPtr<IQuiControl> arrow = MakeKitControlByCreator("CreateScrollArrow", "a", {KitByte(kArrowForward)});
    EXPECT_EQ(KitCall(arrow.Get(), "SetScroller", KitArguments({KitObject(target.Get())}).Get()).substr(0, 1),
              "0");
    EXPECT_EQ(KitCall(arrow.Get(), "SetScroller", KitArguments({KitInt(1)}).Get()).substr(0, 1), "2");
    WidgetOf<CLMMoveScrollArrow>(arrow.Get())->StepOnce();
    // The target was put back to 0 by the last row, so the 16 across comes from this arrow alone.
    EXPECT_FLOAT_EQ(scroller->GetPosition(0), 16.0f) << "an arrow of direction 0 scrolls across";

    // Any scrollable control's scroller links through AddScrollerOf.
    RefPtr<IQuiControl> slider = MakeKitControl("scrollslider", "s");
    KitAs<IQuiScrollSlider>(slider)->AddScrollerOf(target.Get());
    KitAs<IQuiScrollSlider>(slider)->AddScrollerOf(button.Get());
    KitAs<IQuiScrollSlider>(slider)->AddScrollerOf(nullptr);
    // The target gives 500 - 100 = 400. The button and null bring no scroller, so they leave the
    // slider's largest range as it is.
    EXPECT_EQ(WidgetOf<CLMMoveScrollSlider>(slider.Get())->MaxRange(0, 0, nullptr), scroller->GetRange(0));
}

TEST_F(ScrollControlsTest, LinkedProportionalScrollersFollowInTheirOwnRange)
{
    RefPtr<IQuiControl> first = MakeScroller(CGPRect{0, 0, 100, 100}, 200, 100);
    // Seated right below the first, with the same view of 100 x 100 but wider content, so the two
    // ranges differ: 200 - 100 = 100 and 300 - 100 = 200.
    RefPtr<IQuiControl> second = MakeScroller(CGPRect{0, 100, 100, 200}, 300, 100);
    Redraw();
    Redraw();
    CLMMoveScroller* leader = ScrollerWidgetOf(first.Get());
    CLMMoveScroller* follower = ScrollerWidgetOf(second.Get());
    ASSERT_EQ(leader->GetRange(0), 100);
    ASSERT_EQ(follower->GetRange(0), 200);
    IQuiScroller* scroller = KitAs<IQuiScroller>(first);
    scroller->SetProportional(true, 1);
    EXPECT_TRUE(scroller->IsProportional(true));
    scroller->AddScroller(true, second.Get());
    leader->ScrollTo(nullptr, 0, 50.0f, false);
    // The follower takes the same share of its own range: 50 of 100 is half, and half of 200 is
    // 100. Copying the position would have given 50.
    EXPECT_FLOAT_EQ(follower->GetPosition(0), 100.0f);

    // Unlinked, and wrong controls changing nothing.
    RefPtr<IQuiControl> face = MakeKitFace(0xFF000000);
    scroller->AddScroller(true, face.Get());
    scroller->AddScroller(true, nullptr);
    scroller->RemoveScroller(true, second.Get());
    // The second removal finds nothing to remove and has to do no harm.
    scroller->RemoveScroller(true, second.Get());
    scroller->RemoveScroller(false, nullptr);
    leader->ScrollTo(nullptr, 0, 0.0f, false);
    // The leader went back to 0 while the follower stayed at 100, which shows that the link is
    // gone. The face and the null added before it made no new link.
    EXPECT_FLOAT_EQ(follower->GetPosition(0), 100.0f);

    // The five ignored operations keep their slots and do nothing.
    scroller->ReservedA(1);
    scroller->ReservedB(face.Get());
    scroller->ReservedC(1, 2);
    scroller->ReservedD(3);
    scroller->ReservedE(nullptr);
    EXPECT_FLOAT_EQ(leader->GetPosition(0), 0.0f);
}

// A repeat interval as it is set and as it should be read back.
struct RepeatCase
{
    const char* name;
    uint16_t interval;
    uint16_t expected;
};

TEST_F(ScrollControlsTest, TheArrowsSettingsKeepToTheirRanges)
{
    RefPtr<IQuiControl> control = MakeKitControl("scrollarrow", "a");
    IQuiScrollArrow* arrow = KitAs<IQuiScrollArrow>(control);
    // The interval is held between 100 and 15000, so 50 and 0 give 100, and 20000 and 65535 give
    // 15000. Values out of range are moved to the nearest limit and not refused.
    const RepeatCase cases[] = {
        {"below", 50, 100}, {"above", 20000, 15000},   {"inside", 250, 250},
        {"0", 0, 100},      {"0xFFFF", 0xFFFF, 15000},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        arrow->SetRepeatInterval(c.interval);
        EXPECT_EQ(arrow->GetRepeatInterval(), c.expected);
    }
    // Unlike the interval, the step is kept as given, even 0 and negative values.
    for (int16_t step : {int16_t{0}, int16_t{-1}, int16_t{16}}) {
        arrow->SetStep(step);
        EXPECT_EQ(arrow->GetStep(), step);
    }
    arrow->SetAutoDisable(true);
    EXPECT_TRUE(arrow->IsAutoDisable());
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    arrow->SetControl(face.Get());
    EXPECT_EQ(arrow->GetControl(), face.Get());
    // An object value that holds null is accepted with status 0 and empties the seat.
    EXPECT_EQ(KitCall(control.Get(), "SetControl", KitArguments({KitObject(nullptr)}).Get()).substr(0, 1),
              "0");
    EXPECT_EQ(arrow->GetControl(), nullptr);
    arrow->SetProportional(false);
    EXPECT_FALSE(arrow->IsProportional());
}

TEST_F(ScrollControlsTest, TheSliderHandsOutItsPartsAndOptions)
{
    RefPtr<IQuiControl> control = MakeKitControl("scrollslider", "s");
    IQuiScrollSlider* slider = KitAs<IQuiScrollSlider>(control);
    auto* widget = WidgetOf<CLMMoveScrollSlider>(control.Get());
    RefPtr<IQuiControl> thumb = MakeKitFace(0xFF00FF00);
    slider->SetThumbControl(thumb.Get());
    EXPECT_EQ(slider->GetThumbControl(), thumb.Get());
    // Setting the thumb fills its own seat alone; the seats before and after it stay empty.
    EXPECT_EQ(slider->GetBeforeControl(), nullptr);
    EXPECT_EQ(slider->GetAfterControl(), nullptr);
    EXPECT_EQ(SeatImplOf(slider->GetThumbSeat()), widget->GetPartSeat(kSliderThumb));
    EXPECT_EQ(SeatImplOf(slider->GetBeforeSeat()), widget->GetPartSeat(kSliderBefore));
    EXPECT_EQ(SeatImplOf(slider->GetAfterSeat()), widget->GetPartSeat(kSliderAfter));
    slider->SetThumbControl(nullptr);
    EXPECT_EQ(slider->GetThumbControl(), nullptr);

    slider->SetOverhang(3, -4);
    // The flag picks the end: false reads the first value, true the second. Negative values are
    // kept as they are.
    EXPECT_EQ(widget->GetOverhang(false), 3);
    EXPECT_EQ(widget->GetOverhang(true), -4);

    const uint16_t before = widget->GetOptions();
    EXPECT_FALSE(slider->GetLayoutOption());
    const uint16_t word = slider->SetLayoutOption(true);
    // The call returns the whole option word after the change. Bit 0x0040 is added and the others
    // stay as they were, so switching it off again gives back the word from before.
    EXPECT_EQ(word, before | 0x0040);
    EXPECT_EQ(word, widget->GetOptions());
    EXPECT_TRUE(slider->GetLayoutOption());
    EXPECT_EQ(slider->SetLayoutOption(false), before);
    // Values at the edges of their ranges; nothing is read back, the calls just have to return.
    slider->SetPageBack(1, 0);
    slider->SetPageForward(255, INT16_MIN);
}

TEST_F(ScrollControlsTest, TheBarsSeatsTakeControls)
{
    RefPtr<IQuiControl> control =
        MakeKitControlByCreator("CreateScrollBar", "b", {KitByte(0), KitBool(true)});
    IQuiScrollBar* bar = KitAs<IQuiScrollBar>(control);
    auto* widget = WidgetOf<CLMMoveScrollBar>(control.Get());
    RefPtr<IQuiControl> front = MakeKitFace(0xFF000001);
    RefPtr<IQuiControl> back = MakeKitFace(0xFF000002);
    RefPtr<IQuiControl> track = MakeKitFace(0xFF000003);
    EXPECT_EQ(
        KitCall(control.Get(), "SetFrontControl", KitArguments({KitObject(front.Get())}).Get()).substr(0, 1),
        "0");
    EXPECT_EQ(
        KitCall(control.Get(), "SetBackControl", KitArguments({KitObject(back.Get())}).Get()).substr(0, 1),
        "0");
    // An empty list answers 1 and leaves the back control alone, as the getter shows below.
    EXPECT_EQ(KitCall(control.Get(), "SetBackControl", KitArguments({}).Get()).substr(0, 1), "1");
    bar->SetTrackControl(track.Get());
    EXPECT_EQ(bar->GetFrontControl(), front.Get());
    EXPECT_EQ(bar->GetBackControl(), back.Get());
    EXPECT_EQ(bar->GetTrackControl(), track.Get());
    // Placing a control on the track does not push out the slider, and the controls in front and
    // behind do not replace the caps.
    EXPECT_EQ(WidgetFromControl(bar->GetSlider()), widget->GetSlider()) << "the slider keeps its own seat";
    EXPECT_EQ(widget->GetArrow(0), WidgetFromControl(bar->GetArrow(0))) << "the caps stay";
    EXPECT_EQ(bar->SetSliderOption(1), 1);
    EXPECT_EQ(bar->GetSliderState(), 2) << "nothing to scroll: the slider shows disabled";
    bar->SetProportional(false);
    EXPECT_FALSE(bar->IsProportional());
}

// The bar's and the slider's settings set by name are saved and read back; a form without
// them reads back proportional parts whose slider keeps enabled.
TEST_F(ScrollControlsTest, TheBarAndSliderSettingsAreSavedAndReadBack)
{
    // Each setting is given a value other than the one a fresh control has, such as proportional
    // "0" where the default is true. A setting lost in saving would read back as its default and
    // fail the check.
    const SavedValueCase cases[] = {
        {"bar",
         "scrollbar",
         {{"proportional", "0"}, {"slider_option", "1"}},
         [](IQuiControl* c) {
             EXPECT_FALSE(KitAs<IQuiScrollBar>(c)->IsProportional());
             EXPECT_TRUE(WidgetOf<CLMMoveScrollBar>(c)->GetSliderState());
         }},
        {"slider",
         "scrollslider",
         {{"direction", "1"}, {"proportional", "0"}, {"layout_option", "1"}},
         [](IQuiControl* c) {
             EXPECT_EQ(WidgetOf<CLMMoveScrollSlider>(c)->GetOwnDirection(), 1);
             EXPECT_FALSE(KitAs<IQuiScrollSlider>(c)->IsProportional());
             EXPECT_TRUE(KitAs<IQuiScrollSlider>(c)->GetLayoutOption());
         }},
    };
    for (const SavedValueCase& c : cases)
        ExpectSavedAndReadBack(c);
    // The other half of the test: controls saved without these settings have to come back with the
    // defaults, so a missing entry is not read as 0. For proportional that would turn true into
    // false.
    ExpectFreshReadsBackFresh("scrollbar", [](IQuiControl* c) {
        EXPECT_TRUE(KitAs<IQuiScrollBar>(c)->IsProportional());
        EXPECT_FALSE(WidgetOf<CLMMoveScrollBar>(c)->GetSliderState());
    });
    ExpectFreshReadsBackFresh("scrollslider", [](IQuiControl* c) {
        EXPECT_EQ(WidgetOf<CLMMoveScrollSlider>(c)->GetOwnDirection(), 0);
        EXPECT_TRUE(KitAs<IQuiScrollSlider>(c)->IsProportional());
        EXPECT_FALSE(KitAs<IQuiScrollSlider>(c)->GetLayoutOption());
    });
}

} // namespace
