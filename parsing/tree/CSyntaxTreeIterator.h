#pragma once

#include <cstdint>

#include "LEX/ISyntaxTreeIterator.h"

class CSyntaxTreeNode;

// A walk over a node's children in grammar or newest-first order, from a fixed child or
// from the end the order starts at. It ends when it comes back to where it started.
class CSyntaxTreeIterator final : public ISyntaxTreeIterator
{
public:
    // node: whose children are walked; start: the child to start at, or null for the first
    // in the order. Both borrowed.
    CSyntaxTreeIterator(CSyntaxTreeNode* node, CSyntaxTreeNode* start, SyntaxOrder order)
        : m_node(node), m_fixedStart(start), m_order(order)
    {
    }

    CSyntaxTreeNode* First() override;
    CSyntaxTreeNode* Next() override;
    bool IsDone() override { return m_node == nullptr || m_current == nullptr; }
    CSyntaxTreeNode* Current() override { return m_current; }
    void DropValues(ISyntaxTree* tree, int32_t count, SyntaxSkip skip) override;
    int64_t TakeNumber(ISyntaxTree* tree) override;
    void DropValue(ISyntaxTree* tree, SyntaxAdvance advance) override;
    void Release() override { delete this; }

private:
    ~CSyntaxTreeIterator() override = default;

    bool HasValue() const;
    void FreeValue();
    void SkipEmpty();

    CSyntaxTreeNode* m_node;       // borrowed
    CSyntaxTreeNode* m_fixedStart; // borrowed, or null
    SyntaxOrder m_order;
    CSyntaxTreeNode* m_start = nullptr; // where the walk began
    CSyntaxTreeNode* m_current = nullptr;
};
