/*
 * Defines the behaviour expected of pools and threaders as parameterised tests, with the event
 * system factory as the parameter. Most cases follow one pattern: a task blocks the only worker at
 * a gate, further tasks are queued behind it, the gate opens, and the text the tasks append to a
 * RunLog shows the order in which they were taken. Others watch the counters of a
 * RecordingListener or of FunctionTask to see when workers leave and queued tasks are released.
 * Pool cases that apply to both modes loop over kBothModes.
 */
#pragma once

// The tests of pools and threaders. They run natively on standard-library threads (under
// the sanitizers) and under Wine on the system's own threads; each test program
// instantiates them with its event system.

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "EV/IEVThread.h"
#include "EV/IEVThreadPool.h"
#include "EV/IEVThreader.h"
#include "common/object/MakeRef.h"
#include "platform_win32/events/IEVThreaderImpl.h"
#include "platform_win32/events/ThreadTestTools.h"

enum class PoolMode : uint8_t
{
    Pool,
    Slot,
};

inline const char* ModeName(PoolMode mode)
{
    return mode == PoolMode::Pool ? "pool mode" : "slot mode";
}

constexpr PoolMode kBothModes[] = {PoolMode::Pool, PoolMode::Slot};

// Raises the maximum without losing a concurrent update. A failed exchange reloads seen: with most
// at 1 and value 3, another thread storing 2 causes a retry that stores 3, while one storing 4
// ends the loop.
inline void RaiseTo(std::atomic<int>& most, int value)
{
    int seen = most;
    while (value > seen && !most.compare_exchange_weak(seen, value)) {
    }
}

// The event system is a member of the fixture, so it outlives the pools and threaders that are
// local to a test body.
class ThreadFacilityTest : public ::testing::TestWithParam<MakeEventSystem>
{
protected:
    RefPtr<IEVThreadPool> MakePool(PoolMode mode, uint32_t limit, IEVThreadPoolListener* listener = nullptr)
    {
        return RefPtr<IEVThreadPool>::Adopt(
            m_events->CreateThreadPool(mode == PoolMode::Slot, limit, listener));
    }

    // GetParam() yields the factory function; the second pair of parentheses calls it, giving each
    // test an event system of its own.
    EventSystemPtr m_events{GetParam()()};
};

// Posts a task that waits at a gate and lets go of the last reference on another thread:
// the release returns only once the gate is open and the task has ended.
template <typename Queue> void ExpectReleaseWaitsForARunningTask(RefPtr<Queue>& queue)
{
    Gate gate;
    std::atomic<int> started{0};
    std::atomic<bool> released{false};
    queue->Post(FunctionTask::Blocking(gate, started).Get(), 0);
    ASSERT_TRUE(WaitUntil([&] { return started == 1; }));
    // The release has to happen on another thread: it blocks until the task ends, and the task
    // ends once this thread opens the gate.
    std::thread releaser([&] {
        queue.Reset();
        released = true;
    });
    // Gives a release that does not wait enough time to set the flag and be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(released);
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return released.load(); }));
    releaser.join();
}

// Holds the pool's one worker at the gate with a task of priority 2, whose taking resets
// the rotation; false when the worker never took it.
[[nodiscard]] inline bool HoldTheWorker(IEVThreadPool& pool, Gate& gate)
{
    // Shared with the task, because this function may give up and return before the task runs; a
    // local counter would then be gone when the task increments it.
    auto started = std::make_shared<std::atomic<int>>(0);
    pool.Post(FunctionTask::Make([&gate, started](IEVThread*, bool*) {
                  ++*started;
                  gate.Pass();
              }).Get(),
              2);
    // Returning only once the task runs guarantees that whatever the caller posts next queues up
    // behind a busy worker.
    return WaitUntil([&] { return *started == 1; });
}

class IEVThreadPoolImplTest : public ThreadFacilityTest
{
};

class IEVThreaderImplTest : public ThreadFacilityTest
{
};

