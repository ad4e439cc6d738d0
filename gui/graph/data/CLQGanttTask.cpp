/*
 * Keeps tasks in a tree where a parent reaches its children through a ring and owns one reference
 * to each. Setters store their value and then call Touch, which carries the change up to the root.
 * AddChild and SetParent link through AppendChild; RemoveChild, SetParent and ReleaseChildren
 * unlink through UnlinkChild, which leaves the reference to its caller. Parent link, ring links
 * and m_lastChild change only in those two helpers, so they stay consistent.
 */
#include "gui/graph/data/CLQGanttTask.h"

#include <new>

#include "gui/graph/data/CLQGanttTaskIterator.h"

CLQGanttTask::CLQGanttTask(const char* name) : CLQDataObjectImpl(1), m_name(name != nullptr ? name : "") {}

CLQGanttTask::~CLQGanttTask()
{
    // A child that others still hold outlives this task as the root of its own tree.
    ReleaseChildren();
}

void CLQGanttTask::Touch()
{
    // A change anywhere reaches the root; walked, not recursed, so deep trees are safe.
    for (CLQGanttTask* task = this; task != nullptr; task = task->m_parent)
        task->CLQDataBase::Touch();
}

IQXVObjectIterator* CLQGanttTask::CreateIterator()
{
    return new (std::nothrow) CLQGanttTaskIterator(this);
}

IBDGanttTask* CLQGanttTask::AddChild(const char* name)
{
    // The new task's first reference becomes the parent's, so the pointer returned is borrowed.
    auto* child = new (std::nothrow) CLQGanttTask(name);
    if (child == nullptr)
        return nullptr;
    AppendChild(child);
    Touch();
    return child;
}

void CLQGanttTask::RemoveChild(IBDGanttTask* child, bool release)
{
    // Only a child of this task: unlinking another parent's child would relink that ring.
    if (child == nullptr || m_lastChild == nullptr || child->GetParent() != this)
        return;
    // The cast relies on the parent check above: AppendChild, which sets the parent link, takes
    // only CLQGanttTask.
    auto* task = static_cast<CLQGanttTask*>(child);
    UnlinkChild(task);
    // Without release, the parent's reference passes to the caller, who can give it to another
    // parent through SetParent.
    if (release)
        task->Release();
    Touch();
}

void CLQGanttTask::SetName(const char* name)
{
    m_name = name != nullptr ? name : "";
    Touch();
}

void CLQGanttTask::AddToBeginTime(int64_t amount)
{
    // Added as unsigned so that an overflow wraps instead of being undefined; a begin of 100 and
    // an amount of -30 still give 70.
    m_begin = static_cast<int64_t>(static_cast<uint64_t>(m_begin) + static_cast<uint64_t>(amount));
    Touch();
}

void CLQGanttTask::SetEndTime(int64_t time)
{
    m_end = time;
    Touch();
}

void CLQGanttTask::SetDescription(const char* text)
{
    m_description = text != nullptr ? text : "";
    Touch();
}

void CLQGanttTask::SetBeginTime2(int64_t time)
{
    m_begin2 = time;
    Touch();
}

void CLQGanttTask::SetEndTime2(int64_t time)
{
    m_end2 = time;
    Touch();
}

void CLQGanttTask::SetPercent(int32_t percent)
{
    m_percent = percent;
    Touch();
}

void CLQGanttTask::SetParent(IBDGanttTask* parent)
{
    // A parent of another implementation cannot hold this task in its ring.
    auto* newParent = dynamic_cast<CLQGanttTask*>(parent);
    if (parent != nullptr && newParent == nullptr)
        return;
    // Under itself or a descendant the task would close a ring that Touch climbs for ever.
    if (newParent != nullptr && IsSelfOrAncestorOf(newParent))
        return;
    // The reference moves with the task: from the old parent to the new one, or to the caller when
    // the new parent is null. Naming the current parent again moves the task to the end of its
    // ring.
    if (m_parent != nullptr) {
        // Kept because UnlinkChild clears m_parent, and the old parent must still be touched.
        CLQGanttTask* oldParent = m_parent;
        oldParent->UnlinkChild(this);
        oldParent->Touch();
    }
    if (newParent != nullptr) {
        newParent->AppendChild(this);
        newParent->Touch();
    }
}

void CLQGanttTask::RemoveAllChildren()
{
    ReleaseChildren();
    Touch();
}

void CLQGanttTask::AppendChild(CLQGanttTask* child)
{
    child->m_parent = this;
    if (m_lastChild == nullptr) {
        child->m_previous = child;
        child->m_next = child;
    } else {
        // Appending C to the ring A, B puts it between B and A; C then becomes the last child and
        // its next sibling is A.
        CLQGanttTask* first = m_lastChild->m_next;
        child->m_previous = m_lastChild;
        child->m_next = first;
        m_lastChild->m_next = child;
        first->m_previous = child;
    }
    m_lastChild = child;
}

void CLQGanttTask::UnlinkChild(CLQGanttTask* child)
{
    // A child that is its own next sibling is the only one, so the ring becomes empty.
    if (child->m_next == child) {
        m_lastChild = nullptr;
    } else {
        child->m_previous->m_next = child->m_next;
        child->m_next->m_previous = child->m_previous;
        // Removing C from A, B, C makes B the last child, and B's next sibling is already A.
        if (m_lastChild == child)
            m_lastChild = child->m_previous;
    }
    child->m_parent = nullptr;
    child->m_previous = nullptr;
    child->m_next = nullptr;
}

bool CLQGanttTask::IsSelfOrAncestorOf(const CLQGanttTask* task) const
{
    for (; task != nullptr; task = task->m_parent) {
        if (task == this)
            return true;
    }
    return false;
}

void CLQGanttTask::ReleaseChildren()
{
    while (m_lastChild != nullptr) {
        // Unlinked before the release, so a child that survives keeps no pointer to this parent.
        // Unlinking the only child clears m_lastChild and ends the loop.
        CLQGanttTask* child = m_lastChild->m_next;
        UnlinkChild(child);
        child->Release();
    }
}
