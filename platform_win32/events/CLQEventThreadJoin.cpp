/*
 * Counts serving threads under one lock, so a teardown can sleep until they have left. Add comes
 * before the thread starts, and either Cancel or Leave takes that count back.
 */
#include "platform_win32/events/CLQEventThreadJoin.h"

#include "common/runtime/LQAssert.h"

namespace {

// The join the current thread serves; a worker serves one for its whole life.
thread_local const CLQEventThreadJoin* t_serving = nullptr;

} // namespace

void CLQEventThreadJoin::Add()
{
    std::lock_guard lock(m_lock);
    ++m_count;
}

void CLQEventThreadJoin::Cancel()
{
    std::lock_guard lock(m_lock);
    QXV_ASSERT(m_count > 0, "a serving thread was cancelled that was never added");
    --m_count;
    m_left.notify_all();
}

void CLQEventThreadJoin::Enter()
{
    t_serving = this;
}

void CLQEventThreadJoin::Leave()
{
    t_serving = nullptr;
    std::lock_guard lock(m_lock);
    QXV_ASSERT(m_count > 0, "a serving thread left that was never added");
    --m_count;
    m_left.notify_all();
}

void CLQEventThreadJoin::WaitForAll()
{
    // A serving thread cannot leave while it waits here, so it allows for itself: with three added
    // and one of them calling, the wait ends at count 1, not 0.
    int self = t_serving == this ? 1 : 0;
    std::unique_lock lock(m_lock);
    m_left.wait(lock, [&] { return m_count <= self; });
}
