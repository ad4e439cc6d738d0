#include "platform_win32/win32/CLQEventLockerMutex.h"

#include <new>
#include <utility>

CLQEventLockerMutex* CLQEventLockerMutex::Create(const char* name)
{
    KernelHandle mutex(::OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name));
    if (!mutex)
        mutex.Reset(::CreateMutexA(nullptr, FALSE, name));
    if (!mutex)
        return nullptr;
    return new (std::nothrow) CLQEventLockerMutex(std::move(mutex));
}

CLQEventLockerMutex::CLQEventLockerMutex(KernelHandle mutex) : m_mutex(std::move(mutex)) {}

void CLQEventLockerMutex::Lock()
{
    ::WaitForSingleObject(m_mutex.Get(), INFINITE);
}

void CLQEventLockerMutex::Unlock()
{
    ::ReleaseMutex(m_mutex.Get());
}