TEST_P(IEVThreadPoolImplTest, OneWorkerServesThePrioritiesInRotation)
{
    struct Case
    {
        const char* name;
        int count[3]; // tasks queued at priorities 0, 1 and 2
        const char* expected;
    };
    // Three tasks of priority 0 are followed by one lower task, and the lower turns go to 1, 1, 2
    // in a cycle. With twelve of each, 0001 0001 0002 000 uses up the zeros after two ones and one
    // two; five rounds of 112 then finish the ones, and the six remaining twos come last. A
    // priority with nothing queued gives up its turns, so zeros and twos alone yield 0002
    // repeated.
    const Case cases[] = {
        {"all three",
         {12, 12, 12},
         "000100010002"
         "000"
         "112112112112112"
         "222222"},
        {"only 0 and 2", {12, 0, 4}, "0002000200020002"},
        {"only 1 and 2", {0, 8, 4}, "112112112112"},
        {"only 0", {5, 0, 0}, "00000"},
    };
    for (PoolMode mode : kBothModes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ModeName(mode)) + ", " + c.name);
            RefPtr<IEVThreadPool> pool = MakePool(mode, 1);
            ASSERT_TRUE(pool);
            ASSERT_TRUE(pool->Start());
            Gate gate;
            RunLog log;
            ASSERT_TRUE(HoldTheWorker(*pool, gate));
            // Queued while the worker is held, so the log shows the order of choice and not the
            // order of arrival.
            for (int priority = 0; priority < 3; ++priority)
                for (int i = 0; i < c.count[priority]; ++i)
                    pool->Post(FunctionTask::Logging(log, std::to_string(priority)).Get(), priority);
            gate.Open();
            // Each task logs one character, so the size of the log equals the number of tasks that
            // have run.
            EXPECT_TRUE(WaitUntil([&] { return log.Size() == std::strlen(c.expected); }));
            EXPECT_EQ(log.Text(), c.expected);
        }
    }
}

TEST_P(IEVThreadPoolImplTest, PoolModeReadsThePriorityAsASignedByte)
{
    struct Post
    {
        const char* text;
        int priority;
    };
    // Served as 2, 1, 0, 2, 0: the zeros first, then the one, then the twos.
    const Post posts[] = {{"A", 5}, {"B", 1}, {"C", 0x80}, {"D", 0x102}, {"E", -1}};
    RefPtr<IEVThreadPool> pool = MakePool(PoolMode::Pool, 1);
    ASSERT_TRUE(pool->Start());
    Gate gate;
    RunLog log;
    ASSERT_TRUE(HoldTheWorker(*pool, gate));
    for (const Post& post : posts)
        pool->Post(FunctionTask::Logging(log, post.text).Get(), post.priority);
    gate.Open();
    EXPECT_TRUE(WaitUntil([&] { return log.Size() == 5; }));
    EXPECT_EQ(log.Text(), "CEBAD");
}

// Each task waits at the gate; the next is posted once as many tasks run as the limit
// allows, so a pool that grows past its limit runs more of them at once.
TEST_P(IEVThreadPoolImplTest, PoolModeNeverRunsMoreWorkersThanTheLimit)
{
    struct Case
    {
        const char* name;
        uint32_t limit;
        int expected;
    };
    // A limit of 0 is treated as 1.
    const Case cases[] = {{"limit 0", 0, 1}, {"limit 1", 1, 1}, {"limit 3", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IEVThreadPool> pool = MakePool(PoolMode::Pool, c.limit);
        ASSERT_TRUE(pool->Start());
        EXPECT_EQ(pool->GetThreadLimit(), c.limit == 0 ? 1u : c.limit);
        Gate gate;
        std::atomic<int> started{0}, running{0}, most{0}, finished{0};
        for (int i = 1; i <= 3; ++i) {
            pool->Post(FunctionTask::Make([&](IEVThread*, bool*) {
                           ++started;
                           // Increments first and passes on the new value, so most ends up as the
                           // highest number of tasks that were ever inside at once.
                           RaiseTo(most, ++running);
                           gate.Pass();
                           --running;
                           ++finished;
                       }).Get(),
                       0);
            // With limit 3 this waits for 1, 2 and then 3 started tasks, so no worker is idle when
            // the next post arrives and a new one is needed. With limit 1 it stays at 1, because
            // the later tasks can only queue.
            ASSERT_TRUE(WaitUntil([&] { return started >= std::min(i, c.expected); }));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // room for a wrong extra worker
        gate.Open();
        // Waiting for all three also keeps the locals alive that the tasks capture by reference.
        EXPECT_TRUE(WaitUntil([&] { return finished == 3; }));
        EXPECT_EQ(most, c.expected);
    }
}

TEST_P(IEVThreadPoolImplTest, ATaskThatAsksAgainRunsAfterThoseQueuedAtItsPriority)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        RefPtr<IEVThreadPool> pool = MakePool(mode, 1);
        ASSERT_TRUE(pool->Start());
        Gate gate;
        RunLog log;
        ASSERT_TRUE(HoldTheWorker(*pool, gate));
        std::atomic<int> runs{0};
        pool->Post(FunctionTask::Make([&](IEVThread*, bool* again) {
                       // True on the first run and false on the second. The task goes to the back
                       // of its priority's queue, behind A and B, so the log reads RABR.
                       log.Add("R");
                       *again = ++runs == 1;
                   }).Get(),
                   1);
        pool->Post(FunctionTask::Logging(log, "A").Get(), 1);
        pool->Post(FunctionTask::Logging(log, "B").Get(), 1);
        gate.Open();
        EXPECT_TRUE(WaitUntil([&] { return log.Size() == 4; }));
        EXPECT_EQ(log.Text(), "RABR");
    }
}

