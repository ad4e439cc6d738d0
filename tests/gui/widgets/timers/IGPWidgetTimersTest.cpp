/*
 * Checks a window's list of widget timers against a publisher whose ticks the test sends by hand.
 * A widget's StartTimer, SetOrRestartTimer and StopTimer reach the list through the context they
 * are given, or through the widget's own context when that is null. Ticks then travel from the
 * publisher through the list to the widget's OnTimer. The tests read back the node in the list,
 * the widget's running mark and its reference count, since a node holds a reference to its widget.
 */
#include "gui/widgets/timers/IGPWidgetTimers.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestTimerPublisher.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A widget that keeps running marks, as the families that use timers do, and logs its
// timer calls as "id@tick".
class MarkingWidget final : public TestWidget
{
public:
    bool IsTimerRunning(uint16_t id) override { return marks.count(id) == 1; }
    void SetTimerRunning(uint16_t id, bool running) override
    {
        if (running)
            marks.insert(id);
        else
            marks.erase(id);
    }
    void OnTimer(uint16_t id, uint64_t tick) override
    {
        calls.push_back(std::to_string(id) + "@" + std::to_string(tick));
    }

    std::set<uint16_t> marks;
    std::vector<std::string> calls;
};

// A base widget (no marks) that logs its timer calls.
class PlainWidget final : public TestWidget
{
public:
    void OnTimer(uint16_t id, uint64_t tick) override
    {
        calls.push_back(std::to_string(id) + "@" + std::to_string(tick));
    }

    std::vector<std::string> calls;
};

// The window's list and a context that reaches it.
struct TimerWindow
{
    // The context keeps the address of this object's own list, so a copied TimerWindow would still
    // reach the list of its source.
    TimerWindow() { context.widgetTimers = &timers; }

    IGPWidgetTimers timers;
    WindowWidgetContext context;
};

// Answers 0 when there is no node, so a table can write 0 for "absent". The odd starting value
// exposes a Find that succeeds without writing the period, which would otherwise pass for a
// plausible 0.
uint32_t PeriodOf(IGPWidgetTimers& timers, uint16_t id, IQXVObject* object)
{
    uint32_t period = 0xDEADBEEF;
    return timers.Find(id, object, &period) ? period : 0;
}

class IGPWidgetTimersTest : public WidgetTest
{
};

