/*
 * Checks scrollers, which hold a position and a range for each axis, and the controllers that link
 * them. AddScroller lists a scroller with a controller and makes the controller its observer. A
 * broadcast then walks the list newest first and moves the scrollers, and their notices come back
 * to the controller while the walk is still running. Many tests use those notices to log the moves
 * or to change the lists halfway. A new controller moves its scrollers in proportion to their
 * ranges, so tests that count in pixels call SetProportional(true, 0) first.
 */
#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/CLQWidgetRect.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/scrolling/IGPScrollerImpl.h"

namespace {

// A scroller whose range is set directly.
class TestScroller final : public IGPScrollerImpl
{
public:
    // The ranges are set before an observer can be added, so these first changes never show up in
    // a test's log.
    explicit TestScroller(int32_t horizontal = 0, int32_t vertical = 0)
    {
        SetRange(nullptr, 0, horizontal, 0);
        SetRange(nullptr, 1, vertical, 0);
    }
};

// Records what its scrollers tell it; may remove a scroller while told.
class RecordingController final : public IGPScrollControllerImpl
{
public:
    void OnPositionChanged(IGPScroller*, int32_t axis, float oldPosition, float newPosition,
                           bool isSender) override
    {
        // Positions are cut to whole numbers here, so 22.9 would read as 22. Tests that care about
        // fractions read the position from the scroller instead.
        log.push_back("pos " + std::to_string(axis) + " " + std::to_string(static_cast<int>(oldPosition)) +
                      ">" + std::to_string(static_cast<int>(newPosition)) + (isSender ? " own" : ""));
        // The position entry is written before the removal, which adds a list entry of its own.
        // Clearing the pointer afterwards makes the removal happen once.
        if (removeWhenTold != nullptr) {
            RemoveScroller(true, removeWhenTold);
            removeWhenTold = nullptr;
        }
    }
    void OnRangeChanged(IGPScroller*, ArrangeContext*, int32_t axis, int32_t oldRange,
                        int32_t newRange) override
    {
        log.push_back("range " + std::to_string(axis) + " " + std::to_string(oldRange) + ">" +
                      std::to_string(newRange));
    }
    void OnScrollersChanged(bool horizontal) override { log.push_back(horizontal ? "list h" : "list v"); }

    std::vector<std::string> log;
    IGPScroller* removeWhenTold = nullptr;
};

TEST(IGPScrollerImplTest, ScrollByClampsAndAnswersThePartNotTaken)
{
    struct Case
    {
        const char* name;
        // Set through ScrollTo, which keeps a finite position outside the range. The last two rows
        // need that: 150 - 10 = 140 is clamped to 100 and leaves 40, and -20 + 5 = -15 is clamped
        // to 0 and leaves 15.
        float start;
        float delta;
        float position;
        // The part of the step that was not taken, without its sign: 90 + 30 overshoots 100 by 20,
        // and 10 - 30 undershoots 0 by 20 as well. An infinite step answers a finite 3.0e38.
        float leftover;
    };
    constexpr Case kCases[] = {
        {"inside", 10, 25, 35, 0},
        {"past the end", 90, 30, 100, 20},
        {"exactly to the end", 90, 10, 100, 0},
        {"past the start", 10, -30, 0, 20},
        {"NaN moves nothing", 10, std::numeric_limits<float>::quiet_NaN(), 10, 0},
        {"infinity", 10, std::numeric_limits<float>::infinity(), 100, 3.0e38f},
        {"minus infinity", 10, -std::numeric_limits<float>::infinity(), 0, 3.0e38f},
        {"back from past the end", 150, -10, 100, 40},
        {"on from before the start", -20, 5, 0, 15},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestScroller scroller(100, 0);
        scroller.ScrollTo(nullptr, 0, c.start, false);
        EXPECT_EQ(scroller.ScrollBy(nullptr, 0, c.delta, false), c.leftover);
        EXPECT_EQ(scroller.GetPosition(0), c.position);
        // The vertical axis has range 0 and must stay untouched by a horizontal move.
        EXPECT_EQ(scroller.GetPosition(1), 0.0f);
    }
}

TEST(IGPScrollerImplTest, PositionChangesNotifyObserversNewestFirstAndOnlyOnChange)
{
    TestScroller scroller(100, 100);
    RecordingController older;
    RecordingController newer;
    older.AddScroller(true, &scroller);
    newer.AddScroller(true, &scroller);
    std::vector<std::string> order;
    // An observer that is itself the sender is still told, with isSender set; the others are told
    // of the same move without it.
    scroller.SetPosition(&newer, 0, 40.0f);
    EXPECT_EQ(older.log.back(), "pos 0 0>40");
    EXPECT_EQ(newer.log.back(), "pos 0 0>40 own");
    older.log.clear();
    // Storing the position the scroller already has tells nobody, whether it comes through
    // SetPosition or through ScrollTo with a redraw.
    scroller.SetPosition(nullptr, 0, 40.0f);
    scroller.ScrollTo(nullptr, 0, 40.0f, true);
    EXPECT_TRUE(older.log.empty());

    // NaN and infinities land inside the range.
    scroller.SetPosition(nullptr, 1, std::numeric_limits<float>::infinity());
    EXPECT_EQ(scroller.GetPosition(1), 100.0f);
    // The position is 100 at this point, so reading 0 afterwards shows that NaN is stored as 0. A
    // NaN step in ScrollBy differs: it leaves the position where it was.
    scroller.SetPosition(nullptr, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(scroller.GetPosition(1), 0.0f);
    scroller.SetPosition(nullptr, 1, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(scroller.GetPosition(1), 0.0f);
}

TEST(IGPScrollerImplTest, RangeChangesRescaleThePosition)
{
    TestScroller scroller(100, 0);
    RecordingController controller;
    controller.AddScroller(true, &scroller);
    scroller.ScrollTo(nullptr, 0, 40.0f, false);
    controller.log.clear();
    // The position keeps its share of the range: 40 of 100 becomes 20 of 50. Observers get the
    // range notice alone, without a position notice for the rescaling.
    scroller.SetRange(nullptr, 0, 50, 0);
    EXPECT_EQ(scroller.GetPosition(0), 20.0f);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"range 0 100>50"}));

