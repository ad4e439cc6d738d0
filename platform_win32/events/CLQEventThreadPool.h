#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EV/IEVThread.h"
#include "platform_win32/events/CLQEventPoolControl.h"
#include "platform_win32/events/CLQEventThreadTasks.h"

// A pool in pool mode: one task queue served by up to the limit of workers, made as
// posts find the queue empty or no worker alive.
class CLQEventThreadPool final : public CLQEventThreadTasks
{
public:
    // Null when memory or a lock cannot be had. events: not counted, outlives the pool.
    static CLQEventThreadPool* Create(ICOEventSystem& events, uint32_t limit,
                                      IEVThreadPoolListener* listener);

    CLQEventPoolControl& GetControl() { return *m_control; }
    // A null task is ignored. The priority is read as a signed byte: negative counts as 0,
    // 3 or more as 2. May add a worker first.
    void PostToPool(IEVThreadTask* task, int priority);
    // Running becomes stopping, and every sleeping worker is woken to notice it; the live workers.
    int Stop();
    // The pool's last reference: stops, waits until every worker has left, then releases
    // the listener, the queued tasks and the thread objects on the calling thread.
    void Shutdown();
    // A worker: serves tasks while the pool runs.
    void Run(IEVThread* thread, bool* again) override;

private:
    CLQEventThreadPool(ICOEventSystem& events, std::unique_ptr<CLQEventPoolControl> control,
                       RefPtr<IEVThreadLocker> locker, RefPtr<IEVThreadWaiter> waiter);
    ~CLQEventThreadPool() override = default;

    void AddWorkerIfNeeded();

    ICOEventSystem& m_events;
    std::unique_ptr<CLQEventPoolControl> m_control;
    std::vector<RefPtr<IEVThread>> m_workers; // guarded by the control lock
};
