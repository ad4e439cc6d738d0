#pragma once

#include <cstdint>
#include <memory>

#include "EV/IEVThreadLocker.h"
#include "EV/IEVThreadPool.h"
#include "common/object/RefPtr.h"
#include "platform_win32/events/CLQEventThreadJoin.h"

class ICOEventSystem;

// What the workers of one pool share: the live count, the thread limit, the state and
// the listener told when the last worker has left. The control lock guards all of it and
// the pool's worker or slot array; it is taken before any queue's locker, never after.
class CLQEventPoolControl
{
public:
    enum class State : uint8_t
    {
        Idle,
        Running,
        Stopping,
    };

    // A limit of 0 is taken as 1; the listener gains a reference. Null when the lock cannot be made.
    static std::unique_ptr<CLQEventPoolControl> Create(ICOEventSystem& events, uint32_t limit,
                                                       IEVThreadPoolListener* listener);

    // Idle or running: running, true. Stopping: false.
    bool Start();
    // Running becomes stopping; the live workers.
    int StopAndCount();
    uint32_t GetLimit() const { return m_limit; }

    // Under the control lock.
    IEVThreadLocker& GetLocker() { return *m_locker; }
    uint32_t GetLiveCount() const { return m_live; }
    void AddLive() { ++m_live; }

    // A worker's turn: true while the pool runs. Otherwise the worker leaves, in the same
    // step under the lock, so that a post never counts on a worker about to go; the last one
    // to leave a stopping pool makes it idle and, outside the lock, tells the listener.
    [[nodiscard]] bool StayOrLeave();
    // The pool handed to the listener; not counted.
    void SetListenerArgument(IEVThreadPool* pool) { m_pool = pool; }
    // After every worker has left: releases the listener on the calling thread.
    void DropListener() { m_listener.Reset(); }
    // The threads serving the pool.
    CLQEventThreadJoin& GetJoin() { return m_join; }

private:
    CLQEventPoolControl(RefPtr<IEVThreadLocker> locker, uint32_t limit, IEVThreadPoolListener* listener);

    RefPtr<IEVThreadLocker> m_locker;
    uint32_t m_live = 0;         // guarded by m_locker
    const uint32_t m_limit;      // fixed at creation, so read without the lock
    State m_state = State::Idle; // guarded by m_locker
    RefPtr<IEVThreadPoolListener> m_listener;
    IEVThreadPool* m_pool = nullptr; // the listener's argument; it owns this control
    CLQEventThreadJoin m_join;
};
