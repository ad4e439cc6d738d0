/*
 * Checks how a scroller turns the excess of its content over a 300 x 200 area into ranges, moves
 * within them and passes each movement on. The fixture seats the scroller under a test top whose
 * context supplies the timer list and the arrange batches, and a manual clock drives the smooth
 * steps. Content doubles keep the pans, rectangles and offsets handed to them, while a recorder
 * linked as a controller collects the finished moves. Ranges come out of an arrangement, so the
 * content is arranged before anything scrolls. Tests that need a position at once turn smoothing
 * off first; the others paint and tick to get the timer going.
 */
#include "gui/layouts/scrolling/CLMMoveScroller.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"

namespace {

// Compared as a whole, so an expected list pins the number, order and exact floats of the
// notifications.
struct ScrollerMove
{
    int32_t axis;
    float from;
    float to;
    bool operator==(const ScrollerMove&) const = default;
};

// Records the position changes of the scrollers it observes.
class MoveRecorder final : public IGPScrollControllerImpl
{
public:
    // The scroller that moved is not kept, so moves of two observed scrollers could not be told
    // apart in the list.
    void OnPositionChanged(IGPScroller*, int32_t axis, float oldPosition, float newPosition, bool) override
    {
        moves.push_back({axis, oldPosition, newPosition});
    }

    std::vector<ScrollerMove> moves;
};

// Content that answers the size it needs and records the pans it is handed and where it
// was drawn.
class PannedContent final : public FixedLeaf
{
public:
    PannedContent(int32_t width, int32_t height) : FixedLeaf(nullptr, "content", width, height)
    {
        // The answer can be changed between two arrangements, which lets a test shrink or grow the
        // content without replacing it.
        m_hookAnswer[0] = width;
        m_hookAnswer[1] = height;
    }

    bool ScrollBy(float dx, float dy, bool) override
    {
        // A pan of zero is recorded too, so the list's size tells how often the content was
        // called, not how often it had something to move.
        pans.push_back({dx, dy});
        return true;
    }
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override
    {
        drawn = *rect;
        return true;
    }

    std::vector<std::pair<float, float>> pans;
    CGPRect drawn;
};

// Content that records the scroll-offset pair of the records it is drawn and handed input
// with.
class OffsetContent final : public FixedLeaf
{
public:
    OffsetContent() : FixedLeaf(nullptr, "content", 1000, 800)
    {
        m_hookAnswer[0] = 1000;
        m_hookAnswer[1] = 800;
    }

    bool OnDrawChildren(IGPSurface*, const CGPRect*, WidgetDrawContext* context) override
    {
        // Copied during the call, because the scroller puts the record's former pair back once the
        // content has returned.
        drawnWith = context->scrollOffset;
        return true;
    }
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        inputWith = event->scrollOffset;
        return true;
    }

    // No test case expects -1, so a draw or an input that never reaches the content fails even
    // where the expected offset is 0.
    CGPPoint drawnWith{-1, -1};
    CGPPoint inputWith{-1, -1};
};

// A scroller supplied by a layout to the scrollers inside it; records the seat index it is
// told changes with.
class SuppliedScroller final : public IGPScrollerImpl
{
public:
    void OnChildRangeChanged(IGPScroller*, ArrangeContext*, int32_t, int32_t, int32_t,
                             int32_t seatIndex) override
    {
        rangeSeats.push_back(seatIndex);
    }
    void OnChildPositionChanged(IGPScroller*, int32_t, float, float, const void*, int32_t seatIndex) override
    {
        positionSeats.push_back(seatIndex);
    }

    std::vector<int32_t> rangeSeats;
    std::vector<int32_t> positionSeats;
};

// A list layout that supplies a scroller to its children.
class SupplyingList final : public CLQWidgetList
{
public:
    explicit SupplyingList(IGPScroller* supplied) : CLQWidgetList(1), m_supplied(supplied) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    IGPScroller* GetSuppliedScroller() override { return m_supplied; }

private:
    // The list is reference counted: with a private destructor it cannot stand on the stack and
    // has to be held through a RefPtr.
    ~SupplyingList() override = default;

