#pragma once

#include "EV/IEVThreadTask.h"
#include "common/CLQSharedObjectImpl.h"

// The counted base of tasks. A task is posted on one thread and released by the worker
// that ran it, so its count is atomic. The creator holds the first reference.
class IEVThreadTaskImpl : public CLQSharedObjectImpl<IEVThreadTask>
{
protected:
    explicit IEVThreadTaskImpl(int initialCount = 1) : CLQSharedObjectImpl(initialCount) {}
    ~IEVThreadTaskImpl() override = default;
};
