#pragma once

#include "common/object/CLQObjectIterator.h"

class IBDWorkflow;
struct BDWorkflowNode;

// Walks the nodes of a workflow, oldest first, forward only. Not counted: freed by
// Destroy. The workflow is borrowed and must outlive the iterator, and its node ring must
// not change while it walks. The elements are BDWorkflowNode pointers, borrowed.
class CLQWorkflowNodeIterator final : public CLQObjectIterator
{
public:
    // Positioned on the first node.
    explicit CLQWorkflowNodeIterator(IBDWorkflow* workflow);

    void First(uint32_t) override;
    void Next() override;
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    ~CLQWorkflowNodeIterator() override = default;

    IBDWorkflow* m_workflow;             // borrowed
    BDWorkflowNode* m_current = nullptr; // null at the end
};