    IGPScroller* m_supplied; // borrowed
};

// A scroller in a window-like top whose timer list runs on a manual clock of 30-ms ticks.
class CLMMoveScrollerTest : public WidgetTest
{
protected:
    // The context gets its timers and batches before the scroller joins the top, and the publisher
    // reports a first time of 1000, from which later ticks count on.
    CLMMoveScrollerTest()
    {
        top->m_context.widgetTimers = &timers;
        top->m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>();
        timers.Start(&publisher);
        publisher.Tick(now);
        top->Adopt(scroller.Get());
        // The flag selects the horizontal list, yet the recorder is told of vertical moves as
        // well: the smooth scroll below is recorded as {1, 0, 100}.
        recorder.AddScroller(true, scroller.Get());
    }
    ~CLMMoveScrollerTest() override
    {
        // A test that releases the scroller itself leaves this pointer null, and then there is
        // nothing to drop.
        if (scroller)
            top->Drop(scroller.Get());
        timers.Stop();
    }
    // Content of the size arranged in a 300 x 200 scroller.
    void Fill(int32_t width, int32_t height)
    {
        // The fixture keeps its own reference, so a test can read the recorded pans and rectangle
        // or change the wanted size after the scroller has taken the content.
        content = MakeRef<PannedContent>(width, height);
        scroller->SetInnerWidget(content.Get());
        Arrange();
    }
    // The area is the same each time, so a range depends on the content alone: 400 x 300 gives 100
    // and 100, and a side no longer than 300 or 200 gives 0.
    void Arrange()
    {
        const CGPRect area{0, 0, 300, 200};
        ArrangeWidget(scroller.Get(), &area, 0, &top->m_context);
    }
    // Hands the draw the top's context, which holds the timer list; the scroller's timer is
    // started during the first draw, so a test of smooth scrolling has to paint first.
    bool Paint()
    {
        WidgetDrawContext context;
        context.clip = context.rect = context.seatRect = CGPRect(0, 0, 300, 200);
        context.windowContext = &top->m_context;
        return scroller->Draw(&spy, &context);
    }
    // A timer is due once more than its period has passed.
    void Tick() { publisher.Tick(now += 31); }
    // The first draw starts the timer, which the next tick arms.
    void PaintAndArm()
    {
        (void)Paint();
        Tick();
    }
    float Position(int32_t axis) { return scroller->GetPosition(axis); }

    // Members are destroyed in reverse order: the top, whose context points at the timers, goes
    // before them, and the timers go before the publisher they were started on. Keep that order
    // when adding members.
    TestTimerPublisher publisher;
    IGPWidgetTimers timers;
    SpySurface spy;
    uint64_t now = 1000;
    MoveRecorder recorder;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<CLMMoveScroller> scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    RefPtr<PannedContent> content;
};

// The excess is 1000 - 300 = 700 across and 800 - 200 = 600 down. The batch stack is replaced
// before the second arrangement, since the mark left by the first would hide whether the second
// one queued the scroller again.
TEST_F(CLMMoveScrollerTest, TheContentsExcessBecomesTheRanges)
{
    Fill(1000, 800);
    EXPECT_EQ(scroller->GetRange(0), 700);
    EXPECT_EQ(scroller->GetRange(1), 600);
    EXPECT_TRUE(top->m_context.arrangeBatches->IsReRequested(scroller.Get()))
        << "ranges changed during the pass: arranged once more after it";

    // Arranged again with the same ranges, nothing is queued again.
    top->m_context.arrangeBatches = std::make_unique<CArrangeBatchStack>();
    Arrange();
    EXPECT_FALSE(top->m_context.arrangeBatches->IsReRequested(scroller.Get()));

    // Content that fits has no range; a range that drops to 0 and returns brings the
    // position back.
    scroller->SetSmooth(0);
    scroller->ScrollTo(nullptr, 1, 300.0f, false);
    // 150 is less than the area's 200, so the excess would be -50 and the range stops at 0.
    content->m_hookAnswer[1] = 150;
    Arrange();
    EXPECT_EQ(scroller->GetRange(1), 0);
    content->m_hookAnswer[1] = 800;
    Arrange();
    EXPECT_EQ(scroller->GetRange(1), 600);
    EXPECT_FLOAT_EQ(Position(1), 300.0f);
}

