#pragma once

#include "common/object/CLQObjectIterator.h"
#include "common/object/RefPtr.h"

class CLQGanttTask;

// Walks the children of a task from the first to the last; holds a reference to the task.
// Not counted: freed by Destroy. The elements are IBDGanttTask pointers, borrowed.
class CLQGanttTaskIterator final : public CLQObjectIterator
{
public:
    explicit CLQGanttTaskIterator(CLQGanttTask* task);

    void First(uint32_t) override;
    void Next() override;
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override;

private:
    ~CLQGanttTaskIterator() override = default;

    RefPtr<CLQGanttTask> m_task;
    CLQGanttTask* m_current = nullptr; // null at the end
    CLQGanttTask* m_first = nullptr;
};