    // Through 0 and back: the least-range guard keeps the position.
    scroller.SetRange(nullptr, 0, 0, 0);
    EXPECT_FALSE(scroller.HasRange(0));
    // With no range there is nothing to divide by, so the fraction is answered as 0.
    EXPECT_EQ(scroller.GetFraction(0), 0.0f);
    scroller.SetRange(nullptr, 0, 50, 0);
    // Two rescales may each round a little, hence the comparison with a tolerance.
    EXPECT_FLOAT_EQ(scroller.GetPosition(0), 20.0f);

    // A negative range counts as 0; the largest one keeps the position inside it.
    scroller.SetRange(nullptr, 0, -5, 0);
    EXPECT_EQ(scroller.GetRange(0), 0);
    scroller.SetRange(nullptr, 0, std::numeric_limits<int32_t>::max(), 0);
    EXPECT_TRUE(std::isfinite(scroller.GetPosition(0)));
    // 2147483647 has no float of its own and rounds up to 2147483648, so that is the bound a float
    // position can be held to.
    EXPECT_LE(scroller.GetPosition(0), 2147483648.0f);

    // The same range again tells nobody; pending ranges are set and cleared.
    controller.log.clear();
    // The first entry equals the range the horizontal axis already has, so only the vertical one
    // causes a notice. Both entries are set to -1 all the same.
    int32_t pending[2] = {std::numeric_limits<int32_t>::max(), 30};
    scroller.SetRanges(nullptr, pending, nullptr);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"range 1 0>30"}));
    EXPECT_EQ(pending[0], -1);
    EXPECT_EQ(pending[1], -1);
}

TEST(IGPScrollerImplTest, SplitStepFollowsTheRanges)
{
    struct Case
    {
        int32_t horizontal;
        int32_t vertical;
        float across;
        float down;
    };
    // The axis with the larger range takes the whole step and the other a share by the ratio of
    // the ranges: 16 * 100 / 400 = 4. With equal ranges, or when one of them is 0, both get the
    // full 16.
    constexpr Case kCases[] = {
        {400, 100, 16, 4},
        {100, 400, 4, 16},
        {200, 200, 16, 16},
        {0, 400, 16, 16},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.horizontal) + " x " + std::to_string(c.vertical));
        TestScroller scroller(c.horizontal, c.vertical);
        // Starting at -1, a value that no row expects, shows up a result that SplitStep did not
        // write.
        float across = -1;
        float down = -1;
        scroller.SplitStep(16, &across, &down);
        EXPECT_EQ(across, c.across);
        EXPECT_EQ(down, c.down);
    }
}

TEST(IGPScrollerImplTest, RewindNotifiesWithoutMoving)
{
    TestScroller scroller(100, 0);
    RecordingController controller;
    controller.AddScroller(true, &scroller);
    scroller.ScrollTo(nullptr, 0, 30.7f, false);
    controller.log.clear();
    // Observers hear of a move to 0 that does not take place. The old position in the notice is
    // not the stored one either: the log has 22 while the scroller stays at 30.7.
    scroller.NotifyRewind(nullptr, 0, false);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"pos 0 22>0"}));
    // The whole-number position is cut, not rounded, so 30.7 gives 30.
    EXPECT_EQ(scroller.GetPositionInt(0), 30);
}

// A scroller that moves the content of a given widget.
class WidgetScroller final : public IGPScrollerImpl
{
public:
    explicit WidgetScroller(IGPWidgetImpl* widget) : m_widget(widget) {}
    IGPWidgetImpl* GetScrolledWidget(int32_t* seatIndex, bool) override
    {
        // The seat index is optional; a caller that does not want it passes null.
        if (seatIndex != nullptr)
            *seatIndex = 0;
        return m_widget;
    }

private:
    // Not owned. The test keeps the widget alive through its own RefPtr.
    IGPWidgetImpl* m_widget;
};

TEST(IGPScrollerImplTest, QueueArrangeListsTheScrolledWidgetForAnotherPass)
{
    RefPtr<CLQWidgetRect> widget = MakeRef<CLQWidgetRect>(1);
    WindowWidgetContext window;
    window.arrangeBatches = std::make_unique<CArrangeBatchStack>();
    ArrangeContext context;
    context.windowContext = &window;
    WidgetScroller scroller(widget.Get());
    scroller.QueueArrange(&context);
    // A second request for the same widget is not listed again, so the counter stays at 1.
    scroller.QueueArrange(&context);
    EXPECT_TRUE(window.arrangeBatches->IsReRequested(widget.Get()));
    EXPECT_EQ(window.arrangeBatches->GetReRequestCounter(), 1);

    // Without a widget or a window nothing is listed and nothing breaks.
    TestScroller alone;
    alone.QueueArrange(&context);
    // This context has no window set, so there is no batch stack to list the widget with.
    ArrangeContext outside;
    scroller.QueueArrange(&outside);
    scroller.QueueArrange(nullptr);
    EXPECT_EQ(window.arrangeBatches->GetReRequestCounter(), 1);
    // The stack still lists the widget, so it is destroyed here while the widget is alive.
    window.arrangeBatches.reset();
}

