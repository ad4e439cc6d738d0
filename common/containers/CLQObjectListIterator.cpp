/*
 * Steps through the singly linked ring from the sentinel's next node until the sentinel returns,
 * reading objects from the nodes and values through the list.
 */
#include "common/containers/CLQObjectListIterator.h"

CLQObjectListIterator::CLQObjectListIterator(CLQObjectList* list, ListOwnership ownership)
    : m_list(list), m_current(list != nullptr ? list->GetSentinel() : nullptr), m_ownership(ownership)
{
}

CLQObjectListIterator::~CLQObjectListIterator()
{
    if (m_ownership == ListOwnership::Owned)
        delete m_list;
}

void CLQObjectListIterator::First(uint32_t)
{
    if (m_list != nullptr && m_list->GetSentinel() != nullptr)
        m_current = m_list->GetSentinel()->m_next;
}

void CLQObjectListIterator::Next()
{
    // At the end the position stays on the sentinel; a new walk needs First.
    if (!IsEnd(0))
        m_current = m_current->m_next;
}

bool CLQObjectListIterator::IsEnd(uint32_t)
{
    // A null m_current covers a null list, so m_list is not dereferenced then.
    return m_current == nullptr || m_current == m_list->GetSentinel();
}

void* CLQObjectListIterator::GetCurrent()
{
    return IsEnd(0) ? nullptr : m_current->m_object;
}

uintptr_t CLQObjectListIterator::GetCurrentValue()
{
    return IsEnd(0) ? 0 : m_list->GetValue(m_current);
}
