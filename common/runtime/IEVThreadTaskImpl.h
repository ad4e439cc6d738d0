#pragma once

#include "EV/IEVThreadTask.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"

// The counted base of tasks. A task is posted on one thread and released by the worker
// that ran it, so its count is atomic. The creator holds the first reference.
class IEVThreadTaskImpl : public CLQSharedCount<CLQObjectImpl<IEVThreadTask>>
{
protected:
    explicit IEVThreadTaskImpl(int initialCount = 1) : CLQSharedCount(initialCount) {}
    ~IEVThreadTaskImpl() override = default;
};