TEST(IGPScrollControllerImplTest, ListsFollowTheFlagsAndOneList)
{
    TestScroller across(100, 100);
    TestScroller down(100, 100);
    RecordingController controller;
    // Gives each axis its own list. With it, a broadcast along axis 0 reaches only what was added
    // as horizontal, and one along axis 1 only what was added as vertical.
    controller.SetOneList(false);
    controller.AddScroller(true, &across);
    controller.AddScroller(false, &down);
    // A null scroller is ignored: the log below has just the two list notices of the calls before.
    controller.AddScroller(false, nullptr);
    EXPECT_EQ(controller.log, (std::vector<std::string>{"list h", "list v"}));
    // Switches to pixels, so a step of 10 moves a scroller by 10 whatever its range.
    controller.SetProportional(true, 0);
    controller.SetProportional(false, 0);
    controller.BroadcastScrollBy(nullptr, 0, 10.0f, false);
    controller.BroadcastScrollBy(nullptr, 1, 20.0f, false);
    EXPECT_EQ(across.GetPosition(0), 10.0f);
    EXPECT_EQ(down.GetPosition(0), 0.0f);
    EXPECT_EQ(down.GetPosition(1), 20.0f);
    EXPECT_EQ(across.GetPosition(1), 0.0f);

    // oneList: a scroller added for the vertical axis is found by horizontal broadcasts.
    RecordingController one;
    TestScroller added(100, 100);
    one.SetProportional(true, 0);
    one.AddScroller(false, &added);
    one.BroadcastScrollTo(nullptr, 0, 33.0f, false);
    EXPECT_EQ(added.GetPosition(0), 33.0f);
    // Only the horizontal setting was changed on this controller; the vertical question is
    // answered with 0 too.
    EXPECT_EQ(one.IsProportional(false), 0);

    // The sender is left out; removal unregisters the observer.
    one.BroadcastScrollTo(&added, 0, 50.0f, false);
    EXPECT_EQ(added.GetPosition(0), 33.0f);
    // It was added as vertical and is removed as horizontal, which works because both axes share
    // one list. The link must be cut in both directions: the scroller's own move no longer reaches
    // the log, and a broadcast no longer moves the scroller.
    one.RemoveScroller(true, &added);
    one.log.clear();
    added.ScrollTo(nullptr, 0, 70.0f, false);
    EXPECT_TRUE(one.log.empty());
    one.BroadcastScrollTo(nullptr, 0, 10.0f, false);
    EXPECT_EQ(added.GetPosition(0), 70.0f);
}

TEST(IGPScrollControllerImplTest, ProportionalBroadcastsUseTheLargestRange)
{
    TestScroller small(100, 0);
    TestScroller large(200, 0);
    IGPScrollControllerImpl controller;
    controller.AddScroller(true, &small);
    controller.AddScroller(true, &large);
    // The target is measured on the largest range: 50 of 200 is a quarter, so the range of 100
    // goes to 25.
    controller.BroadcastScrollTo(nullptr, 0, 50.0f, false);
    EXPECT_EQ(small.GetPosition(0), 25.0f);
    EXPECT_EQ(large.GetPosition(0), 50.0f);
    controller.BroadcastFraction(nullptr, 0, 0.5f, false);
    EXPECT_EQ(small.GetPosition(0), 50.0f);
    EXPECT_EQ(large.GetPosition(0), 100.0f);
    // 20 of 200 is a tenth, so the steps are 10 and 20: 50 becomes 60 and 100 becomes 120.
    controller.BroadcastScrollBy(nullptr, 0, 20.0f, false);
    EXPECT_EQ(small.GetPosition(0), 60.0f);
    EXPECT_EQ(large.GetPosition(0), 120.0f);
    EXPECT_EQ(controller.MaxRange(0, 0, nullptr), 200);
    // The last argument names a scroller to leave out, and the second is the least value answered,
    // so 500 wins over a real maximum of 200 in the next check.
    EXPECT_EQ(controller.MaxRange(0, 0, &large), 100);
    EXPECT_EQ(controller.MaxRange(0, 500, nullptr), 500);

    // Nothing moves when no range is positive.
    TestScroller flat(0, 0);
    IGPScrollControllerImpl none;
    none.AddScroller(true, &flat);
    none.BroadcastScrollTo(nullptr, 0, 50.0f, false);
    none.BroadcastScrollBy(nullptr, 0, 50.0f, false);
    EXPECT_EQ(flat.GetPosition(0), 0.0f);
}

TEST(IGPScrollControllerImplTest, StartAndEndRoundToThePixel)
{
    struct Case
    {
        float position;
        bool atStart;
        bool atEnd;
    };
    // The end is judged on the rounded position: 99.4 rounds to 99 and is short of 100, while 99.5
    // rounds to 100 and counts as the end.
    constexpr Case kCases[] = {
        {0, true, false}, {99.4f, false, false}, {99.5f, false, true}, {100, false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.position);
        TestScroller scroller(100, 0);
        IGPScrollControllerImpl controller;
        controller.AddScroller(true, &scroller);
        scroller.ScrollTo(nullptr, 0, c.position, false);
        EXPECT_EQ(controller.IsAtStart(0), c.atStart);
        EXPECT_EQ(controller.IsAtEnd(0, 0), c.atEnd);
    }
    IGPScrollControllerImpl empty;
    // Without scrollers the second argument decides: the controller is at the end for 0 but not
    // for 1.
    EXPECT_TRUE(empty.IsAtEnd(0, 0));
    EXPECT_FALSE(empty.IsAtEnd(0, 1));
    EXPECT_FALSE(empty.IsScrollable());
    empty.SetScrollable(true);
    EXPECT_TRUE(empty.IsScrollable());
}

