#pragma once

#include <cstdint>

#include "EV/IEVThreadPool.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "common/object/RefPtr.h"

class CLQEventThreadPool;
class CLQEventThreadSlot;
class ICOEventSystem;

// The pool handed to callers: drives a pool-mode queue or a slot-mode slot set. Its last
// reference stops the pool and waits for its workers before anything they use goes.
class IEVThreadPoolImpl final : public CLQSharedCount<CLQObjectImpl<IEVThreadPool>>
{
public:
    // With one reference for the caller; null when memory or a lock cannot be had.
    // events: not counted, outlives the pool. listener: gains a reference, may be null.
    static IEVThreadPoolImpl* Create(ICOEventSystem& events, bool slotMode, uint32_t threadLimit,
                                     IEVThreadPoolListener* listener);

    int GetUserValue() override { return m_userValue; }
    void SetUserValue(int value) override { m_userValue = value; }
    uint32_t GetThreadLimit() override;
    bool IsSlotMode() override { return static_cast<bool>(m_slots); }
    void Post(IEVThreadTask* task, int priority) override;
    bool Start() override;
    int Stop() override;

private:
    IEVThreadPoolImpl(RefPtr<CLQEventThreadPool> pool, RefPtr<CLQEventThreadSlot> slots);
    ~IEVThreadPoolImpl() override;

    int m_userValue = 0;
    RefPtr<CLQEventThreadPool> m_pool;  // pool mode, else null
    RefPtr<CLQEventThreadSlot> m_slots; // slot mode, else null
};
