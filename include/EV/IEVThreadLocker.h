#pragma once

#include "QXV/IQXVObject.h"

// A lock: a critical section, or a named system mutex shared between processes. The
// thread that holds it may take it again. Counted.
class IEVThreadLocker : public IQXVObject
{
public:
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    virtual ~IEVThreadLocker() = default;
};