TEST(IGPScrollControllerImplTest, EitherSideMayGoFirst)
{
    // A controller destroyed before its scroller: the scroller's next change tells nobody.
    auto scroller = std::make_unique<TestScroller>(100, 100);
    // Listed twice below, once for each direction, so its destructor has to undo both calls.
    auto controller = std::make_unique<RecordingController>();
    controller->AddScroller(true, scroller.get());
    controller->AddScroller(false, scroller.get());
    controller.reset();
    // An observer entry left behind would make this move call into the destroyed controller. The
    // answer 0 shows that the step was taken in full.
    EXPECT_EQ(scroller->ScrollBy(nullptr, 0, 10.0f, true), 0.0f);

    // A scroller destroyed before its controller: the next broadcast skips it.
    auto kept = std::make_unique<TestScroller>(100, 0);
    RecordingController survivor;
    survivor.AddScroller(true, scroller.get());
    survivor.AddScroller(true, kept.get());
    // The scroller has to take itself off the survivor's list here, or the broadcast would reach a
    // dead object. The range of 100 that remains is then the largest, so the proportional step of
    // 10 is exactly 10.
    scroller.reset();
    survivor.BroadcastScrollBy(nullptr, 0, 10.0f, false);
    EXPECT_EQ(kept->GetPosition(0), 10.0f);
}

TEST(IGPScrollControllerImplTest, AScrollerRemovedWhileToldIsNotMovedAfter)
{
    TestScroller first(100, 0);
    TestScroller second(100, 0);
    RecordingController controller;
    controller.SetProportional(true, 0);
    controller.AddScroller(true, &first);
    controller.AddScroller(true, &second);
    // Newest first: the second moves, its notice removes the first.
    controller.removeWhenTold = &first;
    controller.BroadcastScrollBy(nullptr, 0, 10.0f, false);
    EXPECT_EQ(second.GetPosition(0), 10.0f);
    // The first scroller was on the list when the walk began, so the walk has to check that a
    // scroller is still listed just before moving it.
    EXPECT_EQ(first.GetPosition(0), 0.0f);
}

TEST(IGPScrollControllerImplTest, LongAndShortListsAreWalkedNewestFirstFromTheirCopy)
{
    // Lists on both sides of the length whose copy leaves the stack.
    for (const int32_t count : {2, 128, 129, 300}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<TestScroller>> scrollers;
        RecordingController controller;
        controller.SetProportional(true, 0);
        for (int32_t i = 0; i < count; ++i) {
            scrollers.push_back(std::make_unique<TestScroller>(1000, 0));
            controller.AddScroller(true, scrollers.back().get());
        }
        // The newest moves first and its notice removes the oldest, which then stays.
        controller.removeWhenTold = scrollers.front().get();
        // Drops the list notices from adding the scrollers, so that the sizes below count the
        // broadcast alone.
        controller.log.clear();
        controller.BroadcastScrollBy(nullptr, 0, 10.0f, false);
        EXPECT_EQ(scrollers.front()->GetPosition(0), 0.0f);
        for (int32_t i = 1; i < count; ++i)
            ASSERT_EQ(scrollers[i]->GetPosition(0), 10.0f) << i;
        // Each moved scroller's notice, and the removal's list notice.
        EXPECT_EQ(controller.log.size(), static_cast<size_t>(count));
        EXPECT_EQ(std::count(controller.log.begin(), controller.log.end(), "list h"), 1);
        // The sender is skipped wherever it stands.
        const int32_t sender = count / 2;
        controller.BroadcastScrollBy(scrollers[sender].get(), 0, 5.0f, false);
        for (int32_t i = 1; i < count; ++i)
            ASSERT_EQ(scrollers[i]->GetPosition(0), i == sender ? 10.0f : 15.0f) << i;
    }
}

TEST(IGPScrollerImplTest, AnObserverAddedWhileTheOnlyOneIsToldWaitsForTheNextChange)
{
    // The only observer links a second controller to the scroller when told.
    class Linking final : public IGPScrollControllerImpl
    {
    public:
        void OnPositionChanged(IGPScroller* scroller, int32_t, float, float, bool) override
        {
            // The pointer is cleared before AddScroller runs, so the second controller is linked
            // on the first notice and not again on later ones.
            if (late != nullptr)
                std::exchange(late, nullptr)->AddScroller(true, scroller);
        }
        RecordingController* late = nullptr;
    };
    TestScroller scroller(100, 0);
    RecordingController late;
    Linking first;
    first.late = &late;
    first.AddScroller(true, &scroller);
    scroller.SetPosition(nullptr, 0, 30.0f);
    // The newcomer has heard of its own list change but not of the move during which it was added.
    EXPECT_EQ(late.log, (std::vector<std::string>{"list h"}));
    scroller.SetPosition(nullptr, 0, 40.0f);
    EXPECT_EQ(late.log.back(), "pos 0 30>40");
}

