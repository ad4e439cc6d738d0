/*
 * Counts a node's children and frees whole trees, handing each node to the heap or to a store that
 * chains spare nodes through m_next. FreeTree leaves the descendants to FreeTreeChildren and then
 * frees the node itself.
 */
#include "parsing/tree/CSyntaxTreeNode.h"

int32_t CSyntaxTreeNode::CountChildren() const
{
    if (m_firstChild == nullptr)
        return 0;
    int32_t count = 0;
    const CSyntaxTreeNode* child = m_firstChild;
    // The ring has no null end; a lone child links to itself and counts 1.
    do {
        ++count;
        child = child->m_next;
    } while (child != m_firstChild);
    return count;
}

CSyntaxNodeStore::~CSyntaxNodeStore()
{
    while (m_first != nullptr) {
        CSyntaxTreeNode* next = m_first->m_next;
        delete m_first;
        m_first = next;
    }
}

namespace {

void Dispose(CSyntaxTreeNode* node, CSyntaxNodeStore* store)
{
    if (store != nullptr)
        store->Keep(node);
    else
        delete node;
}

} // namespace

void FreeTreeChildren(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context,
                      CSyntaxNodeStore* store)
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
        // Read now, because Detach clears the link.
        CSyntaxTreeNode* parent = current->m_parent;
        if (callback != nullptr)
            callback(current, context);
        // Moves the parent's first child on to the next sibling, or to null after the last, so the
        // loop ends.
        current->Detach();
        Dispose(current, store);
        current = parent;
    }
}

void FreeTree(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context, CSyntaxNodeStore* store)
{
    if (node == nullptr)
        return;
    // The callback therefore sees this node without a parent.
    node->Detach();
    FreeTreeChildren(node, callback, context, store);
    if (callback != nullptr)
        callback(node, context);
    Dispose(node, store);
}
