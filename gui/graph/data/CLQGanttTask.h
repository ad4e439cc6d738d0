#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDGanttTask.h"
#include "common/object/CLQDataObjectImpl.h"

// A task of a Gantt chart. The children of a task form a circular doubly linked ring
// through their sibling links; the parent keeps the last child (whose next sibling is the
// first) and one reference per child. The parent link is not counted. Starts with one
// reference, its creator's.
class CLQGanttTask final : public CLQDataObjectImpl<IBDGanttTask>
{
public:
    // name: copied; null for none.
    explicit CLQGanttTask(const char* name = nullptr);
    ~CLQGanttTask() override;

    // Raises the change count here and on every ancestor.
    void Touch() override;
    const char* GetTypeName() override { return "IBDGanttTask"; }
    IQXVObjectIterator* CreateIterator() override;

    IBDGanttTask* AddChild(const char* name) override;
    void RemoveChild(IBDGanttTask* child, bool release) override;
    const char* GetName() override { return m_name.c_str(); }
    void SetName(const char* name) override;
    int64_t GetBeginTime() override { return m_begin; }
    void AddToBeginTime(int64_t amount) override;
    int64_t GetEndTime() override { return m_end; }
    void SetEndTime(int64_t time) override;
    const char* GetDescription() override { return m_description.c_str(); }
    void SetDescription(const char* text) override;
    int64_t GetBeginTime2() override { return m_begin2; }
    void SetBeginTime2(int64_t time) override;
    int64_t GetEndTime2() override { return m_end2; }
    void SetEndTime2(int64_t time) override;
    int32_t GetPercent() override { return m_percent; }
    void SetPercent(int32_t percent) override;
    IBDGanttTask* GetParent() override { return m_parent; }
    void SetParent(IBDGanttTask* parent) override;
    bool HasChildren() override { return m_lastChild != nullptr; }
    void RemoveAllChildren() override;

    // The ring's ends, for the iterator; null without children.
    CLQGanttTask* GetFirstChild() const { return m_lastChild != nullptr ? m_lastChild->m_next : nullptr; }
    CLQGanttTask* GetLastChild() const { return m_lastChild; }
    CLQGanttTask* GetNextSibling() const { return m_next; }

private:
    // Links the task in as the last child; the parent takes the caller's reference.
    void AppendChild(CLQGanttTask* child);
    // Unlinks a child of this task, keeping its reference.
    void UnlinkChild(CLQGanttTask* child);
    bool IsSelfOrAncestorOf(const CLQGanttTask* task) const;
    void ReleaseChildren();

    CLQGanttTask* m_parent = nullptr;    // not counted
    CLQGanttTask* m_previous = nullptr;  // sibling ring; null while not a child
    CLQGanttTask* m_next = nullptr;      // sibling ring; null while not a child
    CLQGanttTask* m_lastChild = nullptr; // counted with every child of the ring
    std::string m_name;
    std::string m_description;
    int64_t m_begin = 0;
    int64_t m_end = 0;
    int64_t m_begin2 = 0;
    int64_t m_end2 = 0;
    int32_t m_percent = 0;
};
