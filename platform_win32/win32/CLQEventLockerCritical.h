#pragma once

#include <windows.h>

#include "EV/IEVThreadLocker.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"

// A locker over a critical section: the lock of one process, taken again freely by the
// thread that holds it.
class CLQEventLockerCritical final : public CLQSharedCount<CLQObjectImpl<IEVThreadLocker>>
{
public:
    CLQEventLockerCritical();

    void Lock() override;
    void Unlock() override;

private:
    ~CLQEventLockerCritical() override;

    CRITICAL_SECTION m_section;
};
