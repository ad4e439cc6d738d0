#include "data/workflow/CLQWorkflowNodeIterator.h"

#include "data/workflow/CLQWorkflow.h"

CLQWorkflowNodeIterator::CLQWorkflowNodeIterator(IBDWorkflow* workflow) : m_workflow(workflow)
{
    First(0);
}

void CLQWorkflowNodeIterator::First(uint32_t)
{
    m_current = m_workflow->GetFirstNode();
}

// The ring closes at the oldest node; see note [workflow rings] in CLQWorkflow.cpp.
void CLQWorkflowNodeIterator::Next()
{
    if (m_current == nullptr)
        return;
    m_current = m_current->ring.next != m_workflow->GetFirstNode() ? m_current->ring.next : nullptr;
}