// Follows its scrollers' largest position, recording each follow; may destroy another
// follower while told.
class Follower final : public IGPScrollControllerImpl
{
public:
    void OnPositionChanged(IGPScroller*, int32_t, float, float, bool) override
    {
        // Asks for a follow instead of reading positions here. While a broadcast runs, the call to
        // Follow is put off until the broadcast is over; for a single move it comes at once.
        FollowScrollers();
        // Runs after this follower has asked for its own follow. The destroyed follower may be
        // waiting at that moment, so its destructor must take it out of the queue.
        destroyWhenTold.reset();
    }
    // The largest position is read at the time of the follow, so a follow that was put off sees
    // where all the scrollers ended up.
    void Follow() override { followed.push_back(MaxPosition(0)); }

    std::vector<float> followed;
    std::unique_ptr<Follower> destroyWhenTold;
};

TEST(IGPScrollControllerImplTest, PartsFollowABroadcastOnceItIsOver)
{
    TestScroller scrollers[3] = {TestScroller(100), TestScroller(300), TestScroller(200)};
    IGPScrollControllerImpl driver;
    Follower follower;
    Follower other;
    for (TestScroller& scroller : scrollers) {
        driver.AddScroller(true, &scroller);
        follower.AddScroller(true, &scroller);
        other.AddScroller(true, &scroller);
    }
    driver.SetProportional(true, 0);
    // Three scrollers move and each of them tells the follower, yet it follows once, with all of
    // them at 40.
    driver.BroadcastScrollBy(nullptr, 0, 40.0f, false);
    EXPECT_EQ(follower.followed, (std::vector<float>{40.0f})) << "once, from the final state";
    EXPECT_EQ(other.followed, (std::vector<float>{40.0f}));
    // No broadcast is running, so the follow comes during this call and finds 90 as the largest
    // position.
    scrollers[1].ScrollTo(nullptr, 0, 90.0f, false);
    EXPECT_EQ(follower.followed, (std::vector<float>{40.0f, 90.0f})) << "a move of its own follows at once";
    // A follower destroyed while it waits leaves the queue.
    auto doomed = std::make_unique<Follower>();
    // Linked to the same scrollers, so the broadcast's notices would make it wait for a follow
    // like the others.
    for (TestScroller& scroller : scrollers)
        doomed->AddScroller(true, &scroller);
    follower.followed.clear();
    other.destroyWhenTold = std::move(doomed);
    driver.BroadcastScrollBy(nullptr, 0, 5.0f, false);
    // The scroller at 90 moves 5 further. The surviving follower still gets its single follow
    // after the other one was destroyed.
    EXPECT_EQ(follower.followed, (std::vector<float>{95.0f}));
    EXPECT_EQ(other.destroyWhenTold, nullptr);
}

TEST(IGPScrollControllerImplTest, TenThousandLinkedScrollers)
{
    std::vector<std::unique_ptr<TestScroller>> scrollers;
    IGPScrollControllerImpl controller;
    for (int32_t i = 0; i < 10000; ++i) {
        // Ranges repeat from 100 to 106, so the fourth scroller has 103.
        scrollers.push_back(std::make_unique<TestScroller>(100 + i % 7, 0));
        controller.AddScroller(true, scrollers.back().get());
    }
    controller.SetProportional(true, 0);
    // The step is larger than any range here, so every scroller stops at its own end.
    controller.BroadcastScrollBy(nullptr, 0, 1000.0f, false);
    EXPECT_EQ(scrollers[3]->GetPosition(0), 103.0f);
    EXPECT_TRUE(controller.IsAtEnd(0, 0));
    // Each destroyed scroller takes itself off the list. Half of them remain, among them some with
    // the top range of 106.
    scrollers.erase(scrollers.begin(), scrollers.begin() + 5000);
    EXPECT_EQ(controller.MaxRange(0, 0, nullptr), 106);
}

// Scrollers that override one link of this class's moves: each is moved through the interface.
class ScaledMoveScroller final : public IGPScrollerImpl
{
public:
    // Forwards unchanged, like the overrides in the next few classes. The behaviour stays the
    // same; what counts is that an override exists, since HasPlainMoves must then answer false.
    float ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) override
    {
        return IGPScrollerImpl::ScrollByScaled(sender, axis, part, scale, redraw);
    }
};
class StepScroller final : public IGPScrollerImpl
{
public:
    float ScrollBy(const void* sender, int32_t axis, float delta, bool redraw) override
    {
        return IGPScrollerImpl::ScrollBy(sender, axis, delta, redraw);
    }
};
class RangeScroller final : public IGPScrollerImpl
{
public:
    int32_t GetRange(int32_t axis) override { return IGPScrollerImpl::GetRange(axis); }
};
class RedrawScroller final : public IGPScrollerImpl
{
public:
    void RequestRedraw(void* unused1, void* unused2, bool redraw) override
    {
        IGPScrollerImpl::RequestRedraw(unused1, unused2, redraw);
    }
};
class NoWidgetScroller final : public IGPScrollerImpl
{
public:
    IGPWidgetImpl* GetScrolledWidget(int32_t* seatIndex, bool mark) override
    {
        return IGPScrollerImpl::GetScrolledWidget(seatIndex, mark);
    }
};
// Counts its stores, which a broadcast must make through the override.
class StoreCountingScroller final : public IGPScrollerImpl
{
public:
    explicit StoreCountingScroller(int32_t range = 0) { SetRange(nullptr, 0, range, 0); }
    void SetPosition(const void* sender, int32_t axis, float position) override
    {
        // Counted before the base looks at the value, so this is the number of calls, including
        // those that leave the position as it was.
        ++stores;
        IGPScrollerImpl::SetPosition(sender, axis, position);
    }
    int32_t stores = 0;
};
// This class's moves behind another base.
class SecondBaseScroller final : public IGPScrollControllerImpl, public IGPScrollerImpl
{
};

