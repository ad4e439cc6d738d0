#include "platform_win32/win32/CLQEventLockerMutex.h"

#include <new>
#include <string>
#include <utility>

#include "platform_win32/win32/QXVWideText.h"

// The system names the mutex in UTF-16: the ANSI forms would pass the UTF-8 bytes through
// the code page, so a name outside ASCII would name another mutex than in other callers.
CLQEventLockerMutex* CLQEventLockerMutex::Create(const char* name)
{
    std::wstring wide = ToWide(name);
    if (wide.empty() && name != nullptr && name[0] != '\0')
        return nullptr; // out of memory
    const wchar_t* systemName = wide.empty() ? nullptr : wide.c_str();
    KernelHandle mutex(::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, systemName));
    if (!mutex)
        mutex.Reset(::CreateMutexW(nullptr, FALSE, systemName));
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
