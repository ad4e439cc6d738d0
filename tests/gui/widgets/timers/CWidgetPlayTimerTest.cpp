/*
 * Checks the timer that drives playing widgets and the small state object that starts, resumes and
 * stops it. The first tests attach a logging timer to a window whose publisher is ticked by hand,
 * then compare the subscription log and the steps. The later ones use a window context with its
 * own timers and read a widget's period to see whether its timer exists. Time passes only through
 * explicit ticks, so the results do not depend on the clock.
 */
#include "gui/widgets/timers/CWidgetPlayTimer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/timers/IGPWidgetTimers.h"
#include "gui/widgets/timers/WidgetPlayState.h"

namespace {

// A platform window whose publisher ticks by hand.
class TickingWindow final : public NullWindow
{
public:
    IEVPublisher* GetPublisher() override { return &publisher; }

    TestTimerPublisher publisher;
};

// The play timer with its steps logged as "id@tick".
class LoggingPlayTimer final : public CWidgetPlayTimer
{
public:
    void OnTimer(uint16_t id, uint64_t tick) override
    {
        steps.push_back(std::to_string(id) + "@" + std::to_string(tick));
    }
    // Answers 0 when no node is found, so the tests can check for a missing timer and its period
    // in one comparison.
    uint32_t PeriodOf(uint16_t id)
    {
        uint32_t period = 0;
        return Find(id, nullptr, &period) ? period : 0;
    }

