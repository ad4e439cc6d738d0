#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

// A system thread that runs one task. Counted; the task is held for the thread's life.
class IEVThread : public IQXVObjectRef
{
public:
    // Starts the system thread; true when it was started.
    virtual bool Start() = 0;
    virtual void CloseThreadHandle() = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual bool IsPaused() = 0;
    // Stamps a sign of life and answers it (seconds since 1970).
    virtual int64_t Beat() = 0;
    // True when 420 seconds or more passed since the last sign of life.
    virtual bool IsOverdue() = 0;
    virtual int GetUserValue() = 0;
    virtual void SetUserValue(int value) = 0;

    virtual ~IEVThread() = default;
};
