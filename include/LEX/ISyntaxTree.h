#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// The syntax tree a parsing robot builds; it belongs to the robot. Nodes are borrowed: a
// node stays valid while its robot holds it, which ends when its parent is reduced without
// the keep flag, when the parse ends or when the robot goes. For a null node GetRoot and
// GetParent answer null, IsMarked, GetColumn, GetUserValue and GetChildCount 0, the other
// getters -1; setters ignore it. One thread at a time.
class ISyntaxTree
{
public:
    // The LL robot's root (over the start symbol); null for the LR and loose robots.
    virtual CSyntaxTreeNode* GetRoot() = 0;
    virtual CSyntaxTreeNode* GetParent(CSyntaxTreeNode* node) = 0;
    // The node's flag byte shifted right by one (bit 0 is the discard flag).
    virtual int32_t IsMarked(CSyntaxTreeNode* node) = 0;
    // The column of a token node made by the LR and loose robots; 0 otherwise.
    virtual int32_t GetColumn(CSyntaxTreeNode* node) = 0;
    virtual void SetColumn(CSyntaxTreeNode* node, int32_t column) = 0;
    // -1 when none or already reported.
    virtual int32_t GetProductionId(CSyntaxTreeNode* node) = 0;
    // The value a token node was fed with; -1 for reduction nodes until set.
    virtual int64_t GetTokenValue(CSyntaxTreeNode* node) = 0;
    virtual void SetTokenValue(CSyntaxTreeNode* node, int64_t value) = 0;
    // The value of the right-side entry the node stands for; -1 when none.
    virtual int32_t GetOccurrenceValue(CSyntaxTreeNode* node) = 0;
    // A second 64-bit value for the reader; -1 at first.
    virtual int64_t GetAuxValue(CSyntaxTreeNode* node) = 0;
    virtual void SetAuxValue(CSyntaxTreeNode* node, int64_t value) = 0;
    // A third 64-bit value for the reader; 0 at first.
    virtual int64_t GetUserValue(CSyntaxTreeNode* node) = 0;
    virtual void SetUserValue(CSyntaxTreeNode* node, int64_t value) = 0;
    virtual int32_t GetChildCount(CSyntaxTreeNode* node) = 0;
    // The node's children survive its reduction.
    virtual void SetKeep(CSyntaxTreeNode* node) = 0;
    // The loose robot frees the node instead of pushing it.
    virtual void SetDiscard(CSyntaxTreeNode* node) = 0;
    // A new iterator over the node's children, owned by the caller (Release); null for a
    // null node or when memory runs out.
    virtual ISyntaxTreeIterator* CreateIterator(CSyntaxTreeNode* node, SyntaxOrder order) = 0;
    // A new iterator over the children of the node's parent that starts at the node; null
    // for a node without parent or when memory runs out.
    virtual ISyntaxTreeIterator* CreateSiblingIterator(CSyntaxTreeNode* node, SyntaxOrder order) = 0;

protected:
    virtual ~ISyntaxTree() = default;
};
