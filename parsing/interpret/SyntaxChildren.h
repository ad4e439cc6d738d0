#pragma once

#include <cstdint>

class CSyntaxTreeNode;

// The first children of a reduction node in grammar order (the right side from left to
// right), for the rule objects of the readers; the count covers every child.
class SyntaxChildren
{
public:
    static constexpr int32_t kKept = 4;

    explicit SyntaxChildren(CSyntaxTreeNode* node);

    int32_t GetCount() const { return m_count; }
    // The child at the index, null past the kept ones.
    CSyntaxTreeNode* Get(int32_t index) const
    {
        return index >= 0 && index < kKept ? m_children[index] : nullptr;
    }

private:
    CSyntaxTreeNode* m_children[kKept] = {};
    int32_t m_count = 0;
};

// What a node's value is when it is not a text: kept in the node's aux value, so that a
// node freed with its value still in it releases the right kind of object.
enum class SyntaxValueKind : int64_t
{
    Text = -1,    // the aux value's initial state
    Bag = 1,      // a CLQBDPropBag holding one reference for the node
    List = 2,     // a CLQStringArray holding one reference for the node
    Symbol = 3,   // an index of a symbol that its grammar owns, plus one
    Node = 4,     // a counted object (a code-program node) holding one reference for the node
    NodeList = 5, // a CLQObjectList of code-program nodes that the node owns
};

// The node's value, which becomes 0 (as does the kind); 0 for none.
int64_t TakeNodeValue(CSyntaxTreeNode* node);
SyntaxValueKind GetNodeValueKind(const CSyntaxTreeNode* node);
// Stores the value and its kind.
void SetNodeValue(CSyntaxTreeNode* node, int64_t value, SyntaxValueKind kind);
// Moves the child's value and kind to the node.
void MoveNodeValue(CSyntaxTreeNode* child, CSyntaxTreeNode* node);
