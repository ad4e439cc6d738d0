#pragma once

#include "EV/IEVThreadLocker.h"

// Holds a locker from construction to the end of the scope, on every way out.
class ScopedLock
{
public:
    explicit ScopedLock(IEVThreadLocker& locker) : m_locker(locker) { m_locker.Lock(); }
    ~ScopedLock() { m_locker.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    IEVThreadLocker& m_locker;
};
