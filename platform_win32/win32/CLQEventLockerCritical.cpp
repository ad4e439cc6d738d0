/*
 * Guards code within one process with a critical section that exists exactly as long as the
 * object. Pair every Lock with an Unlock on the same thread.
 */
#include "platform_win32/win32/CLQEventLockerCritical.h"

CLQEventLockerCritical::CLQEventLockerCritical()
{
    ::InitializeCriticalSection(&m_section);
}

CLQEventLockerCritical::~CLQEventLockerCritical()
{
    ::DeleteCriticalSection(&m_section);
}

void CLQEventLockerCritical::Lock()
{
    ::EnterCriticalSection(&m_section);
}

void CLQEventLockerCritical::Unlock()
{
    ::LeaveCriticalSection(&m_section);
}
