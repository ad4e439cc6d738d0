#pragma once

#include <cstdint>

#include "LEX/ISyntaxTree.h"

class CSyntaxTreeNode;

// The tree of a robot: node access for the reader's rule objects, and the root of the LL
// robot (owned, with everything below it). The robot owns the tree.
class ISyntaxTreeImpl final : public ISyntaxTree
{
public:
    // root: owned from now on; null for the robots whose nodes hang from their stack.
    explicit ISyntaxTreeImpl(CSyntaxTreeNode* root) : m_root(root) {}
    ~ISyntaxTreeImpl() override;

    ISyntaxTreeImpl(const ISyntaxTreeImpl&) = delete;
    ISyntaxTreeImpl& operator=(const ISyntaxTreeImpl&) = delete;

    CSyntaxTreeNode* GetRoot() override { return m_root; }
    CSyntaxTreeNode* GetParent(CSyntaxTreeNode* node) override;
    int32_t IsMarked(CSyntaxTreeNode* node) override;
    int32_t GetColumn(CSyntaxTreeNode* node) override;
    void SetColumn(CSyntaxTreeNode* node, int32_t column) override;
    int32_t GetProductionId(CSyntaxTreeNode* node) override;
    int64_t GetTokenValue(CSyntaxTreeNode* node) override;
    void SetTokenValue(CSyntaxTreeNode* node, int64_t value) override;
    int32_t GetOccurrenceValue(CSyntaxTreeNode* node) override;
    int64_t GetAuxValue(CSyntaxTreeNode* node) override;
    void SetAuxValue(CSyntaxTreeNode* node, int64_t value) override;
    int64_t GetUserValue(CSyntaxTreeNode* node) override;
    void SetUserValue(CSyntaxTreeNode* node, int64_t value) override;
    int32_t GetChildCount(CSyntaxTreeNode* node) override;
    void SetKeep(CSyntaxTreeNode* node) override;
    void SetDiscard(CSyntaxTreeNode* node) override;
    ISyntaxTreeIterator* CreateIterator(CSyntaxTreeNode* node, SyntaxOrder order) override;
    ISyntaxTreeIterator* CreateSiblingIterator(CSyntaxTreeNode* node, SyntaxOrder order) override;

private:
    CSyntaxTreeNode* m_root; // owned, or null
};