TEST_F(IGPWidgetTimersTest, StartingTwiceSubscribesOnceAndStopLetsThePublisherGo)
{
    // Both publishers must outlive the list in the inner block, because the list still
    // unsubscribes from the one it holds when it is destroyed.
    TestTimerPublisher first, second;
    {
        IGPWidgetTimers timers;
        EXPECT_FALSE(timers.IsSubscribed());
        timers.Start(nullptr);
        EXPECT_FALSE(timers.IsSubscribed());
        timers.Start(&first);
        // A repeated Start on the same publisher changes nothing: one "subscribe" in the log, and
        // a count of 2, which is the publisher's own 1 plus one held by the list.
        timers.Start(&first);
        EXPECT_TRUE(timers.IsSubscribed());
        EXPECT_EQ(first.log, (std::vector<std::string>{"subscribe"}));
        EXPECT_EQ(first.count, 2);
        timers.Add(5, 100, nullptr);
        timers.Stop();
        // The second Stop must find nothing to release; otherwise the log would show two
        // unsubscribes and the count would fall below 1.
        timers.Stop();
        EXPECT_FALSE(timers.IsSubscribed());
        EXPECT_EQ(first.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
        EXPECT_EQ(first.count, 1);
        EXPECT_TRUE(timers.Find(5, nullptr, nullptr)); // the nodes stay
        // Started again on another window: its ticks come from that one only.
        timers.Start(&second);
        EXPECT_EQ(timers.GetPublisher(), &second);
        EXPECT_EQ(second.SubscriberCount(), 1u);
    }
    // No Stop follows the second Start, so this unsubscribe and the returned reference come from
    // the list's destruction.
    EXPECT_EQ(second.log, (std::vector<std::string>{"subscribe", "unsubscribe"}));
    EXPECT_EQ(second.count, 1);
}

TEST_F(IGPWidgetTimersTest, StartTimerAddsTheWidgetWithAtLeastItsMinimumPeriod)
{
    TimerWindow window;
    auto widget = MakeRef<MarkingWidget>();
    struct Case
    {
        const char* name;
        uint32_t interval;
        WindowWidgetContext* context;
        uint32_t period; // 0: no node
        bool mark;
    };
    // The rows run in order on one widget and one list, so their order matters. The first two are
    // refused and leave no node. The third asks for 30 and gets a node at the minimum of 90. The
    // fourth asks for 500 while that node exists, answers true and leaves the period at 90.
    const Case cases[] = {
        {"interval 0", 0, &window.context, 0, false},
        {"no context", 30, nullptr, 0, false},
        {"raised to 90", 30, &window.context, 90, true},
        {"already running", 500, &window.context, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widget->StartTimer(c.context, c.interval, 1), c.mark);
        EXPECT_EQ(PeriodOf(window.timers, 1, widget.Get()), c.period);
        EXPECT_EQ(widget->IsTimerRunning(1), c.mark);
    }
    // One reference is the local one and one belongs to the node; a second node from the "already
    // running" row would make it 3.
    EXPECT_EQ(CountOf(widget.Get()), 2);

    // Unlike StartTimer, this replaces the period of a running timer, here 90 by 200. An interval
    // of 0 stops the timer instead: the node, the mark and the node's reference all go.
    widget->SetOrRestartTimer(&window.context, 200, 1);
    EXPECT_EQ(PeriodOf(window.timers, 1, widget.Get()), 200u);
    widget->SetOrRestartTimer(&window.context, 0, 1);
    EXPECT_FALSE(window.timers.Find(1, widget.Get(), nullptr));
    EXPECT_FALSE(widget->IsTimerRunning(1));
    EXPECT_EQ(CountOf(widget.Get()), 1);
}

TEST_F(IGPWidgetTimersTest, TheWidgetsOwnContextIsTakenWhenNoneIsGiven)
{
    auto top = MakeRef<TestTop>();
    IGPWidgetTimers timers;
    top->m_context.widgetTimers = &timers;
    auto widget = MakeRef<MarkingWidget>();
    top->Adopt(widget.Get());
    // With a null context the widget finds the list through the top that adopted it. The period of
    // 120 is above the minimum of 90, so it is kept as given.
    EXPECT_TRUE(widget->StartTimer(nullptr, 120, 4));
    EXPECT_EQ(PeriodOf(timers, 4, widget.Get()), 120u);
    widget->StopTimer(nullptr, 4);
    EXPECT_FALSE(timers.Find(4, nullptr, nullptr));
    EXPECT_TRUE(widget->marks.empty());
    top->Drop(widget.Get());
}

TEST_F(IGPWidgetTimersTest, StopTimerRemovesTheNodeOfAWidgetWithoutMarks)
{
    TimerWindow window;
    auto widget = MakeRef<PlainWidget>();
    EXPECT_FALSE(widget->StartTimer(&window.context, 100, 2)); // no mark to answer
    EXPECT_FALSE(widget->StartTimer(&window.context, 100, 2));
    // Without a mark the widget cannot tell that it is already running, yet two starts still leave
    // a single node and thus a single extra reference.
    EXPECT_EQ(CountOf(widget.Get()), 2);
    widget->StopTimer(&window.context, 2);
    EXPECT_FALSE(window.timers.Find(2, nullptr, nullptr));
    EXPECT_EQ(CountOf(widget.Get()), 1);
}

TEST_F(IGPWidgetTimersTest, DeliveryAnswersOnlyTheTimerName)
{
    auto widget = MakeRef<PlainWidget>();
    // The value needs more than 32 bits, so a tick narrowed on its way through Notify would be
    // logged as 0x23456789 and fail the comparison.
    const uint64_t tick = 0x123456789ull;
    widget->Notify("TIMER", 1, static_cast<int64_t>(tick));
    widget->Notify("tick", 1, 5);
    widget->Notify(nullptr, 1, 5);
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"1@" + std::to_string(tick)}));
}

// The window closes (its list is emptied and stopped) and is bound again: a widget whose
// mark stayed set starts again instead of answering "running" with no node.
TEST_F(IGPWidgetTimersTest, AMarkLeftFromAClosedWindowDoesNotKeepTheTimerDead)
{
    TestTimerPublisher publisher; // outlives the window's list
    TimerWindow window;
    auto widget = MakeRef<MarkingWidget>();
    window.timers.Start(&publisher);
    widget->StartTimer(&window.context, 100, 1);
    // The first tick after a start calls nobody and serves as the starting point. The next one, at
    // 1101, is 101 later and so past the period of 100.
    publisher.Tick(1000);
    publisher.Tick(1101);
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"1@1101"}));

    window.timers.Clear(); // the window closes
    window.timers.Stop();
    // Clearing the list does not reach the widget's marks, so mark and node disagree from here
    // until the next StartTimer.
    EXPECT_TRUE(widget->IsTimerRunning(1));
    window.timers.Start(&publisher);
    EXPECT_TRUE(widget->StartTimer(&window.context, 100, 1));
    publisher.Tick(2000);
    publisher.Tick(2101);
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"1@1101", "1@2101"}));
    // Emptying the list gives back the node's reference, which leaves only the local one.
    window.timers.Clear();
    EXPECT_EQ(CountOf(widget.Get()), 1);
}

} // namespace
