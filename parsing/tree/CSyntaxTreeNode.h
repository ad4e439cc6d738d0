#pragma once

#include <cstdint>
#include <new>

class CSymbolVBase;

// A node of a syntax tree, for tokens and reductions alike. Children form a ring through
// their next and previous links; the parent's first child is the one attached last, and
// its previous link is the child attached first, so a walk over previous links from there
// gives the order of attachment. Robots attach children in right-side order. Nodes are made
// and freed by their robot; a parent owns its children.
class CSyntaxTreeNode
{
public:
    enum : uint8_t
    {
        kDiscard = 0x01, // the loose robot frees the node instead of pushing it
    };

    CSyntaxTreeNode() = default;
    CSyntaxTreeNode(const CSyntaxTreeNode&) = delete;
    CSyntaxTreeNode& operator=(const CSyntaxTreeNode&) = delete;

    // Attaches the child (detached) as the newest.
    void AttachChild(CSyntaxTreeNode* child);
    // Takes the node out of its parent's ring; it keeps its own children.
    void Detach();
    int32_t CountChildren() const;
    // The child attached first; null when there is none.
    CSyntaxTreeNode* GetOldestChild() const
    {
        return m_firstChild != nullptr ? m_firstChild->m_previous : nullptr;
    }

    CSyntaxTreeNode* m_parent = nullptr;
    CSyntaxTreeNode* m_firstChild = nullptr; // owned ring
    CSyntaxTreeNode* m_next = nullptr;
    CSyntaxTreeNode* m_previous = nullptr;
    uint8_t m_keep = 0;
    uint8_t m_flags = 0;
    int16_t m_column = 0;
    int16_t m_occurrence = -1;
    int16_t m_productionId = -1;
    int32_t m_pending = 0; // LL: children not yet complete
    int64_t m_auxValue = -1;
    int64_t m_tokenValue = -1;
    int64_t m_userValue = 0;
    CSymbolVBase* m_symbol = nullptr; // not owned
};

// Nodes a robot freed, kept for the next ones it makes: a robot makes and frees a node for
// every token and every reduction. A robot's own, so used by one thread at a time; the
// nodes it hands out come from the heap and may go back there with delete.
class CSyntaxNodeStore
{
public:
    CSyntaxNodeStore() = default;
    CSyntaxNodeStore(const CSyntaxNodeStore&) = delete;
    CSyntaxNodeStore& operator=(const CSyntaxNodeStore&) = delete;
    ~CSyntaxNodeStore();

    // A blank node: a kept one made anew, or a new one (throws std::bad_alloc as new does).
    CSyntaxTreeNode* Make();
    // Keeps the node, which nothing refers to any more, or deletes it when enough are kept.
    void Keep(CSyntaxTreeNode* node);

private:
    static constexpr int kKeptNodes = 1024;

    CSyntaxTreeNode* m_first = nullptr; // linked through m_next
    int m_count = 0;
};

// Called with each node just before it is freed.
using SyntaxNodeCallback = void (*)(CSyntaxTreeNode* node, void* context);

// Frees the node's descendants, each after its own children, without recursion, calling the
// callback (may be null) on each just before it goes; the node is left childless. Freed
// nodes go to the store when there is one, else to the heap.
void FreeTreeChildren(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context,
                      CSyntaxNodeStore* store = nullptr);
// The same, then the node itself (detached from its parent first).
void FreeTree(CSyntaxTreeNode* node, SyntaxNodeCallback callback, void* context,
              CSyntaxNodeStore* store = nullptr);

// Robots link and free a node for every token and every reduction, from other files than
// this one's: the node operations they call per node are defined here, inline.

inline void CSyntaxTreeNode::AttachChild(CSyntaxTreeNode* child)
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

inline void CSyntaxTreeNode::Detach()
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

inline CSyntaxTreeNode* CSyntaxNodeStore::Make()
{
    if (m_first == nullptr)
        return new CSyntaxTreeNode();
    CSyntaxTreeNode* node = m_first;
    m_first = node->m_next;
    --m_count;
    return new (node) CSyntaxTreeNode();
}

inline void CSyntaxNodeStore::Keep(CSyntaxTreeNode* node)
{
    if (m_count >= kKeptNodes) {
        delete node;
        return;
    }
    node->m_next = m_first;
    m_first = node;
    ++m_count;
}
