/*
 * Walks the ring from sentinel to sentinel: First steps off it in the current direction and Next
 * follows the links until it comes round again.
 */
#include "common/containers/CLQObjectList2Iterator.h"

CLQObjectList2Iterator::CLQObjectList2Iterator(CLQObjectList2* list, ListOwnership ownership,
                                               ListDirection direction)
    : m_list(list), m_current(list != nullptr ? list->GetSentinel() : nullptr), m_ownership(ownership),
      m_direction(direction)
{
}

CLQObjectList2Iterator::~CLQObjectList2Iterator()
{
    if (m_ownership == ListOwnership::Owned)
        delete m_list;
}

void CLQObjectList2Iterator::First(uint32_t)
{
    CLQObjectList2::Node* sentinel = m_list != nullptr ? m_list->GetSentinel() : nullptr;
    if (sentinel != nullptr)
        m_current = IsForward() ? sentinel->m_next : sentinel->m_previous;
}

void CLQObjectList2Iterator::Next()
{
    // Without this check a finished walk would wrap round to the other end.
    if (!IsEnd(0))
        m_current = IsForward() ? m_current->m_next : m_current->m_previous;
}

bool CLQObjectList2Iterator::IsEnd(uint32_t)
{
    // A non-null m_current implies a non-null m_list, because positions come only from the list.
    return m_current == nullptr || m_current == m_list->GetSentinel();
}

void* CLQObjectList2Iterator::GetCurrent()
{
    return IsEnd(0) ? nullptr : m_current->m_object;
}

void CLQObjectList2Iterator::SetForward(bool forward)
{
    // The position stays, so the following Next turns back from the current node.
    m_direction = forward ? ListDirection::Forward : ListDirection::Backward;
}
