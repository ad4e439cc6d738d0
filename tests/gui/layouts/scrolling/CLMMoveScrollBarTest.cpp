/*
 * Exercises a scroll bar together with its parts, the step arrows, the slider and the diagonal
 * corner, against small fake scrollers whose ranges are set by hand. Control runs both ways: a
 * step or a thumb move changes the linked scrollers, and a scroller's new position or range
 * changes the thumb and the state of the parts. The fixture arranges each bar in a top whose
 * timers run on a manual clock, so held arrows advance when a test ticks it. Tests remove the
 * scrollers they linked before these or the bar go away.
 */
#include "gui/layouts/scrolling/CLMMoveScrollBar.h"

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/layouts/behaviours/CMouserTrackInfo.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"
#include "gui/layouts/scrolling/CLMMoveScrollDiagonal.h"
#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

// A scroller whose range the test sets; it scrolls nothing of its own.
class BarScroller final : public IGPScrollerImpl
{
public:
    BarScroller(int32_t across, int32_t down)
    {
        m_range[0] = across;
        m_range[1] = down;
    }
};

// A scroller that records the arrangements it is asked to queue itself on.
class QueueingScroller final : public IGPScrollerImpl
{
public:
    // Keeps the pointer without using it, so a test can check both how often it was asked and for
    // which arrangement.
    void QueueArrange(ArrangeContext* context) override { queued.push_back(context); }

    std::vector<ArrangeContext*> queued;
};

// A scroller that counts how often its range and position are read.
class CountingScroller final : public IGPScrollerImpl
{
public:
    // The counter belongs to the test and is shared by all the scrollers of a run, so the count is
    // a total over them.
    CountingScroller(int32_t range, uint64_t* reads) : m_reads(reads) { m_range[0] = range; }
    // Counts the read and then gives the base class's answer, so the bar behaves as it would with
    // an ordinary scroller.
    int32_t GetRange(int32_t axis) override
    {
        ++*m_reads;
        return IGPScrollerImpl::GetRange(axis);
    }
    float GetPosition(int32_t axis) override
    {
        ++*m_reads;
        return IGPScrollerImpl::GetPosition(axis);
    }

private:
    // Not owned: the counter must outlive the scroller, which is why the test declares it before
    // the vector.
    uint64_t* m_reads;
};

// A bar in a window-like top whose timer list runs on a manual clock.
class CLMMoveScrollBarTest : public WidgetTest
{
protected:
    CLMMoveScrollBarTest()
    {
        // The top's context must know the timers before a bar is adopted, since a held arrow
        // repeats through them. The first tick then sets the clock to 1000.
        top->m_context.widgetTimers = &timers;
        timers.Start(&publisher);
        publisher.Tick(now);
    }
    ~CLMMoveScrollBarTest() override
    {
        // The bar leaves the top while the timer list is still running; the list is stopped
        // afterwards.
        if (bar)
            top->Drop(bar.Get());
        timers.Stop();
    }
    void MakeBar(uint8_t direction, bool stepArrows)
    {
        // Lets one test build several bars in turn: the old one is taken out before the pointer is
        // replaced.
        if (bar)
            top->Drop(bar.Get());
        bar = MakeRef<CLMMoveScrollBar>(direction, stepArrows);
        top->Adopt(bar.Get());
        // Direction 0 is a horizontal bar, 300 wide and 16 high; anything else gives a vertical
        // one with the sizes swapped.
        const CGPRect area = direction == 0 ? CGPRect(0, 0, 300, 16) : CGPRect(0, 0, 16, 300);
        ArrangeWidget(bar.Get(), &area, 0, &top->m_context);
    }
    // Moves the clock forward by the given number of milliseconds and publishes the new time once.
    void Tick(uint64_t step) { publisher.Tick(now += step); }

    // Declared before the timer list that was started on it, so it is destroyed after that list.
    TestTimerPublisher publisher;
    IGPWidgetTimers timers;
    uint64_t now = 1000;
    // Ranges of 500 across and 400 down. As it stands before the bar in the class, it also
    // outlives the bar.
    BarScroller scroller{500, 400};
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<CLMMoveScrollBar> bar;
};

