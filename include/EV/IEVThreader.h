#pragma once

#include "QXV/IQXVObject.h"

class IEVThreadTask;

// A named queue served by one thread of its own, made on the first Post. Counted.
class IEVThreader : public IQXVObject
{
public:
    // Queues the task with a reference of its own (priority clamped to 0-2); a null task
    // is ignored.
    virtual void Post(IEVThreadTask* task, int priority) = 0;

    virtual ~IEVThreader() = default;
};
