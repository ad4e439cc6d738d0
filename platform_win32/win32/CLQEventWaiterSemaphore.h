#pragma once

#include "EV/IEVThreadWaiter.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "platform_win32/win32/Win32Handles.h"

// A waiter over an unnamed semaphore: each Signal lets one Wait through.
class CLQEventWaiterSemaphore final : public CLQSharedCount<CLQObjectImpl<IEVThreadWaiter>>
{
public:
    // Null when the semaphore cannot be made.
    static CLQEventWaiterSemaphore* Create();

    void Signal() override;
    // Waits without limit.
    void Wait() override;

private:
    explicit CLQEventWaiterSemaphore(KernelHandle semaphore);
    ~CLQEventWaiterSemaphore() override = default;

    KernelHandle m_semaphore;
};