// Brings up two workers, each held at the gate by a task.
inline void StartTwoWorkers(IEVThreadPool& pool, PoolMode mode, Gate& gate, std::atomic<int>& started)
{
    pool.Post(FunctionTask::Blocking(gate, started).Get(), 0);
    ASSERT_TRUE(WaitUntil([&] { return started == 1; }));
    if (mode == PoolMode::Slot) // the first slot is idle-queued, so a busy one makes the second
        pool.Post(FunctionTask::Blocking(gate, started).Get(), 0);
    pool.Post(FunctionTask::Blocking(gate, started).Get(), 0);
    ASSERT_TRUE(WaitUntil([&] { return started == 2; }));
}

TEST_P(IEVThreadPoolImplTest, StartsStopsAndTellsWhenTheLastWorkerHasLeft)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        auto listener = MakeRef<RecordingListener>();
        RefPtr<IEVThreadPool> pool = MakePool(mode, 2, listener.Get());
        EXPECT_EQ(pool->IsSlotMode(), mode == PoolMode::Slot);
        EXPECT_TRUE(pool->Start());
        // Starting a pool that is already started succeeds too.
        EXPECT_TRUE(pool->Start());
        Gate gate;
        std::atomic<int> started{0};
        ASSERT_NO_FATAL_FAILURE(StartTwoWorkers(*pool, mode, gate, started));
        // Returns the number of workers still to leave and does not wait for them, as both are
        // held at the gate here.
        EXPECT_EQ(pool->Stop(), 2);
        // A stopping pool refuses to start until its last worker has left.
        EXPECT_FALSE(pool->Start());
        EXPECT_EQ(listener->calls, 0);
        gate.Open();
        EXPECT_TRUE(WaitUntil([&] { return listener->calls == 1; }));
        EXPECT_EQ(listener->lastPool, pool.Get());
        EXPECT_TRUE(pool->Start()); // idle again
        // With no workers there is nobody to wait for: Stop returns 0 and the listener is not
        // called a second time.
        EXPECT_EQ(pool->Stop(), 0);
        EXPECT_EQ(listener->calls, 1);
    }
}

// Workers asleep for want of tasks are woken by Stop and leave without another post.
TEST_P(IEVThreadPoolImplTest, StopWakesSleepingWorkers)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        auto listener = MakeRef<RecordingListener>();
        RefPtr<IEVThreadPool> pool = MakePool(mode, 2, listener.Get());
        ASSERT_TRUE(pool->Start());
        RunLog log;
        pool->Post(FunctionTask::Logging(log, "A").Get(), 0);
        ASSERT_TRUE(WaitUntil([&] { return log.Size() == 1; }));
        // The sleeping worker still counts. Only one exists although the limit is 2, since a
        // single task was posted.
        EXPECT_EQ(pool->Stop(), 1);
        EXPECT_TRUE(WaitUntil([&] { return listener->calls == 1; }));
        EXPECT_TRUE(pool->Start());
    }
}

TEST_P(IEVThreadPoolImplTest, KeepsItsUserValueAndIgnoresANullTask)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        RefPtr<IEVThreadPool> pool = MakePool(mode, 0);
        EXPECT_EQ(pool->GetThreadLimit(), 1u);
        EXPECT_EQ(pool->GetUserValue(), 0);
        pool->SetUserValue(-7);
        EXPECT_EQ(pool->GetUserValue(), -7);
        // Null tasks are tried both before and after Start; neither may disturb the real task that
        // follows.
        pool->Post(nullptr, 0);
        ASSERT_TRUE(pool->Start());
        pool->Post(nullptr, 1);
        RunLog log;
        pool->Post(FunctionTask::Logging(log, "A").Get(), 0);
        EXPECT_TRUE(WaitUntil([&] { return log.Size() == 1; }));
        EXPECT_EQ(log.Text(), "A");
    }
}

TEST_P(IEVThreadPoolImplTest, KeepsATaskPostedBeforeStart)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        RefPtr<IEVThreadPool> pool = MakePool(mode, 1);
        RunLog log;
        pool->Post(FunctionTask::Logging(log, "A").Get(), 0); // its worker leaves at once
        ASSERT_TRUE(pool->Start());
        // A has been queued since before Start at the same priority, so the single worker has to
        // run it ahead of B.
        pool->Post(FunctionTask::Logging(log, "B").Get(), 0);
        EXPECT_TRUE(WaitUntil([&] { return log.Size() == 2; }));
        EXPECT_EQ(log.Text(), "AB");
    }
}