TEST_F(CLMMoveScrollBarTest, ABarWithoutStepArrowsHasInertOnes)
{
    struct Case
    {
        const char* name;
        bool stepArrows;
        uint8_t kinds[4];
        float moved[4];
    };
    // Index 1 is the back arrow and 2 the forward one. Without step arrows both still exist but
    // have other kinds and move nothing, and the caps at 0 and 3 move nothing in either case.
    const Case cases[] = {
        {"with step arrows", true, {0, 2, 1, 5}, {0, -16, 16, 0}},
        {"without", false, {0, 4, 3, 5}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBar(0, c.stepArrows);
        bar->AddScroller(true, &scroller);
        for (int32_t index = 0; index < 4; ++index) {
            SCOPED_TRACE(index);
            ASSERT_NE(bar->GetArrow(index), nullptr);
            EXPECT_EQ(bar->GetArrow(index)->GetKind(), c.kinds[index]);
            EXPECT_EQ(bar->GetArrowSeat(index)->GetWidget(), bar->GetArrow(index));
            // Starting each arrow at 100 leaves room for a step of 16 both ways, so a missing move
            // cannot be mistaken for one stopped at an end.
            scroller.ScrollTo(nullptr, 0, 100.0f, false);
            bar->GetArrow(index)->StepOnce();
            EXPECT_FLOAT_EQ(scroller.GetPosition(0), 100.0f + c.moved[index]);
            EXPECT_FLOAT_EQ(scroller.GetPosition(1), 0.0f) << "the other axis stays";
        }
        // The valid indices are 0 to 3; the ones just outside give null instead of a part.
        EXPECT_EQ(bar->GetArrow(4), nullptr);
        EXPECT_EQ(bar->GetArrow(-1), nullptr);
        ASSERT_NE(bar->GetSlider(), nullptr);
        // The scroller is taken off before the next round drops this bar and builds another.
        bar->RemoveScroller(true, &scroller);
    }
}

TEST_F(CLMMoveScrollBarTest, AStepOverManyScrollersReadsEachAFewTimes)
{
    // Every part of the bar watches every scroller; a step moves them all. The parts follow
    // once the step is over, so eight times the scrollers cost at most eight times the reads.
    struct Step
    {
        const char* name;
        void (*run)(CLMMoveScrollBar* bar);
    };
    const Step steps[] = {
        {"forward arrow", [](CLMMoveScrollBar* b) { b->GetArrow(2)->StepOnce(); }},
        {"back arrow", [](CLMMoveScrollBar* b) { b->GetArrow(1)->StepOnce(); }},
        {"thumb",
         [](CLMMoveScrollBar* b) { (void)b->GetSlider()->SetPos(b->GetSlider()->GetPos() + 7, true); }},
    };
    // The second size is eight times the first, which is the factor allowed in the check at the
    // end.
    constexpr int32_t kSizes[2] = {50, 400};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        uint64_t reads[2] = {0, 0};
        for (int32_t size = 0; size < 2; ++size) {
            MakeBar(0, true);
            uint64_t counted = 0;
            std::vector<std::unique_ptr<CountingScroller>> scrollers;
            for (int32_t i = 0; i < kSizes[size]; ++i) {
                // The ranges spread from 300 to 799 and the positions from 0 to 299, so the
                // scrollers differ from each other but none starts beyond its range.
                scrollers.push_back(std::make_unique<CountingScroller>(300 + (i * 37) % 500, &counted));
                scrollers.back()->ScrollTo(nullptr, 0, static_cast<float>((i * 53) % 300), false);
                bar->AddScroller(true, scrollers.back().get());
            }
            const CGPRect area(0, 0, 300, 16);
            ArrangeWidget(bar.Get(), &area, 0, &top->m_context);
            // Linking and arranging read the scrollers too; the count restarts here so that it
            // covers the step alone.
            counted = 0;
            step.run(bar.Get());
            reads[size] = counted;
            // Unlinks them while they and the bar both still exist; the vector destroys them at
            // the end of this round.
            for (const auto& scroller : scrollers)
                bar->RemoveScroller(true, scroller.get());
        }
        // Without this check a counter that was never reached would satisfy the limit below with 0
        // reads.
        EXPECT_GT(reads[0], 0u);
        // The limit is 400 / 50 = 8 times the reads. If each part read all scrollers again after
        // each single move, the reads would grow about 64 times and fail here.
        EXPECT_LE(reads[1], reads[0] * (kSizes[1] / kSizes[0]));
    }
}

