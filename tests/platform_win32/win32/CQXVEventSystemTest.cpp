#include "platform_win32/win32/CQXVEventSystem.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "EV/IEVThread.h"
#include "EV/IEVThreadLocker.h"
#include "EV/IEVThreadWaiter.h"
#include "EV/IEVThreader.h"
#include "common/object/LQObjectId.h"
#include "platform_win32/events/ThreadPoolCases.h"
#include "platform_win32/win32/CLQEventLockerCritical.h"
#include "platform_win32/win32/CLQEventLockerMutex.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

namespace {

constexpr const char kTimerChannel[] = "timer@" QXV_OBJECT_DOMAIN;

ICOEventSystem* MakeWin32EventSystem()
{
    return new CQXVEventSystem;
}

INSTANTIATE_TEST_SUITE_P(Win32Threads, IEVThreadPoolImplTest, ::testing::Values(&MakeWin32EventSystem));
INSTANTIATE_TEST_SUITE_P(Win32Threads, IEVThreaderImplTest, ::testing::Values(&MakeWin32EventSystem));

// Counts the "timer" events it hears and keeps their "tick_count" values.
class TimerCounter final : public IEVSubsciber
{
public:
    void OnEvent(const char*, const char* eventName, IBDPropBag* parameters) override
    {
        std::lock_guard lock(m_lock);
        if (eventName != nullptr && std::strcmp(eventName, "timer") == 0 && parameters != nullptr)
            m_ticks.push_back(parameters->GetUInt64("tick_count"));
    }
    size_t Count()
    {
        std::lock_guard lock(m_lock);
        return m_ticks.size();
    }
    std::vector<uint64_t> Ticks()
    {
        std::lock_guard lock(m_lock);
        return m_ticks;
    }

private:
    std::mutex m_lock;
    std::vector<uint64_t> m_ticks;
};

TEST(CQXVEventSystemTest, MakesTheRootWithItsExitChannelOnce)
{
    CQXVEventSystem events;
    EXPECT_EQ(events.GetTimerPublisher(), nullptr);
    EXPECT_EQ(events.GetTimerChannel(), nullptr); // nothing attached yet
    IEVPublisher* root = events.GetRootPublisher(false);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(events.GetRootPublisher(false), root);
    EXPECT_STREQ(static_cast<CLQEventPublisherImpl*>(root)->GetIdentifier(), "rooter@" QXV_OBJECT_DOMAIN);
    RefPtr<IEVPublisher> held = RefPtr<IEVPublisher>::Adopt(events.GetRootPublisher(true));
    EXPECT_EQ(held.Get(), root);
    EXPECT_EQ(root->GetChannel("EXITER@" QXV_OBJECT_DOMAIN), root->GetChannel(kExitChannelName));
}

// The table's row: the root's timer channel ticks every 30 ms while subscribed, one
// system timer serves every subscriber, and the exit event stops it.
TEST(CQXVEventSystemTest, TheRootTimerTicksUntilTheExitEvent)
{
    RunWithin(std::chrono::seconds(120), "the root timer", [] {
        CQXVEventSystem events;
        IEVPublisher* root = events.AttachTimerToRoot(false);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(events.GetTimerPublisher(), root);
        IEVPublisher* channel = events.GetTimerChannel();
        ASSERT_EQ(channel, root->GetChannel(kTimerChannel));
        EXPECT_EQ(events.GetTimerId(), 0u); // no subscriber yet
        TimerCounter first, second;
        ASSERT_TRUE(channel->SubscribeEvent("timer", &first));
        uint32_t timerId = events.GetTimerId();
        EXPECT_NE(timerId, 0u);
        // The timer keeps ticking: five ticks arrive (how soon is the benchmarks' business).
        ASSERT_TRUE(WaitUntil([&] { return first.Count() >= 5; }));
        ASSERT_TRUE(channel->Subscribe(&second));
        EXPECT_EQ(events.GetTimerId(), timerId); // still the one timer
        ASSERT_TRUE(WaitUntil([&] { return second.Count() >= 2; }));

        root->GetChannel(kExitChannelName)->Publish("exit", nullptr);
        EXPECT_EQ(events.GetTimerId(), 0u);
        size_t heard = first.Count() + second.Count();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(first.Count() + second.Count(), heard);
        std::vector<uint64_t> ticks = first.Ticks();
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_LE(ticks[i - 1], ticks[i]) << "tick " << i;
        channel->UnsubscribeEvent("timer", &first);
        channel->Unsubscribe(&second);
    });
}

// A publisher whose owner lets go while the timer feeds it stays until the timer lets go
// of it: at the exit event, or when the event system goes.
TEST(CQXVEventSystemTest, APublisherReleasedWhileAttachedIsNeverFedFreed)
{
    RunWithin(std::chrono::seconds(240), "publishers released while attached", [] {
        for (int round = 0; round < 30; ++round) {
            CQXVEventSystem events;
            TimerCounter counter;
            CLQEventPublisherImpl* window = CLQEventPublisherImpl::Create("win32");
            ASSERT_NE(window, nullptr);
            events.AttachTimer(window);
            IEVPublisher* channel = events.GetTimerChannel();
            ASSERT_TRUE(channel->Subscribe(&counter));
            ASSERT_TRUE(WaitUntil([&] { return counter.Count() >= 1; }));
            window->Release();
            // Another attach: the event system lets go of the first, the timer does not.
            auto other = RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create("other"));
            events.AttachTimer(other.Get());
            size_t heard = counter.Count();
            ASSERT_TRUE(WaitUntil([&] { return counter.Count() > heard; }));
            if (round % 2 == 0)
                events.GetRootPublisher(false)->GetChannel(kExitChannelName)->Publish("exit", nullptr);
            else
                channel->Unsubscribe(&counter); // and the event system goes while ticking
        }
    });
}