// A step is 16 pixels. From 0 to 100 the call itself makes the first one, five ticks reach 96 and
// the sixth covers the last 4 pixels. The two ticks after that change nothing, which shows that
// the move has ended. Listeners hear the start and the end of the whole move, not the steps
// between.
TEST_F(CLMMoveScrollerTest, ASmoothScrollStepsOnTheTimerAndNotifiesOnceAtTheEnd)
{
    Fill(1000, 800);
    EXPECT_FALSE(scroller->IsTimerRunning(kScrollerTimer));
    PaintAndArm();
    ASSERT_TRUE(scroller->IsTimerRunning(kScrollerTimer)) << "the first draw starts the timer";
    scroller->ScrollTo(nullptr, 1, 100.0f, false);
    EXPECT_FLOAT_EQ(Position(1), 16.0f) << "the first step at once";
    // Although the position already reads 16, the move is unfinished and nobody has been told.
    EXPECT_TRUE(recorder.moves.empty());
    std::vector<float> steps;
    for (int tick = 0; tick < 8; ++tick) {
        Tick();
        steps.push_back(Position(1));
    }
    EXPECT_EQ(steps, (std::vector<float>{32, 48, 64, 80, 96, 100, 100, 100}));
    EXPECT_EQ(recorder.moves, (std::vector<ScrollerMove>{{1, 0, 100}}));
    EXPECT_FALSE(scroller->IsAnimating(1));
}

// A scroll that interrupts another first puts the position at the old target, 100, and reports
// that move, then takes its own first step to 100 - 16 = 84. Six ticks follow: 68, 52, 36, 20, 4
// and 0. Listeners therefore see an unbroken chain in which each move starts where the last one
// ended.
TEST_F(CLMMoveScrollerTest, ANewMoveFinishesTheRunningOne)
{
    Fill(1000, 800);
    PaintAndArm();
    scroller->ScrollTo(nullptr, 0, 100.0f, false);
    Tick();
    EXPECT_FLOAT_EQ(Position(0), 32.0f);
    scroller->ScrollTo(nullptr, 0, 0.0f, false);
    EXPECT_EQ(recorder.moves, (std::vector<ScrollerMove>{{0, 0, 100}})) << "the first move jumps to its end";
    EXPECT_FLOAT_EQ(Position(0), 84.0f) << "the second starts from there";
    for (int tick = 0; tick < 6; ++tick)
        Tick();
    EXPECT_EQ(recorder.moves, (std::vector<ScrollerMove>{{0, 0, 100}, {0, 100, 0}}));

    // 16 pixels or less: at once, one notification.
    recorder.moves.clear();
    // The distance equals one step, so the move is over within the call although smoothing is
    // still on.
    scroller->ScrollTo(nullptr, 0, 16.0f, false);
    EXPECT_FLOAT_EQ(Position(0), 16.0f);
    EXPECT_EQ(recorder.moves, (std::vector<ScrollerMove>{{0, 0, 16}}));
    EXPECT_FALSE(scroller->IsAnimating(0));
    scroller->ScrollTo(nullptr, 0, 16.0f, false);
    EXPECT_EQ(recorder.moves.size(), 1u) << "the same position again tells nobody";
}