TEST_F(CLMMoveScrollBarTest, AnArrowHeldDownStepsAtThePressAndThenAtItsInterval)
{
    MakeBar(1, true);
    // The flag must fit the bar: false links the vertical axis, which is what a bar of direction 1
    // scrolls.
    bar->AddScroller(false, &scroller);
    CLMMoveScrollArrow* forward = bar->GetArrow(2);
    forward->SetRepeatInterval(200);
    // The step comes from the change into the pressed state, before any timer has run.
    forward->OnMouseStateChanged(kMouseHover, kMousePressedIn);
    EXPECT_FLOAT_EQ(scroller.GetPosition(1), 16.0f) << "one step at the press";
    std::vector<float> positions;
    // Ticks are 101 ms apart with an interval of 200 ms. One tick after the timer is armed 101 ms
    // have passed, which is too little; at the next one it is 202 and a step follows, so every
    // second tick scrolls.
    for (int tick = 0; tick < 6; ++tick) {
        Tick(101);
        positions.push_back(scroller.GetPosition(1));
    }
    // The first tick arms the timer; then one step each time more than 200 ms have passed.
    EXPECT_EQ(positions, (std::vector<float>{16, 16, 32, 32, 48, 48}));
    forward->OnMouseStateChanged(kMousePressedIn, kMousePressedOut);
    // The last step came at the fifth tick, so 101 + 201 = 302 ms have passed and a step is due.
    // Leaving the arrow with the button down must not have stopped the timer.
    Tick(201);
    EXPECT_FLOAT_EQ(scroller.GetPosition(1), 64.0f) << "still held outside the arrow";
    forward->OnMouseStateChanged(kMousePressedOut, kMouseNormal);
    EXPECT_FALSE(forward->IsTimerRunning(kArrowRepeatTimer));
    // Two ticks, because one alone might merely arm a timer that had been started again, without a
    // step to show for it.
    Tick(201);
    Tick(201);
    EXPECT_FLOAT_EQ(scroller.GetPosition(1), 64.0f) << "released";
    bar->RemoveScroller(false, &scroller);
}

