#pragma once

#include <atomic>
#include <cstdint>

#include "EV/IEVThread.h"
#include "common/object/CLQSharedCount.h"
#include "common/object/RefPtr.h"
#include "common/text/LQFileTime.h"
#include "platform_win32/win32/Win32Handles.h"

class IEVThreadTask;

// A system thread that runs one task. While the thread runs it holds a reference to its
// own object, so the object stays valid until the thread procedure has returned however
// early its owner lets go; the count is atomic for that reason.
class CLQEventThreadWin32 final : public CLQSharedCount<IEVThread>
{
public:
    using Clock = int64_t (*)();

    // task: gains a reference for the object's life; may be null. clock: seconds since 1970.
    explicit CLQEventThreadWin32(IEVThreadTask* task, Clock clock = CurrentUnixSeconds);

    // False when the thread could not be started, or was started already.
    bool Start() override;
    void CloseThreadHandle() override;
    void Resume() override;
    void Suspend() override;
    bool IsPaused() override { return false; }
    int64_t Beat() override;
    // 420 seconds or more since the last sign of life.
    bool IsOverdue() override;
    int GetUserValue() override { return m_userValue; }
    void SetUserValue(int value) override { m_userValue = value; }

private:
    ~CLQEventThreadWin32() override = default;

    static unsigned __stdcall ThreadMain(void* argument);

    std::atomic<int> m_userValue{0};
    std::atomic<int64_t> m_lastBeat;
    const Clock m_clock;
    KernelHandle m_handle; // the thread's; empty while not started or closed
    unsigned m_threadId = 0;
    RefPtr<IEVThreadTask> m_task;
};
