#include "platform_win32/events/CLQEventThreadTasks.h"

#include <utility>

#include "CO/ICOEventSystem.h"
#include "common/runtime/ScopedLock.h"

// note [rotation]
// Queue 0 gives up its turn after 3 tasks in a row and queue 1 after 2, so that the
// lower queues are never starved. Under steady load on all three the order is
// 0,0,0,1,0,0,0,1,0,0,0,2 and repeats (9:2:1); with only queues 0 and 2 loaded it is
// 3:1, with only 1 and 2 it is 2:1.
//   1. Queue 0 not empty and fewer than 3 taken from it in a row: count it, take from 0.
//   2. Else queue 1 not empty and fewer than 2 taken from it in a row: reset the queue-0
//      count, count it, take from 1.
//   3. Else reset both counts and take from queue 2; when queue 2 is empty, steps 1 and 2
//      run once more with the counts now 0, and nothing is taken after that.

namespace {

int ClampPriority(int priority)
{
    if (priority < 0)
        return 0;
    return priority < CLQEventThreadTasks::kPriorities ? priority : CLQEventThreadTasks::kPriorities - 1;
}

} // namespace

bool CLQEventThreadTasks::MakeSync(ICOEventSystem& events, RefPtr<IEVThreadLocker>& locker,
                                   RefPtr<IEVThreadWaiter>& waiter)
{
    locker = RefPtr<IEVThreadLocker>::Adopt(events.CreateLocker(""));
    waiter = RefPtr<IEVThreadWaiter>::Adopt(events.CreateWaiter());
    return locker && waiter;
}

CLQEventThreadTasks::CLQEventThreadTasks(RefPtr<IEVThreadLocker> locker, RefPtr<IEVThreadWaiter> waiter)
    : m_locker(std::move(locker)), m_waiter(std::move(waiter))
{
}

void CLQEventThreadTasks::Post(IEVThreadTask* task, int priority)
{
    if (task == nullptr)
        return;
    {
        ScopedLock lock(*m_locker);
        if (m_queues[ClampPriority(priority)].AddTail(task) == nullptr)
            return;
        ++m_pending;
    }
    m_waiter->Signal();
}

RefPtr<IEVThreadTask> CLQEventThreadTasks::TakeNextTask(int* priority)
{
    ScopedLock lock(*m_locker);
    for (int pass = 0; pass < 2; ++pass) {
        int from = -1;
        if (!m_queues[0].IsEmpty() && m_takenFrom0 < 3) {
            ++m_takenFrom0;
            from = 0;
        } else if (!m_queues[1].IsEmpty() && m_takenFrom1 < 2) {
            m_takenFrom0 = 0;
            ++m_takenFrom1;
            from = 1;
        } else {
            m_takenFrom0 = 0;
            m_takenFrom1 = 0;
            if (!m_queues[2].IsEmpty())
                from = 2;
        }
        if (from >= 0) {
            if (priority != nullptr)
                *priority = from;
            return TakeFrom(from);
        }
    }
    return RefPtr<IEVThreadTask>();
}

// Under the locker: unlinks the first task of the queue, keeping its reference.
RefPtr<IEVThreadTask> CLQEventThreadTasks::TakeFrom(int priority)
{
    CLQObjectList& queue = m_queues[priority];
    auto* task = static_cast<IEVThreadTask*>(queue.GetSentinel()->m_next->m_object);
    RefPtr<IEVThreadTask> taken(task);
    queue.Remove(task);
    --m_pending;
    return taken;
}

uint32_t CLQEventThreadTasks::GetPendingCount()
{
    ScopedLock lock(*m_locker);
    return m_pending;
}

void CLQEventThreadTasks::WaitForSignal()
{
    m_waiter->Wait();
}

void CLQEventThreadTasks::RunOnce(IEVThread* thread)
{
    WaitForSignal();
    int priority = 0;
    if (RefPtr<IEVThreadTask> task = TakeNextTask(&priority))
        RunTask(thread, std::move(task), priority);
}

void CLQEventThreadTasks::RunTask(IEVThread* thread, RefPtr<IEVThreadTask> task, int priority)
{
    bool again = false;
    task->Run(thread, &again);
    if (again)
        Post(task.Get(), priority);
}

void CLQEventThreadTasks::Wake()
{
    m_waiter->Signal();
}

// One at a time, so that no task is released under the locker.
void CLQEventThreadTasks::DropQueued()
{
    while (TakeNextTask(nullptr)) {
    }
}
