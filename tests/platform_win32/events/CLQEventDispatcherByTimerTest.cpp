/*
 * Tests a dispatcher that publishes a "timer" event with the tick count on each attached channel.
 * A subscription on an attached channel starts the timer, a tick goes to the channels and climbs
 * to their ancestors, and an event on the exit channel stops the timer and detaches everything.
 * Most tests tick by hand through ManualTimer, so the outcome is exact; the last one uses
 * ThreadTimer to let releases and unsubscriptions race with real ticks. Recorders write what they
 * hear into a shared, locked TickLog, which the tests empty and compare.
 */
#include "platform_win32/events/CLQEventDispatcherByTimer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "platform_win32/events/CLQEventPublisherImpl.h"
#include "platform_win32/events/IEVTimerSource.h"
#include "platform_win32/events/Waiting.h"

namespace {

// A timer the test ticks by hand.
class ManualTimer final : public IEVTimerSource
{
public:
    bool Start(Callback callback, void* context) override
    {
        // Counted before the refusal, so a failed attempt shows in starts as well.
        ++starts;
        if (refuse)
            return false;
        m_callback = callback;
        m_context = context;
        return true;
    }
    void Stop() override
    {
        ++stops;
        // With the callback forgotten, a Tick after Stop does nothing, and the stale context is
        // never used.
        m_callback = nullptr;
    }
    uint32_t GetTickCount() override { return tickCount; }
    void Tick()
    {
        if (m_callback != nullptr)
            m_callback(m_context);
    }

