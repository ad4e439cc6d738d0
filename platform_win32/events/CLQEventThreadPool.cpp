/*
 * Serves one task queue with a growing set of workers. A post first decides under the control lock
 * whether to start a worker, then queues its task and signals; each worker loops in Run, taking
 * one signal and at most one task per round. Teardown runs in a fixed order: stop, wait for the
 * join, then release what the workers used.
 */
#include "platform_win32/events/CLQEventThreadPool.h"

#include <new>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "common/runtime/ScopedLock.h"

CLQEventThreadPool* CLQEventThreadPool::Create(ICOEventSystem& events, uint32_t limit,
                                               IEVThreadPoolListener* listener)
{
    RefPtr<IEVThreadLocker> locker;
    RefPtr<IEVThreadWaiter> waiter;
    if (!MakeSync(events, locker, waiter))
        return nullptr;
    std::unique_ptr<CLQEventPoolControl> control = CLQEventPoolControl::Create(events, limit, listener);
    if (!control)
        return nullptr;
    return new (std::nothrow)
        CLQEventThreadPool(events, std::move(control), std::move(locker), std::move(waiter));
}

CLQEventThreadPool::CLQEventThreadPool(ICOEventSystem& events, std::unique_ptr<CLQEventPoolControl> control,
                                       RefPtr<IEVThreadLocker> locker, RefPtr<IEVThreadWaiter> waiter)
    : CLQEventThreadTasks(std::move(locker), std::move(waiter)), m_events(events),
      m_control(std::move(control))
{
}

void CLQEventThreadPool::PostToPool(IEVThreadTask* task, int priority)
{
    if (task == nullptr)
        return;
    // Keeps only the low eight bits: 200 becomes -56 and lands in queue 0, while 300 becomes 44
    // and lands in queue 2.
    auto byte = static_cast<int8_t>(priority);
    // Must precede Post, since this task would itself make the queue look non-empty.
    AddWorkerIfNeeded();
    Post(task, byte);
}

// A worker is added when the queue is empty or no worker lives, below the limit; the
// check and the start are one step under the control lock so that the limit holds.
void CLQEventThreadPool::AddWorkerIfNeeded()
{
    ScopedLock lock(m_control->GetLocker());
    uint32_t live = m_control->GetLiveCount();
    // With a limit of 4 and 2 live, an empty queue adds a third worker even if both sleep; a
    // queued task adds none.
    if ((live != 0 && !IsEmpty()) || live >= m_control->GetLimit())
        return;
    auto thread = RefPtr<IEVThread>::Adopt(m_events.CreateThread(this));
    if (!thread)
        return;
    // Room is made before the start, so that storing a running thread cannot fail.
    try {
        if (live >= m_workers.size())
            m_workers.resize(live + 1);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Counted before Start because the new thread may reach Leave at once.
    m_control->GetJoin().Add();
    if (!thread->Start()) {
        m_control->GetJoin().Cancel();
        return;
    }
    m_workers[live] = std::move(thread);
    m_control->AddLive();
}

int CLQEventThreadPool::Stop()
{
    int live = m_control->StopAndCount();
    // One signal lets one worker through, so each live worker needs its own.
    for (int i = 0; i < live; ++i)
        Wake();
    return live;
}

void CLQEventThreadPool::Shutdown()
{
    Stop();
    m_control->GetJoin().WaitForAll();
    m_control->DropListener();
    DropQueued();
    // Declared outside the lock's block, so the thread objects are released after the lock is
    // given up.
    std::vector<RefPtr<IEVThread>> workers;
    {
        ScopedLock lock(m_control->GetLocker());
        workers.swap(m_workers);
    }
}

// A worker made while the pool is not running leaves at once; its task waits for a later one.
void CLQEventThreadPool::Run(IEVThread* thread, bool* again)
{
    *again = false;
    m_control->GetJoin().Enter();
    while (m_control->StayOrLeave()) {
        WaitForSignal();
        thread->Beat();
        int priority = 0;
        // A wake without a task finds nothing here; a worker woken by Stop may still run one
        // queued task before it leaves.
        if (RefPtr<IEVThreadTask> task = TakeNextTask(&priority))
            RunTask(thread, std::move(task), priority);
    }
    m_control->GetJoin().Leave();
}
