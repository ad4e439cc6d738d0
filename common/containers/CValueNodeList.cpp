/*
 * Keeps the ring through a single pointer to its last node: the sentinel is one link further on
 * and the first node two, so both ends are reached without a walk. Inserting and removing move
 * that pointer whenever the last node changes. Removing has to search from the sentinel, because a
 * node has no link back to the one before it.
 */
#include "common/containers/CValueNodeList.h"

#include <new>

#include "common/containers/CLQSentinelRing.h"

CValueNodeList::CValueNodeList(ReleaseCallback release)
    : m_last(new (std::nothrow) Node{nullptr, 0, nullptr}), m_release(release)
{
    if (m_last != nullptr)
        m_last->m_next = m_last;
}

CValueNodeList::~CValueNodeList()
{
    if (m_last == nullptr)
        return;
    RemoveAll();
    delete m_last;
}

CValueNodeList::Node* CValueNodeList::AddTail(void* object, uintptr_t value)
{
    return InsertAfter(m_last, object, value);
}

CValueNodeList::Node* CValueNodeList::InsertAfter(Node* node, void* object, uintptr_t value)
{
    if (m_last == nullptr)
        return nullptr;
    // Inserting after the sentinel puts the new node first.
    Node* after = node != nullptr ? node : m_last->m_next;
    Node* inserted = new (std::nothrow) Node{object, value, after->m_next};
    if (inserted == nullptr)
        return nullptr;
    after->m_next = inserted;
    // In an empty list m_last is the sentinel, so the first node inserted also becomes the last.
    if (after == m_last)
        m_last = inserted;
    return inserted;
}

bool CValueNodeList::Remove(Node* node, Callback callback)
{
    if (node == nullptr || m_last == nullptr)
        return false;
    Node* sentinel = m_last->m_next;
    for (Node* previous = sentinel; previous->m_next != sentinel; previous = previous->m_next) {
        if (previous->m_next != node)
            continue;
        previous->m_next = node->m_next;
        if (node == m_last)
            m_last = previous;
        // The node is already out of the ring here, but is freed only after the callback has had
        // its pair.
        if (callback == Callback::Call && m_release != nullptr)
            m_release(node->m_object, node->m_value);
        delete node;
        return true;
    }
    return false;
}

void CValueNodeList::RemoveAll()
{
    CLQSentinelRing::RemoveAll(m_last, [this](Node* node) {
        if (m_release != nullptr)
            m_release(node->m_object, node->m_value);
        delete node;
    });
}
