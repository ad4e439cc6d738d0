/*
 * Runs one task on a system thread and watches for signs of life. Start records a beat, takes a
 * reference for the thread and launches ThreadMain, which repeats the task on request and then
 * drops that reference. IsOverdue compares the clock with the last beat.
 */
#include "platform_win32/win32/CLQEventThreadWin32.h"

#include <windows.h>
#include <process.h>

#include "EV/IEVThreadTask.h"

namespace {

constexpr int64_t kOverdueSeconds = 420; // seven minutes, not milliseconds

} // namespace

CLQEventThreadWin32::CLQEventThreadWin32(IEVThreadTask* task, Clock clock)
    : m_lastBeat(0), m_clock(clock), m_task(task)
{
}

bool CLQEventThreadWin32::Start()
{
    if (m_handle)
        return false;
    // m_lastBeat begins at 0, so without this beat the object would read as overdue until the
    // thread first ran.
    Beat();
    AddRef(); // the thread's own reference, released when ThreadMain returns
    uintptr_t handle = ::_beginthreadex(nullptr, 0, &CLQEventThreadWin32::ThreadMain, this, 0, &m_threadId);
    if (handle == 0) {
        m_threadId = 0;
        // No thread came up to drop the reference taken above, so it is dropped here.
        Release();
        return false;
    }
    m_handle.Reset(reinterpret_cast<HANDLE>(handle));
    return true;
}

unsigned __stdcall CLQEventThreadWin32::ThreadMain(void* argument)
{
    auto* self = static_cast<CLQEventThreadWin32*>(argument);
    self->Beat();
    if (self->m_task) {
        // Reset once: a task that asks again finds the flag still set and clears it to stop.
        bool again = false;
        do {
            self->m_task->Run(self, &again);
        } while (again);
    }
    self->Release();
    return 0;
}

void CLQEventThreadWin32::CloseThreadHandle()
{
    // Closing the handle does not end the thread; Resume and Suspend merely stop having an effect.
    m_handle.Reset();
    m_threadId = 0;
}

void CLQEventThreadWin32::Resume()
{
    if (m_handle)
        ::ResumeThread(m_handle.Get());
}

void CLQEventThreadWin32::Suspend()
{
    if (m_handle)
        ::SuspendThread(m_handle.Get());
}

int64_t CLQEventThreadWin32::Beat()
{
    int64_t now = m_clock();
    m_lastBeat = now;
    return now;
}

bool CLQEventThreadWin32::IsOverdue()
{
    return m_clock() - m_lastBeat >= kOverdueSeconds;
}
