/*
 * Runs queued tasks on a thread of its own, made at the first post. PostToOwnThread starts that
 * thread if needed and queues the task; Run then serves one round per call and asks for another
 * until StopOwnThread clears m_ownThread. The join object tracks the thread, so that stopping can
 * wait for it.
 */
#include "platform_win32/events/CLQEventThreadExt.h"

#include <new>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "common/runtime/ScopedLock.h"

CLQEventThreadExt* CLQEventThreadExt::Create(ICOEventSystem& events)
{
    RefPtr<IEVThreadLocker> locker;
    RefPtr<IEVThreadWaiter> waiter;
    if (!MakeSync(events, locker, waiter))
        return nullptr;
    return new (std::nothrow) CLQEventThreadExt(events, std::move(locker), std::move(waiter));
}

CLQEventThreadExt::CLQEventThreadExt(ICOEventSystem& events, RefPtr<IEVThreadLocker> locker,
                                     RefPtr<IEVThreadWaiter> waiter)
    : CLQEventThreadTasks(std::move(locker), std::move(waiter)), m_events(events)
{
}

void CLQEventThreadExt::PostToOwnThread(IEVThreadTask* task, int priority)
{
    if (task == nullptr)
        return;
    StartOwnThreadOnce();
    Post(task, priority);
}

// A thread that cannot be made or started is not tried again: the tasks stay queued.
void CLQEventThreadExt::StartOwnThreadOnce()
{
    ScopedLock lock(GetLocker());
    if (m_ownThreadMade)
        return;
    // Set before the attempt, so a failure also counts as made.
    m_ownThreadMade = true;
    m_ownThread = true;
    m_thread = RefPtr<IEVThread>::Adopt(m_events.CreateThread(this));
    if (!m_thread)
        return;
    m_thread->SetUserValue(0);
    // Counted before Start, because the new thread may reach Enter before Start returns; a failed
    // start takes the count back.
    m_join.Add();
    if (!m_thread->Start())
        m_join.Cancel();
}

void CLQEventThreadExt::Run(IEVThread* thread, bool* again)
{
    m_join.Enter();
    RunOnce(thread);
    *again = m_ownThread;
    // Leave belongs to the final round only; earlier it would let WaitForAll return while rounds
    // still follow.
    if (!*again)
        m_join.Leave();
}

void CLQEventThreadExt::StopOwnThread()
{
    m_ownThread = false;
    RefPtr<IEVThread> thread;
    {
        ScopedLock lock(GetLocker());
        thread = std::move(m_thread);
    }
    // The thread object stays alive on its own until its thread has returned.
    thread.Reset();
    // Comes after the flag is cleared, so that a round woken here ends with no further one
    // requested.
    Wake();
    m_join.WaitForAll();
}

void CLQEventThreadExt::SetThread(RefPtr<IEVThread> thread)
{
    ScopedLock lock(GetLocker());
    m_thread = std::move(thread);
}
