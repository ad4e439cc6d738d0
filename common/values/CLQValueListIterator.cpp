/*
 * Steps along the list's nodes until it is back at the sentinel; for a null list both pointers are
 * null, so the walk is at its end from the start.
 */
#include "common/values/CLQValueListIterator.h"

#include "common/values/CLQValueList.h"

CLQValueListIterator::CLQValueListIterator(CLQValueList* list)
    : m_sentinel(list != nullptr ? list->GetNodes().GetSentinel() : nullptr), m_current(m_sentinel)
{
    First(0);
}

void CLQValueListIterator::First(uint32_t)
{
    if (m_sentinel != nullptr)
        m_current = m_sentinel->m_next;
}

void CLQValueListIterator::Next()
{
    if (!IsEnd(0))
        m_current = m_current->m_next;
}

bool CLQValueListIterator::IsEnd(uint32_t)
{
    return m_current == m_sentinel;
}

void* CLQValueListIterator::GetCurrent()
{
    return IsEnd(0) ? nullptr : m_current->m_object;
}