TEST_F(CLMMoveScrollBarTest, EachMoveOfAHeldArrowStepsOnce)
{
    MakeBar(0, true);
    bar->AddScroller(true, &scroller);
    struct Case
    {
        const char* name;
        int32_t arrow;
        float atPress;
        float perMove;
    };
    const Case cases[] = {
        {"start cap", 0, 0, 0},
        {"back", 1, -16, -16},
        {"forward", 2, 16, 16},
        {"end cap", 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The press and three moves make four steps, 64 pixels at most, so from 200 the position
        // stays well within 0 to 500.
        scroller.ScrollTo(nullptr, 0, 200.0f, false);
        CLMMoveScrollArrow* arrow = bar->GetArrow(c.arrow);
        // The arrow receives this record's address as an integer, so the record has to live until
        // End has been called.
        CMouserTrackInfo record(nullptr);
        record.seatRect = CGPRect(0, 0, 16, 16);
        const auto track = reinterpret_cast<uintptr_t>(&record);
        const CGPPoint start(8, 8);
        ASSERT_TRUE(arrow->Begin(nullptr, start, track, 0));
        EXPECT_FLOAT_EQ(scroller.GetPosition(0), 200.0f + c.atPress);
        // Within the threshold, then past it, then outside the arrow: each move steps.
        const CGPPoint moves[] = {CGPPoint(8, 8), CGPPoint(12, 9), CGPPoint(40, 30)};
        CGPPoint previous = start;
        for (int32_t index = 0; index < 3; ++index) {
            (void)arrow->Move(nullptr, previous, moves[index], start, track, 0);
            previous = moves[index];
            // The press counts once and each move once more: for the forward arrow that is 232,
            // 248 and 264.
            EXPECT_FLOAT_EQ(scroller.GetPosition(0), 200.0f + c.atPress + c.perMove * (index + 1.0f));
        }
        EXPECT_FLOAT_EQ(scroller.GetPosition(1), 0.0f) << "the other axis stays";
        // The End call closes the press begun above; the repeat timer must not go on after it.
        arrow->End(nullptr, previous, previous, start, track, 0);
        EXPECT_FALSE(arrow->IsTimerRunning(kArrowRepeatTimer));
    }
    bar->RemoveScroller(true, &scroller);
}

TEST_F(CLMMoveScrollBarTest, RepeatIntervalsAreClamped)
{
    MakeBar(0, true);
    struct Case
    {
        int32_t interval;
        uint16_t stored;
    };
    // Values are kept between 100 and 15000. The limit has to be applied before the number is
    // narrowed to 16 bits, otherwise -1 would turn into 65535 and end up at the upper limit
    // instead of 100.
    const Case cases[] = {{50, 100},      {20000, 15000}, {0, 100},       {-1, 100},
                          {INT_MIN, 100}, {100, 100},     {15000, 15000}, {1000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        bar->GetArrow(1)->SetRepeatInterval(c.interval);
        EXPECT_EQ(bar->GetArrow(1)->GetRepeatInterval(), c.stored);
    }
}

TEST_F(CLMMoveScrollBarTest, TheThumbIsSizedFromTheRange)
{
    // The thumb part holds nothing: its base length is 8, so 208 pixels leave 200 free.
    RefPtr<CLMMoveScrollSlider> slider = MakeRef<CLMMoveScrollSlider>(uint8_t{0});
    top->Adopt(slider.Get());
    const CGPRect area{0, 0, 208, 16};
    ArrangeWidget(slider.Get(), &area, 0, &top->m_context);
    struct Case
    {
        const char* name;
        int32_t range;
        int32_t extra;
        float pixelsPerUnit;
    };
    // The 200 free pixels are shared between a longer thumb and the travel for the range. For
    // 1000, the thumb takes 4 and 196 / 1000 = 0.196 pixels stand for a unit. For 50, a unit gets
    // one whole pixel and the thumb takes the other 150. From 183 on a unit gets less than a
    // pixel, and with nothing to scroll the thumb takes all 200.
    const Case cases[] = {
        {"range 1000", 1000, 4, 0.196f},
        {"range 50: the thumb takes the excess", 50, 150, 1.0f},
        {"range 182: just enough", 182, 18, 1.0f},
        {"range 183: capped", 183, 18, 182.0f / 183.0f},
        {"range 0", 0, 200, 1.0f},
        {"negative range", -7, 200, 1.0f},
        {"INT_MAX", INT_MAX, 0, static_cast<float>(200.0 / INT_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ComputeThumb must be called first, as it works out the extra length and the scale read
        // below. Its own result is the full 208 whatever the range.
        EXPECT_EQ(slider->ComputeThumb(c.range), 208);
        EXPECT_EQ(slider->GetThumbExtra(), c.extra);
        EXPECT_FLOAT_EQ(slider->GetPixelsPerUnit(), c.pixelsPerUnit);
    }
    // This slider was adopted by the test and not through MakeBar, so the fixture will not drop
    // it.
    top->Drop(slider.Get());
}

TEST_F(CLMMoveScrollBarTest, TheThumbFollowsTheScrollerAndTheScrollerTheThumb)
{
    MakeBar(0, false);
    CLMMoveScrollSlider* slider = bar->GetSlider();
    bar->AddScroller(true, &scroller);
    const CGPRect area(0, 0, 300, 16);
    // Arranged again now that a scroller is linked, so that the track length and the scale read
    // below belong to its range of 500.
    ArrangeWidget(bar.Get(), &area, 0, &top->m_context);
    ASSERT_GT(slider->GetTrackLength(), 0);
    const float perUnit = slider->GetPixelsPerUnit();
    scroller.ScrollTo(nullptr, 0, 250.0f, false);
    // The thumb stands on whole pixels, and the fraction is cut off, not rounded.
    EXPECT_EQ(slider->GetPos(), static_cast<int32_t>(250.0 * perUnit));
    scroller.ScrollTo(nullptr, 0, 499.6f, false);
    // 499.6 rounds to the range's end, 500, and so puts the thumb at the end of its track; scaling
    // and cutting off could leave it a pixel short.
    EXPECT_EQ(slider->GetPos(), slider->GetTrackLength()) << "rounded to the end";
    EXPECT_TRUE(slider->SetPos(10, true));
    // The way back divides by the same scale and also drops the fraction, so the scroller lands on
    // a whole position.
    EXPECT_FLOAT_EQ(scroller.GetPosition(0), std::trunc(10 / perUnit)) << "a user's move scrolls";
    EXPECT_TRUE(slider->SetPos(slider->GetTrackLength(), true));
    // At the end of the track the whole range is taken instead of the division's result, which
    // could fall just below 500.
    EXPECT_FLOAT_EQ(scroller.GetPosition(0), 500.0f) << "the end is the whole range";
    bar->RemoveScroller(true, &scroller);
}

TEST_F(CLMMoveScrollBarTest, ARangeDroppingToZeroDisablesAnAutoDisabledSlider)
{
    MakeBar(0, true);
    // Option 1 makes the slider follow whether there is anything to scroll; it is set before the
    // scroller is linked.
    bar->SetSliderOption(1);
    bar->AddScroller(true, &scroller);
    const CGPRect area(0, 0, 300, 16);
    ArrangeWidget(bar.Get(), &area, 0, &top->m_context);
    EXPECT_EQ(bar->OverrideState(1), 0) << "scrollable";
    scroller.ScrollTo(nullptr, 0, 200.0f, false);
    // The thumb has to be away from the start here, or its return to 0 below would prove nothing.
    ASSERT_GT(bar->GetSlider()->GetPos(), 0);
    // A range of 0 leaves 0 as the one valid position, so the scroller and the thumb both fall
    // back from where they were.
    scroller.SetRange(nullptr, 0, 0, 0);
    EXPECT_EQ(bar->GetSlider()->GetPos(), 0);
    EXPECT_FLOAT_EQ(scroller.GetPosition(0), 0.0f);
    EXPECT_EQ(bar->OverrideState(1), 2) << "drawn disabled";
    // The disabled look is not final: a new range above 0 brings the slider back.
    scroller.SetRange(nullptr, 0, 300, 0);
    EXPECT_EQ(bar->OverrideState(1), 0);
    bar->SetSliderOption(0);
    scroller.SetRange(nullptr, 0, 0, 0);
    EXPECT_EQ(bar->OverrideState(1), 1) << "without the option the state is left alone";
    bar->RemoveScroller(true, &scroller);
}

// The slider's range and its scrollable state changing in one arrangement change what the
// scroller's place shows: the scroller is asked to queue itself on that arrangement.
TEST_F(CLMMoveScrollBarTest, ASliderQueuesTheScrollerWhenItsRangeAndStateBothChange)
{
    struct Case
    {
        const char* name;
        uint8_t option;
        int32_t from;
        int32_t to;
        bool queued;
    };
    // Queueing takes two changes at once, the range and whether it is above 0. From 300 to 400 the
    // slider stays scrollable, and without the option it does not follow the state at all, so
    // neither case queues anything.
    const Case cases[] = {
        {"auto-disabled, 0 to 300", 1, 0, 300, true},
        {"auto-disabled, 300 to 0", 1, 300, 0, true},
        {"auto-disabled, 300 to 400: the state stays", 1, 300, 400, false},
        {"without the option, 0 to 300", 0, 0, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBar(0, true);
        bar->SetSliderOption(c.option);
        QueueingScroller queueing;
        // The starting range is set before linking and without an arrangement, so what the bar
        // does on the next change is the one thing recorded.
        queueing.SetRange(nullptr, 0, c.from, 0);
        bar->AddScroller(true, &queueing);
        // Serves as an identity: the test compares its address with the one the scroller was
        // handed.
        ArrangeContext context;
        queueing.SetRange(&context, 0, c.to, 0);
        if (c.queued) {
            ASSERT_EQ(queueing.queued.size(), 1u);
            EXPECT_EQ(queueing.queued[0], &context);
        } else {
            EXPECT_TRUE(queueing.queued.empty());
        }
        bar->RemoveScroller(true, &queueing);
    }
}

// The public control puts decorations beneath the thumb through the layer's seats.
TEST_F(CLMMoveScrollBarTest, WidgetsGoInFrontOfTheLayersFirstOrLastSeat)
{
    MakeBar(0, true);
    IGPWidgetSeatImpl* track = bar->GetLayerFirstSeat();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetWidget(), nullptr) << "the track's seat is empty";
    ASSERT_NE(bar->GetLayerLastSeat(), nullptr);
    // The slider sits in the last seat at the start, so the thumb is drawn above what lies in the
    // earlier seats.
    EXPECT_EQ(bar->GetLayerLastSeat()->GetWidget(), static_cast<IGPWidgetImpl*>(bar->GetSlider()));

    RefPtr<FixedLeaf> underThumb = MakeRef<FixedLeaf>(nullptr, "under thumb", 5, 5);
    RefPtr<FixedLeaf> underAll = MakeRef<FixedLeaf>(nullptr, "under all", 5, 5);
    // The flag picks the seat to insert before: true for the last one, just beneath the thumb, and
    // false for the first one, beneath everything.
    ASSERT_NE(bar->InsertInLayer(underThumb.Get(), true), nullptr);
    ASSERT_NE(bar->InsertInLayer(underAll.Get(), false), nullptr);
    // There is no seat to make for a null widget, so the answer is null and the order checked
    // below stays at four seats.
    EXPECT_EQ(bar->InsertInLayer(nullptr, true), nullptr);
    // The order from bottom to top. The null is the track's seat, which is still empty and now
    // stands second.
    const IGPWidgetImpl* expected[] = {underAll.Get(), nullptr, underThumb.Get(), bar->GetSlider()};
    CLKLayoutLayer* layer = bar->GetLayer();
    IGPWidgetSeatImpl* seat = layer->GetFirstSeat();
    for (const IGPWidgetImpl* widget : expected) {
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->GetWidget(), widget);
        seat = layer->GetNextSeat(seat);
    }
    // The walk must end here; a further seat would mean that an insertion left something extra
    // behind.
    EXPECT_EQ(seat, nullptr);
    // The first seat is looked up anew, so it is now the inserted one and no longer the track's.
    EXPECT_EQ(bar->GetLayerFirstSeat()->GetWidget(), static_cast<IGPWidgetImpl*>(underAll.Get()));
}

TEST_F(CLMMoveScrollBarTest, TheSliderStateFollowsTheSliderOption)
{
    MakeBar(1, false);
    // The option starts off; the state read here is the slider's auto-disable setting, which the
    // option switches.
    EXPECT_FALSE(bar->GetSliderState());
    bar->SetSliderOption(1);
    EXPECT_TRUE(bar->GetSliderState());
    EXPECT_TRUE(bar->GetSlider()->IsAutoDisable());
    bar->SetSliderOption(0);
    EXPECT_FALSE(bar->GetSliderState());
}

TEST_F(CLMMoveScrollBarTest, StepArrowsShowWhenTheirEndIsReached)
{
    MakeBar(0, true);
    CLMMoveScrollArrow* back = bar->GetArrow(1);
    CLMMoveScrollArrow* forward = bar->GetArrow(2);
    // Just the back arrow gets this setting; the forward one stays without it for comparison at
    // the end.
    back->SetAutoDisable(true);
    bar->AddScroller(true, &scroller);
    struct Case
    {
        const char* name;
        float position;
        uint8_t back;
        uint8_t forward;
    };
    // The range is 500, and 499.5 already counts as its end, so the forward arrow's seat is
    // disabled half a pixel early. At 0 it is the back arrow's turn.
    const Case cases[] = {
        {"inside", 200, kArrowSeatNormal, kArrowSeatNormal},
        {"at the end", 499.5f, kArrowSeatNormal, kArrowSeatDisabled},
        {"at the start", 0, kArrowSeatDisabled, kArrowSeatNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroller.ScrollTo(nullptr, 0, c.position, false);
        EXPECT_EQ(back->GetSeatState(), c.back);
        EXPECT_EQ(forward->GetSeatState(), c.forward);
    }
    // Auto-disable: the look follows whether the arrow's own axis can scroll; the other
    // axis says nothing about it.
    EXPECT_EQ(back->OverrideState(1), 2) << "no range change seen yet";
    // The moves above changed the position but not the range, so this is the first change that
    // tells the arrow its axis can scroll.
    scroller.SetRange(nullptr, 0, 600, 0);
    EXPECT_EQ(back->OverrideState(1), 0);
    // Going through 0 and back to 100 shows that the arrow recovers after its axis had nothing to
    // scroll.
    scroller.SetRange(nullptr, 0, 0, 0);
    scroller.SetRange(nullptr, 0, 100, 0);
    EXPECT_EQ(back->OverrideState(1), 0);
    scroller.SetRange(nullptr, 1, 50, 0);
    EXPECT_EQ(back->OverrideState(1), 0) << "a vertical change leaves a horizontal arrow alone";
    EXPECT_EQ(forward->OverrideState(1), 1) << "no auto-disable";
    int32_t count = 0;
    // The call adds to the count instead of setting it. A horizontal arrow adds one for axis 0 and
    // nothing for axis 1, which leaves 1 after both.
    forward->CountForAxis(0, &count);
    forward->CountForAxis(1, &count);
    EXPECT_EQ(count, 1);
    bar->RemoveScroller(true, &scroller);
}

TEST_F(CLMMoveScrollBarTest, TheDiagonalScrollsTowardTheHalfUnderThePointer)
{
    RefPtr<CLMMoveScrollDiagonal> diagonal = MakeRef<CLMMoveScrollDiagonal>();
    BarScroller wide(400, 100);
    // One link is enough for both axes, since the diagonal moves them together.
    diagonal->AddScroller(true, &wide);
    const CGPRect corner(100, 100, 116, 116);
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool split;
        int16_t quadrant;
        float x;
        float y;
    };
    // An unsplit step moves both axes by 16. A split one is shared out by range: 16 across for
    // 400, and 16 * 100 / 400 = 4 down for 100, so 50 becomes 54. Quadrant -1 means the point is
    // outside, and the step then moves nothing.
    const Case cases[] = {
        {"lower right", CGPPoint(114, 114), false, 1, 66, 66},
        {"upper left", CGPPoint(101, 101), false, 0, 34, 34},
        {"outside", CGPPoint(90, 101), false, -1, 50, 50},
        {"lower right, split", CGPPoint(114, 114), true, 1, 66, 54},
        {"on the diagonal counts as lower right", CGPPoint(108, 108), false, 1, 66, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 50 leaves room for a step either way on both axes, even on the shorter one
        // of 100.
        wide.ScrollTo(nullptr, 0, 50.0f, false);
        wide.ScrollTo(nullptr, 1, 50.0f, false);
        (void)diagonal->SetSplitStep(c.split);
        // Classify has to come before StepOnce: it keeps the half it found, and the step, which is
        // given no point, goes by that.
        EXPECT_EQ(diagonal->Classify(corner, c.point), c.quadrant);
        diagonal->StepOnce();
        EXPECT_FLOAT_EQ(wide.GetPosition(0), c.x);
        EXPECT_FLOAT_EQ(wide.GetPosition(1), c.y);
    }
    // The mask drops the top bit of the result, so the comparison covers just the kind.
    EXPECT_EQ(diagonal->SetSplitStep(false) & 0x7F, kArrowDiagonal);
    diagonal->RemoveScroller(true, &wide);
}

TEST_F(CLMMoveScrollBarTest, AHoveredDiagonalTakesTheHalfUnderThePointerWhenDrawn)
{
    RefPtr<CLMMoveScrollDiagonal> diagonal = MakeRef<CLMMoveScrollDiagonal>();
    top->Adopt(diagonal.Get());
    RefPtr<CLKLayoutLayer> look = MakeRef<CLKLayoutLayer>(true, 1u);
    // Two children are needed, one for each half; the diagonal chooses which of them the layer
    // shows.
    for (int32_t index = 0; index < 2; ++index)
        (void)look->InsertChild(MakeRef<FixedLeaf>(nullptr, "half", 16, 16).Get(), false);
    diagonal->SetInnerWidget(look.Get());
    BarScroller wide(400, 300);
    diagonal->AddScroller(true, &wide);
    // Both axes start at 100 and have ranges of at least 300, so the two steps below move them
    // alike and reach no end.
    wide.ScrollTo(nullptr, 0, 100.0f, false);
    wide.ScrollTo(nullptr, 1, 100.0f, false);
    // The seat stands at (200, 100) in the window and at (20, 30) in the drawn surface.
    CWidgetInputEvent event(kInputPointer, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    // The pointer is compared with this window rectangle and not with the drawn origin: (214, 114)
    // lies 14 pixels in on both axes, which is the lower right half.
    event.rect = CGPRect(200, 100, 216, 116);
    WidgetDrawContext draw;
    draw.seatRect = CGPRect(0, 0, 16, 16);
    draw.origin = CGPPoint(20, 30);
    struct Step
    {
        const char* name;
        int kind; // 0 enter, 1 move, 2 draw, 3 press, 4 move while pressed
        CGPPoint point;
        int16_t quadrant;
        bool bottomShown;
        float position;
    };
    // Entering and moving just note the pointer; the half changes at the next draw. That is why
    // the press at the lower right still steps up and left: the last draw saw the pointer in the
    // upper left half. While pressed the half stays fixed, and the held move steps the same way,
    // from 84 to 68.
    const Step steps[] = {
        {"before any draw", 0, CGPPoint(214, 114), -1, false, 100},
        {"drawn over the lower right", 2, CGPPoint(), 1, true, 100},
        {"moved over the upper left", 1, CGPPoint(201, 101), 1, true, 100},
        {"drawn there", 2, CGPPoint(), 0, false, 100},
        {"moved back", 1, CGPPoint(214, 114), 0, false, 100},
        {"pressed: one step up and left", 3, CGPPoint(214, 114), 0, false, 84},
        {"a draw while pressed keeps the half", 2, CGPPoint(), 0, false, 84},
        {"a held move steps once more", 4, CGPPoint(215, 115), 0, false, 68},
    };
    // Passed by address as an integer, so it must stay alive from the press to the call of End
    // after the loop.
    CMouserTrackInfo record(nullptr);
    record.seatRect = event.rect;
    const auto track = reinterpret_cast<uintptr_t>(&record);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        switch (step.kind) {
        case 0:
            (void)diagonal->OnMouseEnter(&step.point, &event);
            break;
        case 1:
            (void)diagonal->OnMouseMove(&step.point, &event);
            break;
        case 2:
            (void)diagonal->Draw(nullptr, &draw);
            break;
        case 3:
            ASSERT_TRUE(diagonal->Begin(nullptr, step.point, track, 0));
            break;
        default:
            (void)diagonal->Move(nullptr, CGPPoint(214, 114), step.point, CGPPoint(214, 114), track, 0);
            break;
        }
        EXPECT_EQ(diagonal->GetQuadrant(), step.quadrant);
        // The bottom child goes with quadrant 1; both quadrant 0 and the initial -1 show the other
        // one.
        EXPECT_EQ(look->IsBottomShown(), step.bottomShown);
        EXPECT_FLOAT_EQ(wide.GetPosition(0), step.position);
        EXPECT_FLOAT_EQ(wide.GetPosition(1), step.position);
    }
    // Ends the press before the scroller is unlinked and the diagonal leaves the top, so no part
    // of the gesture outlasts them.
    diagonal->End(nullptr, CGPPoint(215, 115), CGPPoint(215, 115), CGPPoint(214, 114), track, 0);
    diagonal->RemoveScroller(true, &wide);
    top->Drop(diagonal.Get());
}

} // namespace
