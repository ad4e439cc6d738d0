#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/object/RefPtr.h"
#include "common/runtime/IEVThreadTaskImpl.h"
#include "platform_win32/events/CLQEventPoolControl.h"
#include "platform_win32/events/CLQEventThreadExt.h"

// A pool in slot mode: up to the limit of queues, each served by a thread of its own
// (the thread's user value is its slot index). The slot array grows as posts find every
// live slot busy.
class CLQEventThreadSlot final : public IEVThreadTaskImpl
{
public:
    // Null when memory or a lock cannot be had. events: not counted, outlives the pool.
    static CLQEventThreadSlot* Create(ICOEventSystem& events, uint32_t limit,
                                      IEVThreadPoolListener* listener);

    CLQEventPoolControl& GetControl() { return *m_control; }
    // A null task is ignored; see PickSlot for where the task goes.
    void PostToSlot(IEVThreadTask* task, int priority);
    // Running becomes stopping, and every slot's sleeping thread is woken; the live workers.
    int Stop();
    // The pool's last reference: stops, waits until every worker has left, then releases
    // the listener and the slots with their queued tasks on the calling thread.
    void Shutdown();
    // A slot's thread: serves its slot's queue while the pool runs.
    void Run(IEVThread* thread, bool* again) override;

private:
    CLQEventThreadSlot(ICOEventSystem& events, std::unique_ptr<CLQEventPoolControl> control);
    ~CLQEventThreadSlot() override = default;

    RefPtr<CLQEventThreadExt> PickSlot();
    RefPtr<CLQEventThreadExt> StartSlot(uint32_t index);
    RefPtr<CLQEventThreadExt> SlotAt(uint32_t index);

    ICOEventSystem& m_events;
    std::unique_ptr<CLQEventPoolControl> m_control;
    std::vector<RefPtr<CLQEventThreadExt>> m_slots; // guarded by the control lock
};
