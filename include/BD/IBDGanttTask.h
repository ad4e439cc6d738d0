#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

class IQXVObjectIterator;

// One task of a Gantt chart's tree, as the Gantt painter reads it. Times are 64-bit seconds
// since 1970-01-01 00:00 UTC; a second time that is 0 or negative is not set. Answers are
// borrowed unless said; user-interface thread only.
class IBDGanttTask
{
public:
    // "" for none; valid until the name changes.
    virtual const char* GetName() = 0;
    // The task's span.
    virtual int64_t GetBeginTime() = 0;
    virtual int64_t GetEndTime() = 0;
    // The span it is compared with (a plan or a baseline).
    virtual int64_t GetSecondBeginTime() = 0;
    virtual int64_t GetSecondEndTime() = 0;
    // Percent done; may exceed 100.
    virtual int32_t GetPercent() = 0;
    virtual bool HasChildren() = 0;
    // An iterator over the children, whose elements (GetCurrent) are IBDGanttTask
    // pointers; owned by the caller (Destroy). Null without children.
    virtual IQXVObjectIterator* NewChildIterator() = 0;
    // The bag where drawing code keeps its per-task state; null when the task has none.
    virtual IBDPropBag* GetAttributes() = 0;
    // Changes whenever the task or its subtree changes.
    virtual uint32_t GetVersion() = 0;
    // Tells the task's owners that it changed (its version moves on); the task may be
    // redrawn and its subtree changed before this returns.
    virtual void NotifyChanged() = 0;

protected:
    ~IBDGanttTask() = default;
};
