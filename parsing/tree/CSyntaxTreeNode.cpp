#include "parsing/tree/CSyntaxTreeNode.h"

void CSyntaxTreeNode::AttachChild(CSyntaxTreeNode* child)
{
    child->m_parent = this;
    if (m_firstChild == nullptr) {
        child->m_next = child;
        child->m_previous = child;
    } else {
        CSyntaxTreeNode* oldest = m_firstChild->m_previous;
        child->m_next = m_firstChild;
        child->m_previous = oldest;
        oldest->m_next = child;
        m_firstChild->m_previous = child;
    }
    m_firstChild = child;
}

void CSyntaxTreeNode::Detach()
{
    if (m_parent == nullptr)
        return;
    if (m_next == this) {
        m_parent->m_firstChild = nullptr;
    } else {
        m_previous->m_next = m_next;
        m_next->m_previous = m_previous;
        if (m_parent->m_firstChild == this)
            m_parent->m_firstChild = m_next;
    }
    m_parent = nullptr;
    m_next = nullptr;
    m_previous = nullptr;
}

int32_t CSyntaxTreeNode::CountChildren() const
{
    if (m_firstChild == nullptr)
        return 0;
    int32_t count = 0;
    const CSyntaxTreeNode* child = m_firstChild;
    do {
        ++count;
        child = child->m_next;
    } while (child != m_firstChild);
    return count;
}

void FreeTreeChildren(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context)
{
    if (node == nullptr)
        return;
    // Walks down to a leaf, frees it and climbs back to its parent: the parent links are the
    // only stack, so the deepest tree costs no call depth.
    CSyntaxTreeNode* current = node;
    while (true) {
        if (current->m_firstChild != nullptr) {
            current = current->m_firstChild;
            continue;
        }
        if (current == node)
            return;
        CSyntaxTreeNode* parent = current->m_parent;
        if (callback != nullptr)
            callback(current, context);
        current->Detach();
        delete current;
        current = parent;
    }
}

void FreeTree(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context)
{
    if (node == nullptr)
        return;
    node->Detach();
    FreeTreeChildren(node, callback, context);
    if (callback != nullptr)
        callback(node, context);
    delete node;
}