// The compilers whose builds read which functions an object's table holds.
#if defined(__GNUC__) && !defined(__clang__)
constexpr bool kPlainMovesRead = true;
#else
// Clang defines __GNUC__ as well, which is why the condition rules it out by name. In such builds
// HasPlainMoves is expected to be false for every scroller, even an unchanged one.
constexpr bool kPlainMovesRead = false;
#endif

TEST(IGPScrollerImplTest, OnlyScrollersKeepingThisClassMovesArePlain)
{
    TestScroller own;
    SecondBaseScroller secondBase;
    ScaledMoveScroller scaled;
    StepScroller step;
    StoreCountingScroller store;
    NoWidgetScroller widget;
    RangeScroller range;
    RedrawScroller redraw;
    struct Case
    {
        const char* name;
        IGPScrollerImpl* scroller;
        bool plain;
    };
    // The first two rows keep the base's moves and so depend on the build. Each of the others
    // replaces one function and must never count as plain.
    const Case cases[] = {
        {"this class's moves", &own, kPlainMovesRead},
        {"behind another base", &secondBase, kPlainMovesRead},
        {"own scaled move", &scaled, false},
        {"own move", &step, false},
        {"own store", &store, false},
        {"own scrolled widget", &widget, false},
        {"own range", &range, false},
        {"own redraw", &redraw, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.scroller->HasPlainMoves(), c.plain);
    }
}

// Another implementation of the interface: one position, moved by steps clamped in doubles,
// its observers told through the base's list. Only the moves by steps are used here.
class ForeignScroller final : public IGPScrollerBase
{
public:
    explicit ForeignScroller(int32_t range) : m_range(range) {}
    // Ends in ScrollBy, so the move counter covers proportional and pixel broadcasts alike.
    float ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw) override
    {
        return ScrollBy(sender, axis, static_cast<float>(static_cast<double>(m_range) * scale * part),
                        redraw);
    }
    float ScrollBy(const void* sender, int32_t axis, float delta, bool) override
    {
        ++moves;
        // A NaN step would pass through the clamp and spoil the position, so it counts as 0.
        // Adding in double lets the clamp see large or infinite steps before they are narrowed to
        // float.
        const double wanted = static_cast<double>(m_position) + (std::isnan(delta) ? 0.0 : delta);
        SetPosition(sender, axis, static_cast<float>(std::clamp(wanted, 0.0, static_cast<double>(m_range))));
        return 0.0f;
    }
    void ScrollToScaled(const void*, int32_t, float, float, bool) override {}
    void ScrollTo(const void*, int32_t, float, bool) override {}
    void ScrollToFraction(const void*, int32_t, float, bool) override {}
    void QueueArrange(ArrangeContext*) override {}
    bool HasRange(int32_t) override { return m_range > 0; }
    int32_t GetRange(int32_t) override { return m_range; }
    float GetFraction(int32_t) override { return 0.0f; }
    float GetPosition(int32_t) override { return m_position; }
    void SplitStep(int16_t, float*, float*) override {}
    void RequestRedraw(void*, void*, bool) override {}
    void NotifyRewind(const void*, int32_t, bool) override {}
    IGPWidgetImpl* GetScrolledWidget(int32_t*, bool) override { return nullptr; }
    void SetPosition(const void* sender, int32_t axis, float position) override
    {
        const float old = m_position;
        // An unchanged position must tell nobody; the expected notices of the model test depend on
        // it.
        if (position == old)
            return;
        // Stored before the observers are told, so one that asks for the position during its
        // notice gets the new value.
        m_position = position;
        TellObservers([&](IGPScrollController* o) {
            // The sender is recognised by address alone and is never called through this pointer.
            o->OnPositionChanged(this, axis, old, position, static_cast<const void*>(o) == sender);
        });
    }

    int32_t moves = 0;

private:
    int32_t m_range;
    float m_position = 0.0f;
};

// One position notice, as an observer got it.
struct Notice
{
    const IGPScrollController* observer;
    const IGPScroller* scroller;
    int32_t axis;
    float from;
    float to;
    bool own;
    // Compares the floats exactly, so a notice that differs by a single rounding fails the test.
    // The pointers are compared and not followed.
    bool operator==(const Notice&) const = default;
};

// Lets the test library print readable notices when two logs differ.
std::ostream& operator<<(std::ostream& out, const Notice& n)
{
    return out << n.observer << " of " << n.scroller << " axis " << n.axis << " " << n.from << ">" << n.to
               << (n.own ? " own" : "");
}

// Writes every position notice it gets into a log it may share with other observers.
class NoticeLog final : public IGPScrollControllerImpl
{
public:
    // Sharing one log keeps the order of notices across observers, which separate logs would lose.
    explicit NoticeLog(std::vector<Notice>* log) : m_log(log) {}
    void OnPositionChanged(IGPScroller* scroller, int32_t axis, float oldPosition, float newPosition,
                           bool isSender) override
    {
        m_log->push_back({this, scroller, axis, oldPosition, newPosition, isSender});
    }

private:
    std::vector<Notice>* m_log;
};

