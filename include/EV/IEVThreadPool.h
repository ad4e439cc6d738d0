#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IEVThreadTask;

// Worker threads serving queued tasks with priorities 0 (highest) to 2. Counted; the last
// Release stops the pool and waits until every worker has left (a running task is
// finished first), then releases the tasks still queued, unrun.
class IEVThreadPool : public IQXVObject
{
public:
    virtual int GetUserValue() = 0;
    virtual void SetUserValue(int value) = 0;
    virtual uint32_t GetThreadLimit() = 0;
    virtual bool IsSlotMode() = 0;
    // Queues the task with a reference of its own; a null task is ignored. Pool mode reads
    // the priority as a signed byte (negative: 0, 3 or more: 2); slot mode clamps it to 0-2.
    virtual void Post(IEVThreadTask* task, int priority) = 0;
    // Idle or running: running, true. Stopping: false.
    virtual bool Start() = 0;
    // Running becomes stopping and sleeping workers are woken to leave; answers the number
    // of live workers. The last one to leave makes the pool idle and tells the listener.
    virtual int Stop() = 0;

    virtual ~IEVThreadPool() = default;
};

// Told, outside every lock, when the last worker of a pool has left.
class IEVThreadPoolListener : public IQXVObject
{
public:
    virtual void OnWorkersLeft(IEVThreadPool* pool) = 0;

    virtual ~IEVThreadPoolListener() = default;
};
