/*
 * Collects a node's children by walking the sibling chain once, and passes a node's value and kind
 * on so that a single node holds them at a time.
 */
#include "parsing/interpret/SyntaxChildren.h"

#include "parsing/tree/CSyntaxTreeNode.h"

SyntaxChildren::SyntaxChildren(CSyntaxTreeNode* node)
{
    CSyntaxTreeNode* const first = node != nullptr ? node->GetOldestChild() : nullptr;
    CSyntaxTreeNode* child = first;
    // The chain may end in null or lead back to the first child; both stop the walk. Children past
    // kKept are only counted.
    while (child != nullptr) {
        if (m_count < kKept)
            m_children[m_count] = child;
        ++m_count;
        child = child->m_previous;
        if (child == first)
            break;
    }
}

int64_t TakeNodeValue(CSyntaxTreeNode* node)
{
    if (node == nullptr)
        return 0;
    const int64_t value = node->m_tokenValue;
    node->m_tokenValue = 0;
    node->m_auxValue = static_cast<int64_t>(SyntaxValueKind::Text);
    return value == -1 ? 0 : value;
}

SyntaxValueKind GetNodeValueKind(const CSyntaxTreeNode* node)
{
    return node != nullptr ? static_cast<SyntaxValueKind>(node->m_auxValue) : SyntaxValueKind::Text;
}

void SetNodeValue(CSyntaxTreeNode* node, int64_t value, SyntaxValueKind kind)
{
    if (node == nullptr)
        return;
    node->m_tokenValue = value;
    node->m_auxValue = static_cast<int64_t>(kind);
}

void MoveNodeValue(CSyntaxTreeNode* child, CSyntaxTreeNode* node)
{
    // The kind is read first because TakeNodeValue resets it to Text.
    const SyntaxValueKind kind = GetNodeValueKind(child);
    SetNodeValue(node, TakeNodeValue(child), kind);
}
