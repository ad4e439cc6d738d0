/*
 * Runs the shared pool and threader cases on standard-library threads and adds tests that need
 * StdEventSystem itself: its switch that makes threads fail to start and its count of running
 * threads. In each added test the event system is declared before the pools and threaders, so it
 * is released after them.
 */
#include "platform_win32/events/StdEventSystem.h"
#include "platform_win32/events/ThreadPoolCases.h"

namespace {

ICOEventSystem* MakeStdEventSystem()
{
    return new StdEventSystem;
}

INSTANTIATE_TEST_SUITE_P(StdThreads, IEVThreadPoolImplTest, ::testing::Values(&MakeStdEventSystem));
INSTANTIATE_TEST_SUITE_P(StdThreads, IEVThreaderImplTest, ::testing::Values(&MakeStdEventSystem));

// A worker that cannot be started is not counted: the tasks wait for the next post that
// can start one.
TEST(StdThreadPoolTest, TasksWaitWhenNoWorkerCanBeStarted)
{
    for (PoolMode mode : kBothModes) {
        SCOPED_TRACE(ModeName(mode));
        EventSystemPtr events(new StdEventSystem);
        auto& std = static_cast<StdEventSystem&>(*events);
        auto pool =
            RefPtr<IEVThreadPool>::Adopt(events->CreateThreadPool(mode == PoolMode::Slot, 1, nullptr));
        ASSERT_TRUE(pool->Start());
        RunLog log;
        std.failStarts = true;
        pool->Post(FunctionTask::Logging(log, "A").Get(), 0);
        std.failStarts = false;
        // This post starts the one worker, which finds A ahead of B at the same priority.
        pool->Post(FunctionTask::Logging(log, "B").Get(), 0);
        EXPECT_TRUE(WaitUntil([&] { return log.Size() == 2; }));
        EXPECT_EQ(log.Text(), "AB");
    }
}

TEST(StdThreadPoolTest, AThreaderWithoutAThreadKeepsItsTasksUnrun)
{
    int aliveBefore = FunctionTask::s_alive;
    EventSystemPtr events(new StdEventSystem);
    static_cast<StdEventSystem&>(*events).failStarts = true;
    RunLog log;
    {
        // The inner scope releases the threader before the checks, so its queued tasks have to be
        // gone by then.
        RefPtr<IEVThreader> threader(IEVThreaderImpl::Create(*events));
        threader->Post(FunctionTask::Logging(log, "A").Get(), 0);
        threader->Post(FunctionTask::Logging(log, "B").Get(), 5);
    }
    EXPECT_EQ(FunctionTask::s_alive, aliveBefore);
    EXPECT_EQ(log.Text(), "");
}

// Every thread the pools and threaders made has returned by the end.
TEST(StdThreadPoolTest, NoThreadOutlivesItsPool)
{
    EventSystemPtr events(new StdEventSystem);
    for (PoolMode mode : kBothModes) {
        auto pool =
            RefPtr<IEVThreadPool>::Adopt(events->CreateThreadPool(mode == PoolMode::Slot, 4, nullptr));
        ASSERT_TRUE(pool->Start());
        RunLog log;
        // Up to four workers share the tasks, so the number of entries is certain but not their
        // order.
        for (int i = 0; i < 20; ++i)
            pool->Post(FunctionTask::Logging(log, "x").Get(), i % 3);
        ASSERT_TRUE(WaitUntil([&] { return log.Size() == 20; }));
    }
    // Polled, because a thread may still be returning when its pool is already gone.
    EXPECT_TRUE(WaitUntil([] { return StdEventSystem::s_runningThreads == 0; }));
}

} // namespace
