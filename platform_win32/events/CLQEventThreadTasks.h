#pragma once

#include <cstdint>

#include "EV/IEVThreadLocker.h"
#include "EV/IEVThreadWaiter.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/RefPtr.h"
#include "common/runtime/IEVThreadTaskImpl.h"

class ICOEventSystem;
class IEVThread;

// Tasks waiting in three priority queues, 0 the highest; the queue behind threaders and
// pools. Each queued task holds one reference, handed to whoever takes it. The locker
// guards the queues and counters; the waiter is signalled once per posted task.
class CLQEventThreadTasks : public IEVThreadTaskImpl
{
public:
    static constexpr int kPriorities = 3;

    // Queues the task at its priority (below 0 counts as 0, above 2 as 2) and wakes one
    // waiting worker. A null task, or one that finds no memory, is not queued.
    void Post(IEVThreadTask* task, int priority);
    // The next task by the 3:1 and 2:1 rotation (see note [rotation] in the .cpp), with the
    // queue's reference; null when every queue is empty. *priority gets where it came from.
    [[nodiscard]] RefPtr<IEVThreadTask> TakeNextTask(int* priority);
    uint32_t GetPendingCount();
    bool IsEmpty() { return GetPendingCount() == 0; }

    // Blocks until a post or a wake lets this thread through.
    void WaitForSignal();
    // Waits for one signal, then takes a task, if any, and runs it.
    void RunOnce(IEVThread* thread);
    // Runs the task; one that asks to run again goes back to the end of its queue.
    void RunTask(IEVThread* thread, RefPtr<IEVThreadTask> task, int priority);
    // Lets one waiting worker through without a task.
    void Wake();
    // Releases every queued task, unrun.
    void DropQueued();

protected:
    // Makes the critical-section locker and the waiter; false when either cannot be made.
    [[nodiscard]] static bool MakeSync(ICOEventSystem& events, RefPtr<IEVThreadLocker>& locker,
                                       RefPtr<IEVThreadWaiter>& waiter);
    CLQEventThreadTasks(RefPtr<IEVThreadLocker> locker, RefPtr<IEVThreadWaiter> waiter);
    ~CLQEventThreadTasks() override = default;

    IEVThreadLocker& GetLocker() { return *m_locker; }

private:
    [[nodiscard]] RefPtr<IEVThreadTask> TakeFrom(int priority);

    CLQObjectList m_queues[kPriorities]; // guarded by m_locker
    uint32_t m_pending = 0;              // tasks queued and not yet taken; guarded by m_locker
    uint8_t m_takenFrom0 = 0;            // in a row; guarded by m_locker
    uint8_t m_takenFrom1 = 0;            // in a row; guarded by m_locker
    RefPtr<IEVThreadLocker> m_locker;
    RefPtr<IEVThreadWaiter> m_waiter;
};
