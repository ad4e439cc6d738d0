#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IEVThreadTask;

// Worker threads serving queued tasks with priorities 0 (highest) to 2. Counted.
class IEVThreadPool : public IQXVObject
{
public:
    virtual int GetUserValue() = 0;
    virtual void SetUserValue(int value) = 0;
    virtual uint32_t GetThreadLimit() = 0;
    virtual bool IsSlotMode() = 0;
    // Queues the task with a reference of its own; a null task is ignored.
    virtual void Post(IEVThreadTask* task, int priority) = 0;
    // Idle or running: running, true. Stopping: false.
    virtual bool Start() = 0;
    // Running becomes stopping; answers the number of live workers.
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
