#pragma once

#include <atomic>

#include "EV/IEVThread.h"
#include "platform_win32/events/CLQEventThreadJoin.h"
#include "platform_win32/events/CLQEventThreadTasks.h"

// A task queue with a thread of its own: the queue of a threader, whose thread is made
// by the first post, or one slot of a slot-mode pool, whose thread the pool makes.
class CLQEventThreadExt final : public CLQEventThreadTasks
{
public:
    // Null when memory or a lock cannot be had. events: not counted, outlives the queue.
    static CLQEventThreadExt* Create(ICOEventSystem& events);

    // The threader's post: the first one makes and starts the own thread (user value 0).
    void PostToOwnThread(IEVThreadTask* task, int priority);
    // The own thread's task: waits for one task and runs it; runs again while the own
    // thread is wanted.
    void Run(IEVThread* thread, bool* again) override;
    // Ends the own thread and waits until it has finished with this queue (unless called
    // on that thread). Tasks still queued stay, unrun.
    void StopOwnThread();
    // A slot's thread, made and started by the pool.
    void SetThread(RefPtr<IEVThread> thread);

private:
    CLQEventThreadExt(ICOEventSystem& events, RefPtr<IEVThreadLocker> locker, RefPtr<IEVThreadWaiter> waiter);
    ~CLQEventThreadExt() override = default;

    void StartOwnThreadOnce();

    ICOEventSystem& m_events;
    RefPtr<IEVThread> m_thread;   // guarded by the locker; null until needed
    bool m_ownThreadMade = false; // guarded by the locker
    std::atomic<bool> m_ownThread{false};
    CLQEventThreadJoin m_join; // the own thread
};
