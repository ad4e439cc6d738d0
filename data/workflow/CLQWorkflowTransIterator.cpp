/*
 * Walks one node's entering or leaving transitions around a circular list, starting just past the
 * newest entry and ending once that entry has been visited.
 */
#include "data/workflow/CLQWorkflowTransIterator.h"

#include "data/workflow/CLQWorkflow.h"

CLQWorkflowTransIterator::CLQWorkflowTransIterator(BDWorkflowNode* node, Direction direction)
    : m_node(node), m_direction(direction)
{
    First(0);
}

void CLQWorkflowTransIterator::First(uint32_t)
{
    // The oldest entry follows the newest; see note [workflow rings] in CLQWorkflow.cpp.
    BDWorkflowTrans* newest = Newest();
    m_current = newest != nullptr ? After(newest) : nullptr;
}

void CLQWorkflowTransIterator::Next()
{
    if (m_current == nullptr)
        return;
    // Tested before stepping, since the newest links back to the oldest: with A, B, C the walk
    // ends at C instead of returning to A.
    m_current = m_current != Newest() ? After(m_current) : nullptr;
}

BDWorkflowTrans* CLQWorkflowTransIterator::Newest() const
{
    if (m_node == nullptr)
        return nullptr;
    return m_direction == Direction::Entering ? m_node->newestIn : m_node->newestOut;
}

BDWorkflowTrans* CLQWorkflowTransIterator::After(BDWorkflowTrans* trans) const
{
    // The link must belong to the ring Newest picked, as a transition carries one for each
    // direction.
    return m_direction == Direction::Entering ? trans->inRing.next : trans->outRing.next;
}