    std::vector<std::string> steps;
};

TEST(CWidgetPlayTimerTest, StartPlaySubscribesOnceAndRunsAtLeastTheMinimum)
{
    // Declared outside the inner block so that the publisher outlives the timer and its log can be
    // read after the timer's destructor has run.
    TickingWindow window;
    {
        LoggingPlayTimer timer;
        struct Step
        {
            const char* name;
            uint32_t interval;
            bool start;
            uint32_t period; // 0: no node
            bool running;
        };
        // The steps share one timer and depend on their order: the last row asks for 500 but keeps
        // 90, because the row before it already started the timer.
        const Step steps[] = {
            {"subscribe only", 20, false, 0, false},
            {"interval 0 starts nothing", 0, true, 0, false},
            {"raised to 90", 20, true, 90, true},
            {"already running", 500, true, 90, true},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            timer.StartPlay(&window, s.interval, s.start);
            EXPECT_TRUE(timer.IsSubscribed());
            EXPECT_EQ(timer.PeriodOf(1), s.period);
            EXPECT_EQ(timer.IsRunning(1), s.running);
        }
        EXPECT_EQ(window.publisher.log, (std::vector<std::string>{"subscribe"}));
        window.publisher.Tick(1000);
        // The first tick produces no step. This one comes 91 later, past the period of 90, and
        // produces exactly one.
        window.publisher.Tick(1091);
        EXPECT_EQ(timer.steps, (std::vector<std::string>{"1@1091"}));

        // Stopping the timer by its id removes its node and also ends the subscription.
        timer.StopPlay(1);
        EXPECT_FALSE(timer.Find(1, nullptr, nullptr));
        EXPECT_FALSE(timer.IsRunning(1));
        EXPECT_FALSE(timer.IsSubscribed());
        EXPECT_EQ(window.publisher.count, 1);
        timer.StartPlay(nullptr, 100, true); // no source: nothing
        EXPECT_FALSE(timer.IsSubscribed());
        EXPECT_FALSE(timer.IsRunning(1));
        // Left running on purpose, so that the destructor has a subscription to end; it accounts
        // for the second pair in the log.
        timer.StartPlay(&window, 100, true);
    }
    // The destructor left the publisher.
    EXPECT_EQ(window.publisher.log,
              (std::vector<std::string>{"subscribe", "unsubscribe", "subscribe", "unsubscribe"}));
    EXPECT_EQ(window.publisher.count, 1);
}

TEST(CWidgetPlayTimerTest, StopPlayWithIdZeroOnlyUnsubscribes)
{
    TickingWindow window;
    LoggingPlayTimer timer;
    timer.StartPlay(&window, 200, true);
    // Id 0 names no timer, so timer 1 keeps its node, its period of 200 and its running mark while
    // the subscription ends.
    timer.StopPlay(0);
    EXPECT_FALSE(timer.IsSubscribed());
    EXPECT_EQ(window.publisher.count, 1);
    EXPECT_EQ(timer.PeriodOf(1), 200u);
    EXPECT_TRUE(timer.IsRunning(1));
    timer.StopPlay(0); // not subscribed any more: nothing
    EXPECT_EQ(window.publisher.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
}

// A widget with running marks, logging its timer calls.
class PlayingWidget final : public TestWidget
{
public:
    // Ids from 8 up lie outside the marks: they read as not running, and setting them is ignored.
    bool IsTimerRunning(uint16_t id) override { return id < 8 && m_marks[id]; }
    void SetTimerRunning(uint16_t id, bool running) override
    {
        if (id < 8)
            m_marks[id] = running;
    }

private:
    bool m_marks[8] = {};
};

class WidgetPlayStateTest : public WidgetTest
{
protected:
    // The context points at the fixture's timers, which are declared before it and so are
    // destroyed after it.
    WidgetPlayStateTest() { context.widgetTimers = &timers; }
    uint32_t PeriodOf(IGPWidgetImpl* widget)
    {
        uint32_t period = 0;
        return timers.Find(WidgetPlayState::kTimerId, widget, &period) ? period : 0;
    }

    IGPWidgetTimers timers;
    WindowWidgetContext context;
};

TEST_F(WidgetPlayStateTest, StartResumeAndStopDriveTimerOne)
{
    auto widget = MakeRef<PlayingWidget>();
    WidgetPlayState state;
    state.interval = 300;
    state.Start(&context, widget.Get(), true);
    // The last argument of Start decides the owner flag; the later Start with false leaves
    // kPlaying alone, even though the owner flag was set until then.
    EXPECT_EQ(state.flags, WidgetPlayState::kOwnerFlag | WidgetPlayState::kPlaying);
    EXPECT_EQ(PeriodOf(widget.Get()), 300u);

    state.Resume(&context, widget.Get(), 0); // while playing: already runs at 300
    EXPECT_EQ(PeriodOf(widget.Get()), 300u);

    state.Stop(&context, widget.Get());
    // Stop clears the playing flag only; the owner flag stays until another Start sets the flags
    // anew.
    EXPECT_EQ(state.flags, WidgetPlayState::kOwnerFlag);
    EXPECT_EQ(PeriodOf(widget.Get()), 0u);
    state.Resume(&context, widget.Get(), 0); // stopped: nothing
    // Even an explicit interval does not revive a stopped state; Resume needs the playing flag.
    state.Resume(&context, widget.Get(), 500);
    EXPECT_EQ(PeriodOf(widget.Get()), 0u);

    state.Start(&context, widget.Get(), false);
    EXPECT_EQ(state.flags, WidgetPlayState::kPlaying);
    // Calls without a widget must be tolerated. After the final Stop the count of 1 shows that no
    // reference to the widget is left behind.
    state.Stop(&context, nullptr);
    state.Start(&context, nullptr, true);
    state.Stop(&context, widget.Get());
    EXPECT_EQ(CountOf(widget.Get()), 1);
}

TEST_F(WidgetPlayStateTest, ResumeWithAnIntervalStartsAStoppedTimerAtIt)
{
    auto widget = MakeRef<PlayingWidget>();
    WidgetPlayState state;
    state.interval = 300;
    state.Start(&context, widget.Get(), false);
    // Only the timer stops here; the state still has its playing flag, which is why the next
    // Resume acts.
    widget->StopTimer(&context, WidgetPlayState::kTimerId); // stopped behind the state's back
    state.Resume(&context, widget.Get(), 150);
    // The interval given to Resume is used in place of the state's own 300.
    EXPECT_EQ(PeriodOf(widget.Get()), 150u);
    state.Stop(&context, widget.Get());
}

} // namespace