// Wheel input reaches the scroller through its OnMouse: what the content leaves scrolls.
TEST_F(CLMMoveScrollerTest, AWheelStepTheContentLeavesScrollsTheScroller)
{
    Fill(1000, 800);
    scroller->SetSmooth(0);
    CWidgetInputEvent event{kInputWheel, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    // No wheel mode is set here, so the default is tested: with room on both axes the amount goes
    // to the vertical one.
    event.wheelDelta = 40;
    const CGPPoint inside{10, 10};
    EXPECT_TRUE(scroller->OnMouse(&inside, nullptr, &event));
    EXPECT_FLOAT_EQ(Position(1), 40.0f);
    EXPECT_FLOAT_EQ(Position(0), 0.0f);
}

// Positions far outside any range still draw, hit-test and report their offset: the
// content is moved by the negated position, which must stay a defined int.
TEST_F(CLMMoveScrollerTest, PositionsAtTheEndsOfTheIntRangeStillDrawAndHitTest)
{
    Fill(1000, 800);
    scroller->SetSmooth(0);
    // -2147483648 is the lowest int, and its negation does not fit in an int. The values of 3.0e9
    // lie beyond the int range on either side, where converting a float straight to int is
    // undefined.
    for (const float position : {-3.0e9f, -2147483648.0f, 3.0e9f}) {
        SCOPED_TRACE(position);
        scroller->ScrollTo(nullptr, 0, position, false);
        scroller->ScrollTo(nullptr, 1, position, false);
        (void)Paint(); // the content lies outside: nothing drawn, but no overflow
        CWidgetInputEvent event{kInputPointer, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        const CGPPoint inside{10, 10};
        (void)scroller->OnMouse(&inside, nullptr, &event);
        // One above the lowest int: the smallest position that can still be negated.
        EXPECT_GE(scroller->GetPositionInt(0), -2147483647);
    }
}

// Mode 1 tries the vertical axis and falls back to the horizontal one when there is no vertical
// range; mode 0 does the reverse. Mode 7 moves both axes. Each position stays inside its range, so
// an unsplit 120 stops at 100 on the vertical axis.
TEST_F(CLMMoveScrollerTest, TheWheelScrollsTheAxesItsModeNames)
{
    struct Case
    {
        const char* name;
        int32_t width;
        int32_t height;
        uint8_t mode;
        // When split, the shorter range gets its share of the amount: with ranges 400 and 100, 120
        // moves the horizontal axis by 120 and the vertical one by 120 * 100 / 400 = 30.
        bool split;
        // Only the low 16 bits count, read as a signed number: 0x10028 leaves 0x28 = 40, while
        // 0x8000 and -0x8000 both give -32768, a backward move that stays at position 0.
        int32_t amount;
        // Tells whether there was a range to scroll, not whether anything moved: amount 0 is still
        // handled when the content overflows.
        bool handled;
        float x;
        float y;
    };
    const Case cases[] = {
        {"mode 7 split, ranges 400 and 100", 700, 300, kWheelBothAxes, true, 120, true, 120, 30},
        {"mode 7 unsplit", 700, 300, kWheelBothAxes, false, 120, true, 120, 100},
        {"mode 7 with one range", 700, 200, kWheelBothAxes, true, 120, true, 120, 0},
        {"mode 1, only horizontal overflow", 700, 200, kWheelVerticalFirst, false, 40, true, 40, 0},
        {"mode 1, both", 700, 300, kWheelVerticalFirst, false, 40, true, 0, 40},
        {"mode 0, both", 700, 300, kWheelHorizontalFirst, false, 40, true, 40, 0},
        {"mode 0, only vertical overflow", 300, 300, kWheelHorizontalFirst, false, 40, true, 0, 40},
        {"nothing overflows", 300, 200, kWheelVerticalFirst, false, 40, false, 0, 0},
        {"amount 0", 700, 300, kWheelVerticalFirst, false, 0, true, 0, 0},
        {"amount 0x8000 reads as -32768", 700, 300, kWheelVerticalFirst, false, 0x8000, true, 0, 0},
        {"amount -0x8000", 700, 300, kWheelVerticalFirst, false, -0x8000, true, 0, 0},
        {"upper bits ignored", 700, 300, kWheelVerticalFirst, false, 0x10028, true, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scroller, since the position, wheel mode and split flag of the
        // previous case would carry over. The old one has to leave the top before the fixture's
        // pointer is replaced.
        top->Drop(scroller.Get());
        scroller = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
        top->Adopt(scroller.Get());
        Fill(c.width, c.height);
        scroller->SetSmooth(0);
        scroller->SetWheelMode(c.mode);
        scroller->SetSplitWheel(c.split);
        CWidgetInputEvent event{kInputWheel, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.wheelDelta = c.amount;
        // Called directly rather than through OnMouse, so the content gets no chance to take the
        // wheel first.
        EXPECT_EQ(scroller->OnWheel(nullptr, &event), c.handled);
        EXPECT_FLOAT_EQ(Position(0), c.x);
        EXPECT_FLOAT_EQ(Position(1), c.y);
    }
}

// A request that names the content is moved by the negated position, here (-50, -20): the left
// edge 60 becomes 10 and the top edge 30 becomes 10. A redraw has both rectangles moved, a find
// request its point. A request naming the scroller is left alone, since a shift would displace an
// area that is already right.
TEST_F(CLMMoveScrollerTest, RequestsFromTheContentLeaveItsCoordinates)
{
    Fill(1000, 800);
    scroller->SetSmooth(0);
    scroller->ScrollTo(nullptr, 0, 50.0f, false);
    scroller->ScrollTo(nullptr, 1, 20.0f, false);
    CWidgetRequest redraw(content.Get(), nullptr, 1);
    redraw.rect = CGPRect(60, 30, 80, 40);
    redraw.seatRect = CGPRect(0, 0, 1000, 800);
    scroller->BubbleRequest(kRequestRedraw, &redraw);
    EXPECT_EQ(redraw.rect, CGPRect(10, 10, 30, 20));
    EXPECT_EQ(redraw.seatRect, CGPRect(-50, -20, 950, 780));
    CWidgetRequest find(content.Get(), nullptr, 1);
    find.point = CGPPoint(55, 25);
    scroller->BubbleRequest(kRequestFindRect, &find);
    EXPECT_EQ(find.point, CGPPoint(5, 5));
    CWidgetRequest own(scroller.Get(), nullptr, 1);
    own.rect = CGPRect(0, 0, 300, 200);
    scroller->BubbleRequest(kRequestRedraw, &own);
    EXPECT_EQ(own.rect, CGPRect(0, 0, 300, 200)) << "the scroller's own request is in its coordinates";
    int32_t x = 0;
    int32_t y = 0;
    // The offset is the negated position: added to a content coordinate, it gives the scroller's
    // coordinate.
    scroller->GetScrollOffset(&x, &y);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, -20);

    // The content draws shifted by the position, at its whole size.
    (void)Paint();
    EXPECT_EQ(content->drawn, CGPRect(-50, -20, 950, 780));
}

// The content sees the scroller's integer position as the records' scroll-offset pair while
// it is drawn and handed input; the records get their own pair back afterwards.
TEST_F(CLMMoveScrollerTest, TheContentSeesTheScrollPositionInTheDrawAndInputRecords)
{
    RefPtr<OffsetContent> offsetContent = MakeRef<OffsetContent>();
    scroller->SetInnerWidget(offsetContent.Get());
    Arrange();
    scroller->SetSmooth(0);
    struct Case
    {
        const char* name;
        float x;
        float y;
        // The pair the record arrives with. The scroller replaces it rather than adding to it:
        // with (7, 9) outside and a position of (600, 30) the content sees (600, 30), not (607,
        // 39).
        CGPPoint outer;
        CGPPoint seen;
    };
    const Case cases[] = {
        {"at the start", 0.0f, 0.0f, {0, 0}, {0, 0}},
        {"scrolled, truncated", 50.7f, 20.2f, {0, 0}, {50, 20}},
        {"inside an outer scroller", 600.0f, 30.0f, {7, 9}, {600, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroller->ScrollTo(nullptr, 0, c.x, false);
        scroller->ScrollTo(nullptr, 1, c.y, false);
        WidgetDrawContext context;
        context.clip = context.rect = context.seatRect = CGPRect(0, 0, 300, 200);
        context.windowContext = &top->m_context;
        context.scrollOffset = c.outer;
        (void)scroller->Draw(&spy, &context);
        EXPECT_EQ(offsetContent->drawnWith, c.seen);
        // The record belongs to the caller, and a widget drawn later with the same record must not
        // find this scroller's position in it.
        EXPECT_EQ(context.scrollOffset, c.outer);
        CWidgetInputEvent event{kInputPointer, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
        event.scrollOffset = c.outer;
        const CGPPoint inside{10, 10};
        EXPECT_TRUE(scroller->OnMouse(&inside, nullptr, &event));
        EXPECT_EQ(offsetContent->inputWith, c.seen);
        EXPECT_EQ(event.scrollOffset, c.outer);
    }
}

// The scrolled widget is the scroller's parent; the seat the scroller stands in gives the
// index a supplied scroller is told, and is marked when the scroller queues its parent.
TEST_F(CLMMoveScrollerTest, TheScrollersSeatGivesItsIndexAndTakesTheScrolledMark)
{
    // The scroller leaves the top first, because the list is to become its parent.
    top->Drop(scroller.Get());
    // Declared before the list that borrows it, so it is destroyed after the list's own reference
    // is gone.
    SuppliedScroller supplied;
    RefPtr<SupplyingList> list = MakeRef<SupplyingList>(&supplied);
    top->Adopt(list.Get());
    // Two leaves ahead of the scroller put it at index 2, which cannot be mistaken for a default
    // of 0 or -1.
    for (const char* name : {"first", "second"}) {
        RefPtr<FixedLeaf> leaf = MakeRef<FixedLeaf>(nullptr, name, 10, 10);
        ASSERT_NE(list->InsertChild(leaf.Get(), false), nullptr);
    }
    IGPWidgetSeatImpl* seat = list->InsertChild(scroller.Get(), false);
    ASSERT_NE(seat, nullptr);
    Fill(1000, 800);
    scroller->SetSmooth(0);

    // Neither expected answer, 2 or -1, so an index that is never written shows up.
    int32_t index = -7;
    EXPECT_EQ(scroller->GetScrolledWidget(&index, false), static_cast<IGPWidgetImpl*>(list.Get()));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(seat->IsScrolled()) << "asked without the mark";

    // The arrangement in Fill may already have reported ranges; they are cleared so that the one
    // entry expected below comes from SetRange.
    supplied.rangeSeats.clear();
    scroller->ScrollTo(nullptr, 1, 40.0f, false);
    EXPECT_EQ(supplied.positionSeats, std::vector<int32_t>{2});
    scroller->SetRange(nullptr, 0, 50, 0);
    EXPECT_EQ(supplied.rangeSeats, std::vector<int32_t>{2});

    ArrangeContext context;
    context.windowContext = &top->m_context;
    // What is queued is the parent, not the scroller, and the mark on the seat records which child
    // asked for it.
    scroller->QueueArrange(&context);
    EXPECT_TRUE(seat->IsScrolled());
    EXPECT_TRUE(top->m_context.arrangeBatches->IsReRequested(list.Get()));

    // Outside any seat there is no index.
    list->RemoveSeat(seat);
    EXPECT_EQ(scroller->GetScrolledWidget(&index, true), nullptr);
    EXPECT_EQ(index, -1);
    top->Drop(list.Get());
    // The scroller is no longer in the top, so the pointer is cleared to keep the fixture's
    // destructor from dropping it.
    scroller = nullptr;
}

// A positive pan lowers the position. From 90, a pan of -30 aims at 120 and stops at 100; 10
// pixels are used and -20 goes on to the content with its sign kept. From 10, a pan of 30 stops at
// 0 and leaves 20. The content is called even when nothing is left. A NaN moves nothing and
// arrives as 0, so it cannot spoil a position.
TEST_F(CLMMoveScrollerTest, APanHandsTheContentTheSignedRemainder)
{
    Fill(400, 300); // ranges 100 and 100
    scroller->SetSmooth(0);
    struct Case
    {
        const char* name;
        float start;
        float dx;
        float position;
        float rest;
    };
    const Case cases[] = {
        {"past the end by 20", 90, -30, 100, -20},
        {"past the start by 20", 10, 30, 0, 20},
        {"inside", 50, 30, 20, 0},
        {"NaN", 50, NAN, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroller->ScrollTo(nullptr, 0, c.start, false);
        // Cleared after the start position is set, so that only the pan under test is counted.
        content->pans.clear();
        EXPECT_TRUE(scroller->ScrollBy(c.dx, 0.0f, false));
        EXPECT_FLOAT_EQ(Position(0), c.position);
        ASSERT_EQ(content->pans.size(), 1u);
        EXPECT_FLOAT_EQ(content->pans[0].first, c.rest);
        EXPECT_FLOAT_EQ(content->pans[0].second, 0.0f);
    }
}

// Linked positions are carried over as a share of the range: 50 of 100 becomes 100 of 200. Back
// the other way, 100 more takes the second scroller to its end at 200, and the first goes to its
// own end at 100.
TEST_F(CLMMoveScrollerTest, LinkedScrollersFollowProportionally)
{
    Fill(400, 300); // ranges 100 and 100
    scroller->SetSmooth(0);
    RefPtr<CLMMoveScroller> other = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    top->Adopt(other.Get());
    other->SetSmooth(0);
    RefPtr<PannedContent> wide = MakeRef<PannedContent>(500, 400);
    other->SetInnerWidget(wide.Get());
    const CGPRect area{0, 0, 300, 200};
    ArrangeWidget(other.Get(), &area, 0, &top->m_context); // ranges 200 and 200
    // Linked both ways: neither tells the other for ever.
    scroller->AddScroller(true, other.Get());
    other->AddScroller(true, scroller.Get());
    scroller->ScrollTo(nullptr, 0, 50.0f, false);
    EXPECT_FLOAT_EQ(other->GetPosition(0), 100.0f) << "half way in both";
    other->ScrollBy(nullptr, 0, 100.0f, false);
    EXPECT_FLOAT_EQ(Position(0), 100.0f);
    // Without the proportional flag the same pixels.
    scroller->SetProportional(true, 0);
    // With the flag off on both sides 30 stays 30; as a share of the range it would have become
    // 60.
    other->SetProportional(true, 0);
    scroller->ScrollTo(nullptr, 0, 30.0f, false);
    EXPECT_FLOAT_EQ(other->GetPosition(0), 30.0f);
    EXPECT_FLOAT_EQ(other->GetPosition(1), 0.0f) << "the vertical list is empty";
    // The fixture knows only its own scroller, so the test has to take this one out of the top
    // itself.
    top->Drop(other.Get());
}

TEST_F(CLMMoveScrollerTest, AScrollerGoesWhileAnimatingAndLinked)
{
    Fill(1000, 800);
    PaintAndArm();
    // This scroller is not adopted by the top, so the local pointer is what keeps it alive, and
    // resetting it frees it in the middle of the linked animation.
    RefPtr<CLMMoveScroller> other = MakeRef<CLMMoveScroller>(uint8_t{1}, 1u);
    other->AddScroller(true, scroller.Get());
    scroller->AddScroller(true, other.Get());
    scroller->ScrollTo(nullptr, 0, 300.0f, false);
    other.Reset(); // the controller and the scroller of the gone one leave no pointer behind
    EXPECT_TRUE(recorder.moves.empty()) << "the other's answer is an echo, not a move";
    EXPECT_FLOAT_EQ(scroller->ScrollBy(nullptr, 0, 50.0f, false), 0.0f);
    // The new scroll first finishes the running move at 300, which is the one recorded. Its own 50
    // pixels are more than one step, so they are still under way when the scroller is freed.
    EXPECT_EQ(recorder.moves, (std::vector<ScrollerMove>{{0, 0, 300}}));
    // The timer list holds the widget while its timer runs.
    scroller->StopTimer(&top->m_context, kScrollerTimer);
    top->Drop(scroller.Get());
    scroller.Reset(); // freed with its animation running
    Tick();
    // The second move never reached its end, so the tick adds no entry after the scroller is gone.
    EXPECT_EQ(recorder.moves.size(), 1u);
}

} // namespace