    int starts = 0;
    int stops = 0;
    bool refuse = false;
    uint32_t tickCount = 0;

private:
    Callback m_callback = nullptr;
    void* m_context = nullptr;
};

// A timer ticking on a thread of its own as fast as it can.
class ThreadTimer final : public IEVTimerSource
{
public:
    // A std::thread destroyed while joinable ends the program, so the thread is joined before the
    // members go.
    ~ThreadTimer() { Stop(); }
    bool Start(Callback callback, void* context) override
    {
        // Cleared before the thread exists; left set by an earlier Stop, it would end the new loop
        // at once.
        m_stop = false;
        m_thread = std::thread([this, callback, context] {
            while (!m_stop) {
                callback(context);
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
        return true;
    }
    void Stop() override
    {
        // The flag ends the loop and the join waits for a callback in progress, so no tick runs
        // once Stop has returned. A second Stop finds nothing to join. It must not be called from
        // the callback, as a thread cannot join itself.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    uint32_t GetTickCount() override { return ++m_ticks; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<uint32_t> m_ticks{0};
};

// Lines of "who@publisher:event=tick_count", in the order they were heard.
class TickLog
{
public:
    void Add(std::string line)
    {
        std::lock_guard lock(m_lock);
        m_lines.push_back(std::move(line));
    }
    std::vector<std::string> Take()
    {
        std::lock_guard lock(m_lock);
        // Leaves the log empty, so each comparison covers only what was heard since the previous
        // Take.
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

// Writes each event it hears to the log under its own name. The log is held by reference and must
// outlive the recorder.
class TickRecorder final : public IEVSubsciber
{
public:
    TickRecorder(std::string name, TickLog& log) : m_name(std::move(name)), m_log(log) {}

    void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) override
    {
        uint64_t tickCount = parameters != nullptr ? parameters->GetUInt64("tick_count") : 0;
        m_log.Add(m_name + "@" + publisherId + ":" + eventName + "=" + std::to_string(tickCount));
        // Raised after the line is added: whoever sees the new count can rely on the line being in
        // the log. Atomic, because the timer thread writes it while the test thread reads it.
        ++m_count;
    }
    int Count() const { return m_count; }

private:
    std::string m_name;
    TickLog& m_log;
    std::atomic<int> m_count{0};
};

using Heard = std::vector<std::string>;

// The exit channel is a plain pointer obtained from root, so root is declared first and has to
// stay alive as long as exit is used.
struct Publishers
{
    RefPtr<CLQEventPublisherImpl> root =
        RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create("root"));
    IEVPublisher* exit = root->GetChannel("exit");
};

// A dispatcher on a hand-ticked timer, with the root's "timer" channel at hand. Subscribers
// may stay subscribed at the end: the publishers go last.
class CLQEventDispatcherByTimerTest : public ::testing::Test
{
protected:
    // The order of the members matters: the dispatcher is built from the exit channel and the
    // timer, and members are destroyed in reverse, so it goes before both of them.
    Publishers publishers;
    ManualTimer timer;
    TickLog log;
    TickRecorder s{"S", log};
    CLQEventDispatcherByTimer dispatcher{*publishers.exit, timer};
    IEVPublisher* channel = publishers.root->GetChannel("timer");
};

TEST_F(CLQEventDispatcherByTimerTest, TheFirstSubscriptionStartsTheTimer)
{
    TickRecorder other("other", log);
    ASSERT_TRUE(dispatcher.AddTarget(channel));
    EXPECT_EQ(timer.starts, 0);
    ASSERT_TRUE(channel->SubscribeEvent("timer", &s));
    EXPECT_EQ(timer.starts, 1);
    EXPECT_TRUE(dispatcher.IsRunning());
    ASSERT_TRUE(channel->Subscribe(&other));
    channel->UnsubscribeEvent("timer", &s);
    channel->Unsubscribe(&other);
    EXPECT_EQ(timer.starts, 1); // one timer, and it runs on without subscribers
    EXPECT_TRUE(dispatcher.IsRunning());
}

TEST_F(CLQEventDispatcherByTimerTest, ATimerThatCannotStartIsTriedAgain)
{
    ASSERT_TRUE(dispatcher.AddTarget(channel));
    timer.refuse = true;
    // The subscription itself succeeds although the timer refuses to start; only IsRunning tells
    // the difference.
    ASSERT_TRUE(channel->Subscribe(&s));
    EXPECT_FALSE(dispatcher.IsRunning());
    timer.refuse = false;
    // Any later subscription on the channel tries again, which makes two starts: the refused one
    // and this one.
    ASSERT_TRUE(channel->SubscribeEvent("timer", &s));
    EXPECT_TRUE(dispatcher.IsRunning());
    EXPECT_EQ(timer.starts, 2);
}

// Targets are served in the order they were added, and each publish climbs to its root before the
// next target has its turn. So "top", on the first target's root, is heard before "B", and never
// hears the second target, which belongs to another root.
TEST_F(CLQEventDispatcherByTimerTest, EachTickReachesEveryTargetOnceInOrder)
{
    auto other = RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create("other"));
    TickRecorder b("B", log), top("top", log);
    IEVPublisher* second = other->GetChannel("timer");
    ASSERT_TRUE(dispatcher.AddTarget(channel));
    ASSERT_TRUE(dispatcher.AddTarget(second));
    ASSERT_TRUE(dispatcher.AddTarget(channel)); // already a target: still one tick each
    ASSERT_TRUE(second->Subscribe(&b));
    ASSERT_TRUE(channel->SubscribeEvent("timer", &s));
    ASSERT_TRUE(publishers.root->Subscribe(&top));
    struct Case
    {
        const char* name;
        uint32_t tickCount;
        Heard expected;
    };
    const Case cases[] = {
        {"a tick", 1234, {"S@timer:timer=1234", "top@root:timer=1234", "B@timer:timer=1234"}},
        {"the last tick before the count wraps",
         0xFFFFFFFF,
         {"S@timer:timer=4294967295", "top@root:timer=4294967295", "B@timer:timer=4294967295"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        timer.tickCount = c.tickCount;
        timer.Tick();
        EXPECT_EQ(log.Take(), c.expected);
    }
    publishers.root->Unsubscribe(&top);
    second->Unsubscribe(&b);
}

// The exit event undoes the whole attachment: the dispatcher leaves the exit channel and is no
// longer told of subscriptions. Both come back with the next AddTarget.
TEST_F(CLQEventDispatcherByTimerTest, AnExitEventStopsTheTimerUntilTheNextAttach)
{
    ASSERT_TRUE(dispatcher.AddTarget(channel));
    ASSERT_TRUE(channel->Subscribe(&s));
    publishers.exit->Publish("exit", nullptr);
    EXPECT_FALSE(dispatcher.IsRunning());
    EXPECT_EQ(timer.stops, 1);
    timer.Tick();
    EXPECT_TRUE(log.Take().empty());
    publishers.exit->Publish("exit", nullptr);         // no longer on the exit channel
    ASSERT_TRUE(channel->SubscribeEvent("other", &s)); // no longer a generator of the channel
    EXPECT_EQ(timer.stops, 1);
    EXPECT_EQ(timer.starts, 1);

    ASSERT_TRUE(dispatcher.AddTarget(channel)); // attached again: back on the exit channel
    ASSERT_TRUE(channel->SubscribeEvent("timer", &s));
    EXPECT_EQ(timer.starts, 2);
    timer.Tick();
    // One recorder, two lines: its registration for all events has survived the stop, and the one
    // for "timer" is new. The one for "other" does not match.
    EXPECT_EQ(log.Take().size(), 2u);
    publishers.exit->Publish("exit", nullptr);
    EXPECT_EQ(timer.stops, 2);
}

// The owner lets go of an attached publisher: the dispatcher keeps the channel and its
// ancestors until the exit event (the sanitizers report a freed or leaked publisher).
TEST_F(CLQEventDispatcherByTimerTest, KeepsATargetAliveAfterItsOwnerLetsGo)
{
    CLQEventPublisherImpl* owned = CLQEventPublisherImpl::Create("window");
    ASSERT_NE(owned, nullptr);
    ASSERT_TRUE(owned->Subscribe(&s));
    ASSERT_TRUE(dispatcher.AddTarget(owned->GetChannel("timer")));
    ASSERT_TRUE(owned->GetChannel("timer")->SubscribeEvent("timer", &s));
    owned->Release();
    timer.tickCount = 7;
    timer.Tick();
    EXPECT_EQ(log.Take(), (Heard{"S@timer:timer=7", "S@window:timer=7"}));
    publishers.exit->Publish("exit", nullptr); // the last reference goes
}

// Publishers are released, subscribers come and go and the exit event arrives while the
// timer thread ticks; nothing is delivered after Unsubscribe or StopTimer returned.
TEST_F(CLQEventDispatcherByTimerTest, PublishersReleasedWhileTheTimerTicks)
{
    // Each round builds everything anew, so the release, the unsubscription and the exit event
    // fall at different points of the ticking.
    RunWithin(std::chrono::seconds(240), "publishers released while attached", [] {
        for (int round = 0; round < 200; ++round) {
            Publishers publishers;
            ThreadTimer timer;
            CLQEventDispatcherByTimer dispatcher(*publishers.exit, timer);
            CLQEventPublisherImpl* owned = CLQEventPublisherImpl::Create("window");
            IEVPublisher* channel = owned->GetChannel("timer");
            ASSERT_TRUE(dispatcher.AddTarget(channel));
            TickLog log;
            auto s = std::make_unique<TickRecorder>("S", log);
            ASSERT_TRUE(channel->Subscribe(s.get()));
            ASSERT_TRUE(WaitUntil([&] { return s->Count() > 0; }));
            owned->Release();
            // One more call after the owner's Release proves that the dispatcher's reference alone
            // keeps the channel working.
            int seen = s->Count();
            ASSERT_TRUE(WaitUntil([&] { return s->Count() > seen; })); // still ticking
            if (round % 2 == 0) {
                // Even rounds destroy the subscriber while the timer still ticks, which is allowed
                // only because Unsubscribe has returned. Odd rounds stop the timer first and must
                // not touch the channel afterwards.
                channel->Unsubscribe(s.get());
                s.reset();
                publishers.exit->Publish("exit", nullptr);
            } else {
                publishers.exit->Publish("exit", nullptr);
                s.reset(); // the channel is gone with its last reference
            }
            EXPECT_FALSE(dispatcher.IsRunning());
        }
    });
}

} // namespace