TEST(CQXVEventSystemTest, KeepsOneThreaderPerName)
{
    CQXVEventSystem events;
    IEVThreader* first = events.GetThreader("audio");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(events.GetThreader("audio"), first);
    RunLog log;
    first->Post(FunctionTask::Logging(log, "A").Get(), 0);
    EXPECT_TRUE(WaitUntil([&] { return log.Size() == 1; }));
}

// The threaders go with the event system and end their threads, sleeping or busy.
TEST(CQXVEventSystemTest, EndsItsThreadersWhenItGoes)
{
    RunWithin(std::chrono::seconds(240), "event systems with threaders", [] {
        for (int round = 0; round < 30; ++round) {
            auto events = std::make_unique<CQXVEventSystem>();
            RunLog log;
            Gate gate;
            std::atomic<int> started{0};
            events->GetThreader("sleeping")->Post(FunctionTask::Logging(log, "A").Get(), 0);
            events->GetThreader("busy")->Post(FunctionTask::Blocking(gate, started).Get(), 0);
            ASSERT_TRUE(WaitUntil([&] { return log.Size() == 1 && started == 1; }));
            gate.Open();
            events.reset();
        }
    });
}

TEST(CQXVEventSystemTest, MakesThreadsLockersAndWaiters)
{
    CQXVEventSystem events;
    auto critical = RefPtr<IEVThreadLocker>::Adopt(events.CreateLocker(""));
    auto unnamed = RefPtr<IEVThreadLocker>::Adopt(events.CreateLocker(nullptr));
    auto named = RefPtr<IEVThreadLocker>::Adopt(events.CreateLocker("qxv-test-event-system"));
    ASSERT_TRUE(critical && unnamed && named);
    EXPECT_NE(dynamic_cast<CLQEventLockerCritical*>(critical.Get()), nullptr);
    EXPECT_NE(dynamic_cast<CLQEventLockerCritical*>(unnamed.Get()), nullptr);
    EXPECT_NE(dynamic_cast<CLQEventLockerMutex*>(named.Get()), nullptr);
    auto waiter = RefPtr<IEVThreadWaiter>::Adopt(events.CreateWaiter());
    ASSERT_TRUE(waiter);
    auto thread = RefPtr<IEVThread>::Adopt(
        events.CreateThread(FunctionTask::Make([&](IEVThread*, bool*) { waiter->Signal(); }).Get()));
    ASSERT_TRUE(thread->Start());
    RunWithin(std::chrono::seconds(60), "a thread's signal", [&] { waiter->Wait(); });
}

// The object waits in the window manager's close set for a loop to release it; no loop
// runs here, so it lives until the manager goes, which releases what the set holds.
TEST(CQXVEventSystemTest, RequestCloseHandsTheObjectToTheCloseSet)
{
    CQXVEventSystem events;
    int aliveBefore = FunctionTask::s_alive;
    events.RequestClose(FunctionTask::Make([](IEVThread*, bool*) {}).Leak());
    EXPECT_EQ(FunctionTask::s_alive, aliveBefore + 1);
    events.RequestClose(nullptr);
    CQXVWindowManager::Destroy();
    EXPECT_EQ(FunctionTask::s_alive, aliveBefore);
}

} // namespace
