#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "CO/ICOEventSystem.h"
#include "EV/IEVThreadPool.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "common/object/RefPtr.h"
#include "common/runtime/IEVThreadTaskImpl.h"
#include "platform_win32/events/Waiting.h"

// Tools shared by the tests of pools and threaders, natively and under Wine.

struct EventSystemRelease
{
    void operator()(ICOEventSystem* events) const { events->Release(); }
};
using EventSystemPtr = std::unique_ptr<ICOEventSystem, EventSystemRelease>;
using MakeEventSystem = ICOEventSystem* (*)();

// Tasks wait at a gate until the test opens it.
class Gate
{
public:
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }
    // False when the gate stayed shut past the patience limit.
    bool Pass()
    {
        std::unique_lock lock(m_mutex);
        return m_opened.wait_for(lock, kPatience, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

// A text all tasks append to, in the order they ran.
class RunLog
{
public:
    void Add(const std::string& text)
    {
        std::lock_guard lock(m_mutex);
        m_text += text;
    }
    std::string Text()
    {
        std::lock_guard lock(m_mutex);
        return m_text;
    }
    size_t Size() { return Text().size(); }

private:
    std::mutex m_mutex;
    std::string m_text;
};

// A task whose Run is the given function; counts how many of its kind are alive.
class FunctionTask final : public IEVThreadTaskImpl
{
public:
    using Body = std::function<void(IEVThread* thread, bool* again)>;

    static RefPtr<IEVThreadTask> Make(Body body)
    {
        return RefPtr<IEVThreadTask>::Adopt(new FunctionTask(std::move(body)));
    }
    // A task that appends its text to the log.
    static RefPtr<IEVThreadTask> Logging(RunLog& log, std::string text)
    {
        return Make([&log, text](IEVThread*, bool*) { log.Add(text); });
    }
    // A task that marks itself started, then waits at the gate.
    static RefPtr<IEVThreadTask> Blocking(Gate& gate, std::atomic<int>& started)
    {
        return Make([&gate, &started](IEVThread*, bool*) {
            ++started;
            gate.Pass();
        });
    }

    void Run(IEVThread* thread, bool* again) override { m_body(thread, again); }

    static std::atomic<int> s_alive;

private:
    explicit FunctionTask(Body body) : m_body(std::move(body)) { ++s_alive; }
    ~FunctionTask() override { --s_alive; }

    Body m_body;
};

inline std::atomic<int> FunctionTask::s_alive{0};

// Records each time a pool says its last worker has left.
class RecordingListener final : public CLQSharedCount<CLQObjectImpl<IEVThreadPoolListener>>
{
public:
    void OnWorkersLeft(IEVThreadPool* pool) override
    {
        lastPool = pool;
        ++calls;
    }

    std::atomic<int> calls{0};
    std::atomic<IEVThreadPool*> lastPool{nullptr};

private:
    ~RecordingListener() override = default;
};
