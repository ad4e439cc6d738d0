#pragma once

#include <cstdint>

#include "common/object/CLQObjectIterator.h"

struct BDWorkflowNode;
struct BDWorkflowTrans;

// Walks the transitions entering or leaving one node, oldest first, forward only. Not
// counted: freed by Destroy. The node (null: at its end at once) is borrowed and must
// outlive the iterator, and its ring must not change while it walks. The elements are
// BDWorkflowTrans pointers, borrowed.
class CLQWorkflowTransIterator final : public CLQObjectIterator
{
public:
    enum class Direction : uint8_t
    {
        Entering,
        Leaving,
    };

    // Positioned on the first transition.
    CLQWorkflowTransIterator(BDWorkflowNode* node, Direction direction);

    void First(uint32_t) override;
    void Next() override;
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    ~CLQWorkflowTransIterator() override = default;

    BDWorkflowTrans* Newest() const;
    BDWorkflowTrans* After(BDWorkflowTrans* trans) const;

    BDWorkflowNode* m_node; // borrowed; may be null
    Direction m_direction;
    BDWorkflowTrans* m_current = nullptr; // null at the end
};
