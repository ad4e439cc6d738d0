#pragma once

#include <atomic>

// The reference count of objects that threads share (tasks, thread objects, lockers,
// waiters, pools and the publishers the timer thread feeds). Unlike CLQRefCount it is
// atomic, so the last reference may go on any thread.
class CLQAtomicCount
{
public:
    explicit CLQAtomicCount(int initial) : m_count(initial) {}

    // The new count.
    int Increment() { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The new count; the thread that reaches 0 sees every write made before the others released.
    int Decrement() { return m_count.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    int Get() const { return m_count.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_count;
};
