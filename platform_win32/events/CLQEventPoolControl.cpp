/*
 * Tracks a worker pool from start to the departure of its last worker. Start and StopAndCount only
 * switch the state under the lock; the workers notice it when they call StayOrLeave, which takes
 * them off the live count. The last one out of a stopping pool makes it startable again and
 * informs the listener.
 */
#include "platform_win32/events/CLQEventPoolControl.h"

#include <new>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "common/runtime/LQAssert.h"
#include "common/runtime/ScopedLock.h"

std::unique_ptr<CLQEventPoolControl> CLQEventPoolControl::Create(ICOEventSystem& events, uint32_t limit,
                                                                 IEVThreadPoolListener* listener)
{
    auto locker = RefPtr<IEVThreadLocker>::Adopt(events.CreateLocker(""));
    if (!locker)
        return nullptr;
    return std::unique_ptr<CLQEventPoolControl>(new (std::nothrow)
                                                    CLQEventPoolControl(std::move(locker), limit, listener));
}

CLQEventPoolControl::CLQEventPoolControl(RefPtr<IEVThreadLocker> locker, uint32_t limit,
                                         IEVThreadPoolListener* listener)
    : m_locker(std::move(locker)), m_limit(limit == 0 ? 1 : limit), m_listener(listener)
{
}

bool CLQEventPoolControl::Start()
{
    ScopedLock lock(*m_locker);
    // Turning back to Running here would make leaving workers stay, and the awaited report to the
    // listener would not come.
    if (m_state == State::Stopping)
        return false;
    m_state = State::Running;
    return true;
}

int CLQEventPoolControl::StopAndCount()
{
    ScopedLock lock(*m_locker);
    // An idle pool stays Idle, so a later Start is not refused.
    if (m_state == State::Running)
        m_state = State::Stopping;
    return static_cast<int>(m_live);
}

bool CLQEventPoolControl::StayOrLeave()
{
    bool last = false;
    {
        ScopedLock lock(*m_locker);
        if (m_state == State::Running)
            return true;
        // A count that wrapped below 0 would keep the pool from ever reporting that it stopped.
        QXV_ASSERT(m_live > 0, "a pool worker left that was never counted as live");
        --m_live;
        // Kept in a local because m_live may change once the lock is released. With two live
        // workers, the first leaves 1 and the second 0, so one of them reports.
        last = m_live == 0;
        if (last && m_state == State::Stopping)
            m_state = State::Idle;
    }
    // The listener is dropped only once every worker has left, so it is still here.
    if (last && m_listener)
        m_listener->OnWorkersLeft(m_pool);
    return false;
}
