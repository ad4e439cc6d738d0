#pragma once

#include "QUI/IQuiGantt.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/composites/CLDDataObject.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "gantt" control: a clickable "gantt" data view over the control's root task, drawn by
// a Gantt painter of its own.
class CQuiGantt final : public CQuiControlX
{
public:
    // The creator "CreateGantt"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // root: referenced, shared with the view; null without a task maker.
    CQuiGantt(CLDDataObjectMouser* widget, IQXVObject* root);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlXInner<IQuiGantt>
    {
    public:
        explicit Impl(CQuiGantt* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPPainter* GetGanttPainter() override;
        IGPPainterManager* GetPainterManager() override;
        CLDDataObjectClickHandler* GetClickHandler() override;
        void SetClickHandler(CLDDataObjectClickHandler* handler) override;
        IBDGanttTask* AddTask(const char* name, IBDGanttTask* parent) override;
        void RemoveTask(IBDGanttTask* task, IBDGanttTask* parent) override;
        const char* GetTaskName(IBDGanttTask* task) override;
        void SetTaskName(IBDGanttTask* task, const char* name) override;
        int64_t GetBeginTime(IBDGanttTask* task) override;
        void AddToBeginTime(IBDGanttTask* task, int64_t amount) override;
        int64_t GetEndTime(IBDGanttTask* task) override;
        void SetEndTime(IBDGanttTask* task, int64_t time) override;
        const char* GetTaskNote(IBDGanttTask* task) override;
        void SetTaskNote(IBDGanttTask* task, const char* text) override;
        int64_t GetSecondBeginTime(IBDGanttTask* task) override;
        void SetSecondBeginTime(IBDGanttTask* task, int64_t time) override;
        int64_t GetSecondEndTime(IBDGanttTask* task) override;
        void SetSecondEndTime(IBDGanttTask* task, int64_t time) override;
        int32_t GetTaskNumber(IBDGanttTask* task) override;
        void SetTaskNumber(IBDGanttTask* task, int32_t number) override;
        bool IsExpanded(IBDGanttTask* task) override;
        void SetExpanded(IBDGanttTask* task, bool expanded) override;
        IBDGanttTask* GetParentTask(IBDGanttTask* task) override;
        void SetParentTask(IBDGanttTask* task, IBDGanttTask* parent) override;
        void RemoveAllTasks(IBDGanttTask* task) override;

    private:
        CQuiGantt* m_owner;
    };

    ~CQuiGantt() override = default;

    CLDDataObject* View();
    // The task, or the root for null.
    IBDGanttTask* OrRoot(IBDGanttTask* task) const { return task != nullptr ? task : m_root; }

    RefPtr<IQXVObject> m_rootObject;
    IBDGanttTask* m_root = nullptr; // m_rootObject seen as a task
    Impl m_inner{this};
};
