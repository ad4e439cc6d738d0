#include "platform_win32/win32/CLQEventThreadWin32.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "platform_win32/events/ThreadTestTools.h"

namespace {

TEST(CLQEventThreadWin32Test, RunsItsTaskAgainWhileTheTaskAsks)
{
    struct Case
    {
        const char* name;
        int again; // times the task asks to run again
    };
    const Case cases[] = {{"once", 0}, {"four times", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> runs{0};
        std::atomic<IEVThread*> seen{nullptr};
        std::atomic<bool> elsewhere{true};
        std::thread::id test = std::this_thread::get_id();
        int aliveBefore = FunctionTask::s_alive;
        auto thread = MakeRef<CLQEventThreadWin32>(FunctionTask::Make([&](IEVThread* running, bool* again) {
                                                       seen = running;
                                                       elsewhere =
                                                           elsewhere && std::this_thread::get_id() != test;
                                                       *again = runs++ < c.again;
                                                   }).Get());
        IEVThread* expected = thread.Get();
        ASSERT_TRUE(thread->Start());
        EXPECT_FALSE(thread->Start()); // one system thread per object
        thread.Reset();
        // The task goes with the thread object, once the thread has returned.
        ASSERT_TRUE(WaitUntil([&] { return FunctionTask::s_alive == aliveBefore; }));
        EXPECT_EQ(runs, c.again + 1);
        EXPECT_EQ(seen, expected);
        EXPECT_TRUE(elsewhere);
    }
}

// The flag is cleared before the first run only: a task that asked to run again finds it
// still set, and runs until it clears it.
TEST(CLQEventThreadWin32Test, ResetsTheAgainFlagOnceBeforeTheFirstRun)
{
    std::vector<bool> seen; // the flag as each run finds it
    RefPtr<IEVThreadTask> task = FunctionTask::Make([&](IEVThread*, bool* again) {
        seen.push_back(*again);
        if (seen.size() == 1)
            *again = true; // asks once; the second run leaves the flag alone
        else if (seen.size() == 3)
            *again = false;
    });
    int aliveBefore = FunctionTask::s_alive - 1;
    auto thread = MakeRef<CLQEventThreadWin32>(task.Get());
    task.Reset();
    ASSERT_TRUE(thread->Start());
    thread.Reset();
    ASSERT_TRUE(WaitUntil([&] { return FunctionTask::s_alive == aliveBefore; }));
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
}

// The owner lets go while the thread still runs: the object stays valid until the
// thread procedure returns (a freed object would be touched by the task's last steps).
TEST(CLQEventThreadWin32Test, StaysAliveUntilItsThreadReturns)
{
    RunWithin(std::chrono::seconds(120), "threads released while running", [] {
        for (int round = 0; round < 100; ++round) {
            Gate gate;
            std::atomic<int> started{0}, beats{0};
            int aliveBefore = FunctionTask::s_alive;
            auto thread = MakeRef<CLQEventThreadWin32>(FunctionTask::Make([&](IEVThread* running, bool*) {
                                                           ++started;
                                                           gate.Pass();
                                                           running->Beat();
                                                           running->SetUserValue(round);
                                                           beats += running->GetUserValue() == round ? 1 : 0;
                                                       }).Get());
            ASSERT_TRUE(thread->Start());
            ASSERT_TRUE(WaitUntil([&] { return started == 1; }));
            thread.Reset();
            gate.Open();
            ASSERT_TRUE(WaitUntil([&] { return FunctionTask::s_alive == aliveBefore; }));
            ASSERT_EQ(beats, 1);
        }
    });
}

int64_t s_now = 0;
int64_t FakeClock()
{
    return s_now;
}

TEST(CLQEventThreadWin32Test, IsOverdueFrom420SecondsAfterTheLastBeat)
{
    struct Case
    {
        const char* name;
        int64_t later;
        bool overdue;
    };
    const Case cases[] = {
        {"at once", 0, false},
        {"419 s", 419, false},
        {"420 s", 420, true},
        {"an hour", 3600, true},
    };
    auto thread = MakeRef<CLQEventThreadWin32>(nullptr, &FakeClock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_now = 1000000;
        EXPECT_EQ(thread->Beat(), 1000000);
        s_now += c.later;
        EXPECT_EQ(thread->IsOverdue(), c.overdue);
    }
}

TEST(CLQEventThreadWin32Test, HandlesCallsWithoutAThread)
{
    auto thread = MakeRef<CLQEventThreadWin32>(nullptr);
    EXPECT_FALSE(thread->IsPaused());
    EXPECT_EQ(thread->GetUserValue(), 0);
    thread->SetUserValue(3);
    EXPECT_EQ(thread->GetUserValue(), 3);
    thread->Resume(); // no handle: nothing to do
    thread->Suspend();
    thread->CloseThreadHandle();
    EXPECT_TRUE(thread->Start()); // no task: the thread returns at once
    thread->CloseThreadHandle();
    thread->Resume();
}

} // namespace
