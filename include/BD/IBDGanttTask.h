#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

// One task of a Gantt chart's tree: a name, a description, two spans, a percentage and
// child tasks. Times are 64-bit seconds since 1970-01-01 00:00 UTC (DateTimeToTime); a
// second time that is 0 or negative is not set. Counted; each parent holds one reference
// per child. Every setter ends with Touch, which moves the change count of the task and of
// every ancestor on. Texts are UTF-8: arguments are copied, answers point into the task and
// stay valid until the text changes ("" for none). User-interface thread only.
//
// What the Gantt painter reads: the name, both spans, the percentage, the children
// (CreateIterator, whose elements are IBDGanttTask pointers; null without children), the
// change count (its cache key) and the attribute bag (its working values); it calls Touch
// after changing "expanded".
class IBDGanttTask : public IBDDataObject
{
public:
    // A new task with the name appended as the last child; the parent's reference is its
    // only one (none is added for the caller). Null when it cannot be made.
    virtual IBDGanttTask* AddChild(const char* name) = 0;
    // Unlinks a child of this task; release: the parent's reference goes with it. Null, a
    // task without children, or a task whose parent is another task changes nothing.
    virtual void RemoveChild(IBDGanttTask* child, bool release) = 0;
    virtual const char* GetName() = 0;
    virtual void SetName(const char* name) = 0;
    virtual int64_t GetBeginTime() = 0;
    // Adds to the begin time as 64-bit two's complement (it wraps, never traps); the only
    // way to change it.
    virtual void AddToBeginTime(int64_t amount) = 0;
    virtual int64_t GetEndTime() = 0;
    virtual void SetEndTime(int64_t time) = 0;
    virtual const char* GetDescription() = 0;
    virtual void SetDescription(const char* text) = 0;
    // The span the first one is compared with (a plan or a baseline).
    virtual int64_t GetBeginTime2() = 0;
    virtual void SetBeginTime2(int64_t time) = 0;
    virtual int64_t GetEndTime2() = 0;
    virtual void SetEndTime2(int64_t time) = 0;
    // Percent done; may exceed 100.
    virtual int32_t GetPercent() = 0;
    virtual void SetPercent(int32_t percent) = 0;
    // Borrowed; null for a root.
    virtual IBDGanttTask* GetParent() = 0;
    // Leaves the old parent's children (keeping its reference) and is appended to the new
    // parent's, which takes that reference over; null only detaches. The task itself or one
    // of its descendants as the new parent changes nothing (it would close a ring).
    virtual void SetParent(IBDGanttTask* parent) = 0;
    virtual bool HasChildren() = 0;
    // Releases every child.
    virtual void RemoveAllChildren() = 0;

protected:
    ~IBDGanttTask() = default;
};
