#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CLDDataObjectClickHandler;
class IBDGanttTask;

// The "gantt" control: a tree of tasks under the control's root task, drawn by the Gantt
// painter. Where an operation says "null: root", a null task or parent means the root;
// elsewhere a null task makes getters answer 0, "" or false and setters do nothing. Tasks
// are borrowed; texts answered live until the task's text changes. The order of the
// operations is part of the contract between separately built libraries.
class IQuiGantt : public IQuiControlX
{
public:
    // The data view's painter when it is of the view's painter kind, else null; borrowed.
    virtual IGPPainter* GetGanttPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // Kept without a reference.
    virtual CLDDataObjectClickHandler* GetClickHandler() = 0;
    virtual void SetClickHandler(CLDDataObjectClickHandler* handler) = 0;
    // A new child of the parent (null: root) with the name; borrowed from its parent.
    virtual IBDGanttTask* AddTask(const char* name, IBDGanttTask* parent) = 0;
    // The parent (null: root) unlinks and releases the child.
    virtual void RemoveTask(IBDGanttTask* task, IBDGanttTask* parent) = 0;
    virtual const char* GetTaskName(IBDGanttTask* task) = 0;
    virtual void SetTaskName(IBDGanttTask* task, const char* name) = 0;
    virtual int64_t GetBeginTime(IBDGanttTask* task) = 0;
    // A 64-bit addition that wraps.
    virtual void AddToBeginTime(IBDGanttTask* task, int64_t amount) = 0;
    virtual int64_t GetEndTime(IBDGanttTask* task) = 0;
    virtual void SetEndTime(IBDGanttTask* task, int64_t time) = 0;
    // The task's second text.
    virtual const char* GetTaskNote(IBDGanttTask* task) = 0;
    virtual void SetTaskNote(IBDGanttTask* task, const char* text) = 0;
    virtual int64_t GetSecondBeginTime(IBDGanttTask* task) = 0;
    virtual void SetSecondBeginTime(IBDGanttTask* task, int64_t time) = 0;
    virtual int64_t GetSecondEndTime(IBDGanttTask* task) = 0;
    virtual void SetSecondEndTime(IBDGanttTask* task, int64_t time) = 0;
    // The task's 32-bit number.
    virtual int32_t GetTaskNumber(IBDGanttTask* task) = 0;
    virtual void SetTaskNumber(IBDGanttTask* task, int32_t number) = 0;
    // The attribute "expanded" of the task's attribute bag.
    virtual bool IsExpanded(IBDGanttTask* task) = 0;
    virtual void SetExpanded(IBDGanttTask* task, bool expanded) = 0;
    virtual IBDGanttTask* GetParentTask(IBDGanttTask* task) = 0;
    // Moves the task to the end of the parent's children; a null parent, the task itself
    // or one of its descendants changes nothing.
    virtual void SetParentTask(IBDGanttTask* task, IBDGanttTask* parent) = 0;
    // Releases every child of the task (null: root).
    virtual void RemoveAllTasks(IBDGanttTask* task) = 0;

protected:
    ~IQuiGantt() = default;
};
