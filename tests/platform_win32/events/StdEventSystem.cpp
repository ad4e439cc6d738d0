/*
 * Supplies threads, lockers, waiters and thread pools built on the standard library. A thread runs
 * its task on a detached std::thread, repeating it while the task asks, and stays alive through
 * its own reference count. The pool comes from IEVThreadPoolImpl, which is handed this event
 * system to work with.
 */
#include "platform_win32/events/StdEventSystem.h"

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "EV/IEVThread.h"
#include "EV/IEVThreadLocker.h"
#include "EV/IEVThreadTask.h"
#include "EV/IEVThreadWaiter.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "common/object/RefPtr.h"
#include "platform_win32/events/IEVThreadPoolImpl.h"

std::atomic<int> StdEventSystem::s_runningThreads{0};

namespace {

class StdLocker final : public CLQSharedCount<CLQObjectImpl<IEVThreadLocker>>
{
public:
    void Lock() override { m_mutex.lock(); }
    void Unlock() override { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

class StdWaiter final : public CLQSharedCount<CLQObjectImpl<IEVThreadWaiter>>
{
public:
    void Signal() override
    {
        std::lock_guard lock(m_mutex);
        // Counting keeps a signal that arrives before anyone waits: two signals let two later
        // waits pass at once.
        ++m_count;
        m_signalled.notify_one();
    }
    void Wait() override
    {
        std::unique_lock lock(m_mutex);
        m_signalled.wait(lock, [this] { return m_count > 0; });
        --m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_signalled;
    int m_count = 0;
};

// Like the system thread: it holds itself while its thread runs.
class StdThread final : public CLQSharedCount<IEVThread>
{
public:
    StdThread(IEVThreadTask* task, bool failStart) : m_task(task), m_failStart(failStart) {}

    bool Start() override
    {
        if (m_failStart || m_started)
            return false;
        m_started = true;
        // This reference belongs to the new thread and is given up at the end of Main; without it
        // the object could be deleted under the running detached thread.
        AddRef();
        // Counted before the thread exists, so the counter cannot miss one that is just starting.
        ++StdEventSystem::s_runningThreads;
        std::thread(&StdThread::Main, this).detach();
        return true;
    }
    void CloseThreadHandle() override {}
    void Resume() override {}
    void Suspend() override {}
    bool IsPaused() override { return false; }
    int64_t Beat() override { return m_beat = std::time(nullptr); }
    bool IsOverdue() override { return std::time(nullptr) - m_beat >= 420; }
    int GetUserValue() override { return m_userValue; }
    void SetUserValue(int value) override { m_userValue = value; }

private:
    void Main()
    {
        // The flag is reset once, as the system thread does.
        bool again = false;
        if (m_task) {
            // The flag is not cleared between runs, so a task that once set it has to clear it
            // itself to end the loop.
            do {
                m_task->Run(this, &again);
            } while (again);
        }
        --StdEventSystem::s_runningThreads;
        // Comes last, since it may delete this object.
        Release();
    }

    RefPtr<IEVThreadTask> m_task;
    const bool m_failStart;
    bool m_started = false;
    std::atomic<int64_t> m_beat{0};
    std::atomic<int> m_userValue{0};
};

} // namespace

IEVThread* StdEventSystem::CreateThread(IEVThreadTask* task)
{
    return new StdThread(task, failStarts);
}

IEVThreadPool* StdEventSystem::CreateThreadPool(bool slotMode, uint32_t threadLimit,
                                                IEVThreadPoolListener* listener)
{
    return IEVThreadPoolImpl::Create(*this, slotMode, threadLimit, listener);
}

IEVThreadLocker* StdEventSystem::CreateLocker(const char*)
{
    return new StdLocker;
}

IEVThreadWaiter* StdEventSystem::CreateWaiter()
{
    return new StdWaiter;
}
