#include "platform_win32/events/CLQEventThreadSlot.h"

#include <new>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "EV/IEVThread.h"
#include "common/runtime/ScopedLock.h"

CLQEventThreadSlot* CLQEventThreadSlot::Create(ICOEventSystem& events, uint32_t limit,
                                               IEVThreadPoolListener* listener)
{
    std::unique_ptr<CLQEventPoolControl> control = CLQEventPoolControl::Create(events, limit, listener);
    if (!control)
        return nullptr;
    return new (std::nothrow) CLQEventThreadSlot(events, std::move(control));
}

CLQEventThreadSlot::CLQEventThreadSlot(ICOEventSystem& events, std::unique_ptr<CLQEventPoolControl> control)
    : m_events(events), m_control(std::move(control))
{
}

void CLQEventThreadSlot::PostToSlot(IEVThreadTask* task, int priority)
{
    if (task == nullptr)
        return;
    RefPtr<CLQEventThreadExt> slot;
    {
        ScopedLock lock(m_control->GetLocker());
        slot = PickSlot();
    }
    if (slot)
        slot->Post(task, priority);
}

// Under the control lock (each slot's locker is taken inside it, to read its count).
// At the limit: the first later slot with fewer pending tasks than the first slot, else
// the first slot. Below it: the first live slot with nothing pending, else a new slot.
RefPtr<CLQEventThreadExt> CLQEventThreadSlot::PickSlot()
{
    uint32_t live = m_control->GetLiveCount();
    if (live >= m_control->GetLimit()) {
        uint32_t first = m_slots[0]->GetPendingCount();
        for (uint32_t i = 1; i < live; ++i)
            if (m_slots[i]->GetPendingCount() < first)
                return m_slots[i];
        return m_slots[0];
    }
    for (uint32_t i = 0; i < live; ++i)
        if (m_slots[i]->IsEmpty())
            return m_slots[i];
    return StartSlot(live);
}

// Under the control lock. A queue left at the index by a worker that has gone (one made
// before Start leaves at once) is served by the new thread, so its tasks are not lost.
// A thread that cannot be made or started leaves the slot's tasks for a later worker.
RefPtr<CLQEventThreadExt> CLQEventThreadSlot::StartSlot(uint32_t index)
{
    RefPtr<CLQEventThreadExt> slot = index < m_slots.size() ? m_slots[index] : RefPtr<CLQEventThreadExt>();
    if (!slot) {
        slot = RefPtr<CLQEventThreadExt>::Adopt(CLQEventThreadExt::Create(m_events));
        if (!slot)
            return slot;
        try {
            if (index >= m_slots.size())
                m_slots.resize(index + 1);
        } catch (const std::bad_alloc&) {
            return RefPtr<CLQEventThreadExt>();
        }
        m_slots[index] = slot;
    }
    auto thread = RefPtr<IEVThread>::Adopt(m_events.CreateThread(this));
    if (!thread)
        return slot;
    thread->SetUserValue(static_cast<int>(index));
    slot->SetThread(thread);
    m_control->GetJoin().Add();
    if (thread->Start())
        m_control->AddLive();
    else
        m_control->GetJoin().Cancel();
    return slot;
}

RefPtr<CLQEventThreadExt> CLQEventThreadSlot::SlotAt(uint32_t index)
{
    ScopedLock lock(m_control->GetLocker());
    return index < m_slots.size() ? m_slots[index] : RefPtr<CLQEventThreadExt>();
}

int CLQEventThreadSlot::Stop()
{
    int live = m_control->StopAndCount();
    ScopedLock lock(m_control->GetLocker());
    for (const RefPtr<CLQEventThreadExt>& slot : m_slots)
        slot->Wake();
    return live;
}

void CLQEventThreadSlot::Shutdown()
{
    Stop();
    m_control->GetJoin().WaitForAll();
    m_control->DropListener();
    std::vector<RefPtr<CLQEventThreadExt>> slots;
    {
        ScopedLock lock(m_control->GetLocker());
        slots.swap(m_slots);
    }
    for (const RefPtr<CLQEventThreadExt>& slot : slots)
        slot->DropQueued();
}

void CLQEventThreadSlot::Run(IEVThread* thread, bool* again)
{
    *again = false;
    m_control->GetJoin().Enter();
    // The slot is stored before its thread is started.
    RefPtr<CLQEventThreadExt> slot = SlotAt(static_cast<uint32_t>(thread->GetUserValue()));
    while (m_control->StayOrLeave()) {
        thread->Beat();
        if (!thread->IsPaused())
            slot->RunOnce(thread);
    }
    m_control->GetJoin().Leave();
}
