#pragma once

#include "QXV/IQXVObject.h"

class IEVThread;

// Work run on a worker thread. Queues hold one reference to each task they keep.
class IEVThreadTask : public IQXVObject
{
public:
    // thread: the worker running the task, borrowed. Setting *again asks to be run again.
    virtual void Run(IEVThread* thread, bool* again) = 0;

    virtual ~IEVThreadTask() = default;
};
