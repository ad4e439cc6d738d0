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

    // The editing operations, after the queries above. Every setter ends by telling the
    // task's owners (NotifyChanged). Texts are copied.
    // A new task with the name appended as the last child; the parent's reference is its
    // only one (none is added for the caller). Null when it cannot be made.
    virtual IBDGanttTask* AddChild(const char* name) = 0;
    // Unlinks a child; release: the parent's reference goes with it. Null or a task that is
    // not a child changes nothing.
    virtual void RemoveChild(IBDGanttTask* child, bool release) = 0;
    virtual void SetName(const char* name) = 0;
    // Adds to the begin time as 64-bit two's complement (it wraps, never traps).
    virtual void AddToBeginTime(int64_t amount) = 0;
    virtual void SetEndTime(int64_t time) = 0;
    // The task's second text; "" for none, valid until it changes.
    virtual const char* GetDescription() = 0;
    virtual void SetDescription(const char* text) = 0;
    // The setters of GetSecondBeginTime and GetSecondEndTime.
    virtual void SetBeginTime2(int64_t time) = 0;
    virtual void SetEndTime2(int64_t time) = 0;
    virtual void SetPercent(int32_t percent) = 0;
    // Borrowed; null for a root.
    virtual IBDGanttTask* GetParent() = 0;
    // Leaves the old parent's children (keeping its reference) and is appended to the new
    // parent's, which takes that reference over; null only detaches.
    virtual void SetParent(IBDGanttTask* parent) = 0;
    // Releases every child.
    virtual void RemoveAllChildren() = 0;

protected:
    ~IBDGanttTask() = default;
};
