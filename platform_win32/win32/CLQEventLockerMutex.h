#pragma once

#include "EV/IEVThreadLocker.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "platform_win32/win32/Win32Handles.h"

// A locker over a named system mutex: lockers made with one name, in one process or in
// several, lock the same mutex. The thread that holds it may take it again.
class CLQEventLockerMutex final : public CLQSharedCount<CLQObjectImpl<IEVThreadLocker>>
{
public:
    // Opens the mutex of that name (UTF-8), or makes it (not owned); null when neither
    // works.
    static CLQEventLockerMutex* Create(const char* name);

    // Waits without limit. A mutex its last holder abandoned is taken over.
    void Lock() override;
    void Unlock() override;

private:
    explicit CLQEventLockerMutex(KernelHandle mutex);
    ~CLQEventLockerMutex() override = default;

    KernelHandle m_mutex;
};
