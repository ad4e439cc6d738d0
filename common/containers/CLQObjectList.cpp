/*
 * Keeps nodes in a ring whose handle is the last node, so both ends are reached without a walk.
 * The constructor's choice, stored in the sentinel, decides whether AddTail allocates plain or
 * value-carrying nodes, and later casts depend on it. References taken in AddTail are given back
 * in FreeNode, which Remove and RemoveAll share.
 */
#include "common/containers/CLQObjectList.h"

#include <new>

#include "common/containers/CLQSentinelRing.h"
#include "common/object/LQObjectRef.h"

namespace {

struct ValueNode : CLQObjectList::Node
{
    uintptr_t m_value;
};

} // namespace

CLQObjectList::CLQObjectList(Values values) : m_last(new (std::nothrow) Node)
{
    if (m_last == nullptr)
        return;
    // The flag is a plain number by the counting rule, so the sentinel is never counted.
    m_last->m_object = reinterpret_cast<IQXVObjectRef*>(static_cast<uintptr_t>(values == Values::With));
    // The self-link lets GetSentinel and AddTail follow m_last->m_next even in an empty list.
    m_last->m_next = m_last;
}

CLQObjectList::~CLQObjectList()
{
    if (m_last == nullptr)
        return;
    RemoveAll();
    delete m_last;
}

bool CLQObjectList::HasValues() const
{
    const Node* sentinel = GetSentinel();
    return sentinel != nullptr && sentinel->m_object != nullptr;
}

uintptr_t CLQObjectList::GetValue(const Node* node) const
{
    // The sentinel is a plain Node without m_value, so it must be ruled out before the cast.
    if (node == nullptr || node == GetSentinel() || !HasValues())
        return 0;
    return static_cast<const ValueNode*>(node)->m_value;
}

void CLQObjectList::SetValue(Node* node, uintptr_t value) const
{
    if (node != nullptr && node != GetSentinel() && HasValues())
        static_cast<ValueNode*>(node)->m_value = value;
}

CLQObjectList::Node* CLQObjectList::AddTail(IQXVObjectRef* object, uintptr_t value)
{
    if (m_last == nullptr)
        return nullptr;
    Node* node;
    if (HasValues()) {
        auto* valueNode = new (std::nothrow) ValueNode;
        if (valueNode != nullptr)
            valueNode->m_value = value;
        node = valueNode;
    } else {
        node = new (std::nothrow) Node;
    }
    if (node == nullptr)
        return nullptr;
    AddRefUnlessNumber(object);
    node->m_object = object;
    // The new node takes over the link to the sentinel before the old last node is redirected: A
    // -> sentinel becomes A -> B -> sentinel.
    node->m_next = m_last->m_next;
    m_last->m_next = node;
    m_last = node;
    return node;
}

CLQObjectList::Node* CLQObjectList::Find(const IQXVObjectRef* object) const
{
    Node* sentinel = GetSentinel();
    if (sentinel == nullptr)
        return nullptr;
    for (Node* node = sentinel->m_next; node != sentinel; node = node->m_next) {
        if (node->m_object == object)
            return node;
    }
    return nullptr;
}

void CLQObjectList::Remove(const IQXVObjectRef* object)
{
    if (object == nullptr || m_last == nullptr)
        return;
    Node* sentinel = m_last->m_next;
    // Nodes have no back link, so the walk stays one node behind the candidate.
    for (Node* previous = sentinel; previous->m_next != sentinel; previous = previous->m_next) {
        Node* node = previous->m_next;
        if (node->m_object != object)
            continue;
        previous->m_next = node->m_next;
        // Removing the only node puts the handle back on the sentinel, which is the empty state.
        if (node == m_last)
            m_last = previous;
        FreeNode(node);
        return;
    }
}

void CLQObjectList::RemoveAll()
{
    CLQSentinelRing::RemoveAll(m_last, [this](Node* node) { FreeNode(node); });
}

void CLQObjectList::FreeNode(Node* node) const
{
    IQXVObjectRef* object = node->m_object;
    // Node has no virtual destructor, so the delete must name the type that AddTail allocated.
    if (HasValues())
        delete static_cast<ValueNode*>(node);
    else
        delete node;
    ReleaseUnlessNumber(object);
}
