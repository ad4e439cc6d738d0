#pragma once

#include "QXV/IQXVObject.h"

// A counting semaphore: each Signal lets one Wait through. Counted.
class IEVThreadWaiter : public IQXVObject
{
public:
    virtual void Signal() = 0;
    virtual void Wait() = 0;

    virtual ~IEVThreadWaiter() = default;
};