// The step a scroller of the given range takes, by the plain rule: proportional steps are
// the range times the step in units of the largest range, NaN moves nothing.
float ModelStep(float delta, int32_t range, int32_t largest, bool proportional)
{
    if (!proportional)
        return std::isnan(delta) ? 0.0f : delta;
    // The reciprocal is taken in float and the products in double. The test compares positions
    // exactly, so rounding in another order could make the model differ. The limits keep the
    // result within what a float can hold.
    const double scaled = static_cast<double>(range) * (1.0f / static_cast<float>(largest)) * delta;
    // Range 0 times an infinite step is NaN, which counts as no move. This is what the flat
    // scroller meets in the proportional run.
    return std::isnan(scaled) ? 0.0f : static_cast<float>(std::clamp(scaled, -3.0e38, 3.0e38));
}

// A plain clamp of position + step to 0..range, in doubles.
float ModelMove(float position, float step, int32_t range)
{
    // The step may be infinite when moving by pixels; the clamp still yields 0 or the range.
    return static_cast<float>(
        std::clamp(static_cast<double>(position) + step, 0.0, static_cast<double>(range)));
}

TEST(IGPScrollControllerImplTest, BroadcastScrollByMatchesAClampModelForEveryKindOfScroller)
{
    for (const bool proportional : {false, true}) {
        SCOPED_TRACE(proportional ? "proportional" : "by pixels");
        // Listed oldest first; the broadcast moves them newest first. They outlive the
        // controllers, as one of them has left the controller's watch.
        TestScroller plain(120);
        StoreCountingScroller stored(4000);
        ForeignScroller foreign(977);
        TestScroller flat(0);
        TestScroller unobserved(50);
        TestScroller watched(3001);
        // As a power of two, the largest range has a reciprocal that float holds exactly.
        TestScroller large(1 << 20);
        std::vector<Notice> log;
        NoticeLog controller(&log);
        NoticeLog watcher(&log);
        controller.SetProportional(true, proportional ? 1 : 0);
        IGPScroller* const listed[] = {&plain, &stored, &foreign, &flat, &unobserved, &watched, &large};
        for (IGPScroller* scroller : listed)
            controller.AddScroller(true, scroller);
        // Cuts only the way back: the scroller stays on the controller's list and keeps moving,
        // but tells nobody.
        unobserved.RemoveObserver(&controller);
        // Added after the controller, so the watcher is the newer observer of this scroller and is
        // told first.
        watcher.AddScroller(true, &watched);
        const int32_t largest = 1 << 20;

        // A fixed seed gives the same steps on each run, so a failing round can be repeated.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> step(-150.0f, 160.0f);
        const float kOdd[] = {std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN(),
                              0.0f,
                              1.0e30f,
                              -1.0e30f,
                              0.375f};
        float model[std::size(listed)] = {};
        int32_t movedThrough = 0;
        for (int32_t round = 0; round < 3000; ++round) {
            SCOPED_TRACE(round);
            // Rounds 36, 73, 110 and so on take the odd steps in turn, which brings infinities,
            // NaN and zero in among ordinary moves.
            float delta = round % 37 == 36 ? kOdd[(round / 37) % std::size(kOdd)] : step(random);
            if (proportional)
                delta /= 64.0f;
            // Now and then a listed scroller sends, and is left out.
            const IGPScroller* sender = round % 5 == 4 ? listed[round % 2] : nullptr;
            std::vector<Notice> expected;
            // Runs from the last added to the first, the order in which the broadcast moves them.
            // Testing before the decrement lets the unsigned index stop after 0.
            for (size_t i = std::size(listed); i-- > 0;) {
                if (listed[i] == sender)
                    continue;
                const float moved =
                    ModelMove(model[i], ModelStep(delta, listed[i]->GetRange(0), largest, proportional),
                              listed[i]->GetRange(0));
                // No notice is due when the clamp leaves the position alone, or when the scroller
                // has lost its observer. The model position is updated in either case.
                if (moved != model[i] && listed[i] != &unobserved) {
                    if (listed[i] == &watched)
                        expected.push_back({&watcher, listed[i], 0, model[i], moved, false});
                    // The last value is true because a broadcast moves its scrollers in the
                    // controller's own name; the watcher gets the same move with false.
                    expected.push_back({&controller, listed[i], 0, model[i], moved, true});
                }
                model[i] = moved;
            }
            // Counts each round in which the store-counting scroller is not the sender, whether or
            // not its position changes. It sends in 300 of the 3000 rounds, which leaves 2700.
            movedThrough += sender != &stored ? 1 : 0;
            log.clear();
            controller.BroadcastScrollBy(sender, 0, delta, false);
            ASSERT_EQ(log, expected);
            for (size_t i = 0; i < std::size(listed); ++i)
                ASSERT_EQ(listed[i]->GetPosition(0), model[i]) << i;
        }
        // The scrollers that move otherwise were moved through the interface every time.
        EXPECT_EQ(stored.stores, movedThrough);
        // This scroller is never picked as sender, so it is moved in all 3000 rounds.
        EXPECT_EQ(foreign.moves, 3000);
        EXPECT_EQ(plain.GetPosition(1), 0.0f);
    }
}

// Tells its log of every notice, and rewires the list once when told of the trigger's move.
class RewiringController final : public IGPScrollControllerImpl
{
public:
    void OnPositionChanged(IGPScroller* scroller, int32_t, float, float, bool) override
    {
        // Recorded before the rewiring, so the order of the walk is kept even when the scroller
        // told is the one removed.
        told.push_back(scroller);
        // The function is taken out and the member emptied before the call, so a later notice from
        // the trigger cannot run it again.
        if (scroller == trigger && rewire)
            std::exchange(rewire, nullptr)();
    }

