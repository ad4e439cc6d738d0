/*
 * Maintains a ring linked both ways, with the last node as handle and a sentinel between last and
 * first. AddTail and Unlink keep both link directions and the handle in step; Remove and
 * RemoveTail go through Unlink, then delete the node before releasing its object, so a release
 * that reaches back finds a consistent list.
 */
#include "common/containers/CLQObjectList2.h"

#include <new>

#include "common/containers/CLQSentinelRing.h"

CLQObjectList2::CLQObjectList2() : m_last(new (std::nothrow) Node)
{
    if (m_last == nullptr)
        return;
    m_last->m_object = nullptr;
    m_last->m_previous = m_last;
    m_last->m_next = m_last;
}

CLQObjectList2::~CLQObjectList2()
{
    if (m_last == nullptr)
        return;
    RemoveAll();
    delete m_last;
}

CLQObjectList2::Node* CLQObjectList2::AddTail(IQXVObjectRef* object)
{
    if (m_last == nullptr)
        return nullptr;
    Node* node = new (std::nothrow) Node;
    if (node == nullptr)
        return nullptr;
    // The reference is taken once the node exists, so a failed allocation needs no undoing.
    if (object != nullptr)
        object->AddRef();
    Node* sentinel = m_last->m_next;
    node->m_object = object;
    node->m_previous = m_last;
    node->m_next = sentinel;
    m_last->m_next = node;
    sentinel->m_previous = node;
    m_last = node;
    return node;
}

bool CLQObjectList2::AddAll(const CLQObjectList2* other)
{
    if (other == nullptr || other->IsEmpty())
        return true;
    // Stop at the node that was last when we started, so that a list adding itself ends.
    const Node* stop = other->m_last;
    // With A, B added to itself, B is the stop: copies of A and B are appended, giving A, B, A, B,
    // and the walk returns before reaching the copies.
    for (const Node* node = other->GetSentinel()->m_next;; node = node->m_next) {
        if (AddTail(node->m_object) == nullptr)
            return false;
        if (node == stop)
            return true;
    }
}

CLQObjectList2::Node* CLQObjectList2::Find(const IQXVObjectRef* object, ListDirection direction) const
{
    if (object == nullptr || m_last == nullptr)
        return nullptr;
    Node* sentinel = m_last->m_next;
    const bool forward = direction == ListDirection::Forward;
    // The sentinel's back link is the last node, so a backward search starts there and ends at the
    // sentinel too.
    for (Node* node = forward ? sentinel->m_next : sentinel->m_previous; node != sentinel;
         node = forward ? node->m_next : node->m_previous) {
        if (node->m_object == object)
            return node;
    }
    return nullptr;
}

void CLQObjectList2::Remove(const IQXVObjectRef* object)
{
    Node* node = Find(object, ListDirection::Forward);
    if (node == nullptr)
        return;
    Unlink(node);
    IQXVObjectRef* held = node->m_object;
    delete node;
    // Find refuses null, so the held object cannot be null here.
    held->Release();
}

IQXVObjectRef* CLQObjectList2::RemoveTail(TailReference reference)
{
    if (IsEmpty())
        return nullptr;
    Node* node = m_last;
    Unlink(node);
    IQXVObjectRef* object = node->m_object;
    delete node;
    // With PassToCaller the node's own reference moves to the caller, with no change to the count.
    if (reference == TailReference::Release && object != nullptr)
        object->Release();
    return object;
}

void CLQObjectList2::RemoveAll()
{
    CLQSentinelRing::RemoveAll(m_last, [](Node* node) {
        IQXVObjectRef* object = node->m_object;
        delete node;
        if (object != nullptr)
            object->Release();
    });
}

void CLQObjectList2::Unlink(Node* node)
{
    // The handle must step back while the node's links are intact; for the only node it lands on
    // the sentinel.
    if (node == m_last)
        m_last = node->m_previous;
    node->m_previous->m_next = node->m_next;
    node->m_next->m_previous = node->m_previous;
}
