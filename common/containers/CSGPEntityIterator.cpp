/*
 * Follows one link at a time round a ring of entities, with the terminator as both starting point
 * and end mark. A Next made at the end wraps round to the first child in the walk's direction.
 */
#include "common/containers/CSGPEntityIterator.h"

#include "common/containers/CSGPEntity.h"

CSGPEntityIterator::CSGPEntityIterator(CSGPEntity* terminator, ListDirection direction)
    : m_terminator(terminator), m_current(terminator), m_direction(direction)
{
}

CSGPEntity* CSGPEntityIterator::Step(CSGPEntity* from, bool forward) const
{
    return forward ? from->GetNext() : from->GetPrevious();
}

void CSGPEntityIterator::First(uint32_t)
{
    m_current = Step(m_terminator, m_direction == ListDirection::Forward);
}

void CSGPEntityIterator::Next()
{
    // Reads a link of the current entity, so step on before deleting it.
    m_current = Step(m_current, m_direction == ListDirection::Forward);
}

bool CSGPEntityIterator::IsEnd(uint32_t)
{
    return m_current == m_terminator;
}

void* CSGPEntityIterator::GetCurrent()
{
    return m_current;
}

void CSGPEntityIterator::Prev()
{
    m_current = Step(m_current, m_direction == ListDirection::Backward);
}