    std::vector<const IGPScroller*> told;
    const IGPScroller* trigger = nullptr;
    std::function<void()> rewire;
};

TEST(IGPScrollControllerImplTest, AWalkSkipsScrollersRemovedWhileItRunsAndLeavesAddedOnesToTheNext)
{
    enum class Change
    {
        AddPlain,
        AddForeign,
        RemoveUnvisited,
        RemoveVisited,
        RemoveTold,
        DestroyUnvisited,
        ReAdd
    };
    struct Case
    {
        const char* name;
        Change change;
        // Scrollers by index (5: the one added), as the first and second broadcasts move them.
        std::vector<int> first;
        // The second broadcast shows the list as the rewiring left it, since nothing changes
        // during that walk.
        std::vector<int> second;
    };
    // The change is made when scroller 3 is told, in a walk that runs 4, 3, 2, 1, 0. So 4 has
    // already moved and 1 has not. In the last row scroller 1 is moved at its old place during the
    // first walk, and leads the second one because adding it again made it the newest.
    const Case cases[] = {
        {"adds a plain scroller", Change::AddPlain, {4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0}},
        {"adds another implementation", Change::AddForeign, {4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0}},
        {"removes one not yet moved", Change::RemoveUnvisited, {4, 3, 2, 0}, {4, 3, 2, 0}},
        {"removes one already moved", Change::RemoveVisited, {4, 3, 2, 1, 0}, {3, 2, 1, 0}},
        {"removes the one told", Change::RemoveTold, {4, 3, 2, 1, 0}, {4, 2, 1, 0}},
        {"destroys one not yet moved", Change::DestroyUnvisited, {4, 3, 2, 0}, {4, 3, 2, 0}},
        {"removes and adds again one not yet moved", Change::ReAdd, {4, 3, 2, 1, 0}, {1, 4, 3, 2, 0}},
    };
    // Every scroller plain (the dense walk), or one of another implementation among them.
    for (const bool mixed : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mixed ? ", mixed list" : ", plain list"));
            std::vector<std::unique_ptr<IGPScroller>> scrollers;
            for (int i = 0; i < 5; ++i) {
                // The foreign scroller stands in the middle, so the walk meets it after the change
                // has been made and still has plain ones to move behind it.
                if (mixed && i == 2)
                    scrollers.push_back(std::make_unique<ForeignScroller>(1000));
                else
                    scrollers.push_back(std::make_unique<TestScroller>(1000));
            }
            // Scroller 5 exists from the start but is not listed yet; it joins only if the change
            // adds it.
            if (c.change == Change::AddForeign)
                scrollers.push_back(std::make_unique<ForeignScroller>(1000));
            else
                scrollers.push_back(std::make_unique<TestScroller>(1000));
            // Declared after the scrollers, so it is destroyed before them.
            RewiringController controller;
            controller.SetProportional(true, 0);
            for (int i = 0; i < 5; ++i)
                controller.AddScroller(true, scrollers[i].get());
            controller.trigger = scrollers[3].get();
            // The change is copied into the function, while the controller and the scrollers are
            // used in place. The function runs during the first broadcast below, when both still
            // exist.
            controller.rewire = [&controller, &scrollers, change = c.change] {
                switch (change) {
                case Change::AddPlain:
                case Change::AddForeign:
                    controller.AddScroller(true, scrollers[5].get());
                    break;
                case Change::RemoveUnvisited:
                    controller.RemoveScroller(true, scrollers[1].get());
                    break;
                case Change::RemoveVisited:
                    controller.RemoveScroller(true, scrollers[4].get());
                    break;
                case Change::RemoveTold:
                    controller.RemoveScroller(true, scrollers[3].get());
                    break;
                case Change::DestroyUnvisited:
                    // Leaves a null entry behind. The expected orders of this case do not name
                    // index 1, so the null is never looked up as a scroller told.
                    scrollers[1].reset();
                    break;
                case Change::ReAdd:
                    controller.RemoveScroller(true, scrollers[1].get());
                    controller.AddScroller(true, scrollers[1].get());
                    break;
                }
            };
            // Turns indices into pointers at the time of the call, after each broadcast, so the
            // entries are read as the change has left them.
            const auto expect = [&scrollers](const std::vector<int>& order) {
                std::vector<const IGPScroller*> told;
                for (const int index : order)
                    told.push_back(scrollers[index].get());
                return told;
            };
            controller.BroadcastScrollBy(nullptr, 0, 10.0f, false);
            EXPECT_EQ(controller.told, expect(c.first));
            controller.told.clear();
            controller.BroadcastScrollBy(nullptr, 0, 10.0f, false);
            EXPECT_EQ(controller.told, expect(c.second));
            // Each scroller moved as often as it was told, and no more.
            for (size_t i = 0; i < scrollers.size(); ++i) {
                if (scrollers[i] == nullptr)
                    continue;
                // With 10 pixels for each notice, a scroller told in both walks stands at 20, one
                // told once at 10, and a scroller 5 that was never added at 0. The range of 1000
                // is too far away to clamp any of them.
                const auto times = std::count(c.first.begin(), c.first.end(), static_cast<int>(i)) +
                                   std::count(c.second.begin(), c.second.end(), static_cast<int>(i));
                EXPECT_EQ(scrollers[i]->GetPosition(0), 10.0f * static_cast<float>(times)) << i;
            }
        }
    }
}

} // namespace
