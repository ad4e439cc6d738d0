#pragma once

#include "common/object/CLQObjectIterator.h"

class CLQBDXmlNode;

// Walks the children of one node, first to last; GetCurrent answers the node
// (CLQBDXmlNode*). Forward only; freed by Destroy. The node's children must stay while it
// walks them.
class CLQBDXmlIterator final : public CLQObjectIterator
{
public:
    // node: borrowed; null iterates nothing.
    explicit CLQBDXmlIterator(CLQBDXmlNode* node);

    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t) override { return m_current == nullptr; }
    void* GetCurrent() override { return m_current; }

private:
    CLQBDXmlNode* m_node;              // borrowed
    CLQBDXmlNode* m_current = nullptr; // borrowed
};
