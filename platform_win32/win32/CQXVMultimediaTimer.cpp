#include "platform_win32/win32/CQXVMultimediaTimer.h"

#include <windows.h>

#include <mmsystem.h>

namespace {

constexpr UINT kPeriodMs = 30;
constexpr UINT kResolutionMs = 1;

// The user data is pointer-sized (DWORD_PTR) at both word sizes.
void CALLBACK TimeProc(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    reinterpret_cast<CQXVMultimediaTimer*>(user)->DeliverTick();
}

} // namespace

CQXVMultimediaTimer::~CQXVMultimediaTimer()
{
    Stop();
}

bool CQXVMultimediaTimer::Start(Callback callback, void* context)
{
    if (m_timerId != 0)
        return false;
    m_callback = callback;
    m_context = context;
    // Synchronous kill: once timeKillEvent returns no callback runs, so the context may go.
    m_timerId = ::timeSetEvent(kPeriodMs, kResolutionMs, &TimeProc, reinterpret_cast<DWORD_PTR>(this),
                               TIME_PERIODIC | TIME_CALLBACK_FUNCTION | TIME_KILL_SYNCHRONOUS);
    return m_timerId != 0;
}

void CQXVMultimediaTimer::Stop()
{
    if (uint32_t id = m_timerId.exchange(0))
        ::timeKillEvent(id);
}

uint32_t CQXVMultimediaTimer::GetTickCount()
{
    return ::GetTickCount();
}
