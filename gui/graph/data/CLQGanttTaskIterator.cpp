/*
 * Goes once round a task's child ring from the first child, with a null current element marking
 * the end.
 */
#include "gui/graph/data/CLQGanttTaskIterator.h"

#include "BD/IBDGanttTask.h"
#include "gui/graph/data/CLQGanttTask.h"

CLQGanttTaskIterator::CLQGanttTaskIterator(CLQGanttTask* task) : m_task(task)
{
    First(0);
}

void CLQGanttTaskIterator::First(uint32_t)
{
    m_first = m_task->GetFirstChild();
    m_current = m_first;
}

void CLQGanttTaskIterator::Next()
{
    if (m_current == nullptr)
        return;
    // The ring closes at the first child.
    CLQGanttTask* next = m_current->GetNextSibling();
    m_current = next != m_first ? next : nullptr;
}

void* CLQGanttTaskIterator::GetCurrent()
{
    // Converted to IBDGanttTask before it becomes void, since callers cast the element back to
    // that type.
    return m_current != nullptr ? static_cast<IBDGanttTask*>(m_current) : nullptr;
}