// The workers sleep when the last reference goes: the release wakes them and waits until
// each has left, so the listener has heard of it by the time the release returns.
TEST_P(IEVThreadPoolImplTest, ReleasedWhileItsWorkersSleep)
{
    RunWithin(std::chrono::seconds(240), "releasing sleeping pools", [this] {
        // Repeated because the outcome depends on timing: the log is full while the last task is
        // still returning, so the release may meet a worker asleep or just about to sleep.
        for (int round = 0; round < 40; ++round) {
            for (PoolMode mode : kBothModes) {
                SCOPED_TRACE(ModeName(mode));
                auto listener = MakeRef<RecordingListener>();
                RefPtr<IEVThreadPool> pool = MakePool(mode, 3, listener.Get());
                ASSERT_TRUE(pool->Start());
                RunLog log;
                for (const char* text : {"A", "B", "C"})
                    pool->Post(FunctionTask::Logging(log, text).Get(), 1);
                ASSERT_TRUE(WaitUntil([&] { return log.Size() == 3; }));
                pool.Reset();
                // Checked without polling, because the release itself has to wait for the
                // listener's call.
                ASSERT_EQ(listener->calls, 1);
            }
        }
    });
}

TEST_P(IEVThreadPoolImplTest, ReleaseWaitsForARunningTask)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        RefPtr<IEVThreadPool> pool = MakePool(mode, 2);
        ASSERT_TRUE(pool->Start());
        // Takes the pool by reference, so the helper can drop the last reference itself.
        ExpectReleaseWaitsForARunningTask(pool);
    }
}

// Tasks still queued when a pool goes are released with it, unrun.
TEST_P(IEVThreadPoolImplTest, ReleasesQueuedTasksUnrun)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        // The counter is shared by the whole test program, so the test compares it with its
        // earlier value and not with zero.
        int aliveBefore = FunctionTask::s_alive;
        RunLog log;
        {
            RefPtr<IEVThreadPool> pool = MakePool(mode, 1);
            // The temporary reference ends with this statement, which leaves the queue to keep the
            // task alive.
            pool->Post(FunctionTask::Logging(log, "A").Get(), 0); // never started
            pool->Post(FunctionTask::Logging(log, "B").Get(), 2);
        }
        EXPECT_EQ(FunctionTask::s_alive, aliveBefore);
        EXPECT_EQ(log.Text(), "");
    }
}

TEST_P(IEVThreaderImplTest, RunsItsTasksOneAtATimeOnItsOwnThread)
{
    RefPtr<IEVThreader> threader(IEVThreaderImpl::Create(*m_events));
    ASSERT_TRUE(threader);
    Gate gate;
    std::atomic<int> started{0};
    RunLog log;
    std::vector<std::thread::id> threads;
    std::mutex threadsLock;
    auto task = [&](const char* text) {
        return FunctionTask::Make([&, text](IEVThread* thread, bool*) {
            EXPECT_EQ(thread->GetUserValue(), 0);
            // Held while logging, so the thread id is already stored when the log shows the task's
            // entry.
            std::lock_guard lock(threadsLock);
            threads.push_back(std::this_thread::get_id());
            log.Add(text);
        });
    };
    // Brings up the thread and holds it, so the next tasks can be queued in the reverse of the
    // order in which they should run.
    threader->Post(FunctionTask::Blocking(gate, started).Get(), 2);
    ASSERT_TRUE(WaitUntil([&] { return started == 1; }));
    threader->Post(task("2").Get(), 2);
    threader->Post(task("1").Get(), 1);
    threader->Post(nullptr, 0);
    threader->Post(task("0").Get(), 0);
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return log.Size() == 3; }));
    EXPECT_EQ(log.Text(), "012");
    // The last task may still hold this lock after its log entry has become visible.
    std::lock_guard lock(threadsLock);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
}

TEST_P(IEVThreaderImplTest, ReleasedWhileItsThreadSleeps)
{
    RunWithin(std::chrono::seconds(240), "releasing sleeping threaders", [this] {
        for (int round = 0; round < 40; ++round) {
            RefPtr<IEVThreader> threader(IEVThreaderImpl::Create(*m_events));
            RunLog log;
            threader->Post(FunctionTask::Logging(log, "A").Get(), 0);
            ASSERT_TRUE(WaitUntil([&] { return log.Size() == 1; }));
            threader.Reset();
            // Released at the end of the round without a single post, so its release must not wait
            // for a worker.
            RefPtr<IEVThreader> unused(IEVThreaderImpl::Create(*m_events)); // no thread was ever made
        }
    });
}

TEST_P(IEVThreaderImplTest, ReleaseWaitsForTheRunningTask)
{
    RefPtr<IEVThreader> threader(IEVThreaderImpl::Create(*m_events));
    ExpectReleaseWaitsForARunningTask(threader);
}
