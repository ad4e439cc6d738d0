/*
 * Counts signals in a system semaphore, so a Signal made before the matching Wait is not lost. The
 * count starts at 0: a Wait with no signal pending blocks until one comes.
 */
#include "platform_win32/win32/CLQEventWaiterSemaphore.h"

#include <new>
#include <utility>

namespace {

// The largest LONG; a release that would pass this limit fails and leaves the count unchanged.
constexpr LONG kMostSignals = 2147483647;

} // namespace

CLQEventWaiterSemaphore* CLQEventWaiterSemaphore::Create()
{
    KernelHandle semaphore(::CreateSemaphoreW(nullptr, 0, kMostSignals, nullptr));
    if (!semaphore)
        return nullptr;
    return new (std::nothrow) CLQEventWaiterSemaphore(std::move(semaphore));
}

CLQEventWaiterSemaphore::CLQEventWaiterSemaphore(KernelHandle semaphore) : m_semaphore(std::move(semaphore))
{
}

void CLQEventWaiterSemaphore::Signal()
{
    ::ReleaseSemaphore(m_semaphore.Get(), 1, nullptr);
}

void CLQEventWaiterSemaphore::Wait()
{
    ::WaitForSingleObject(m_semaphore.Get(), INFINITE);
}
