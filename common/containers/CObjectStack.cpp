#include "common/containers/CObjectStack.h"

#include <new>

#include "common/object/LQObjectRef.h"

struct CObjectStack::Node
{
    IQXVObjectRef* m_object; // counted unless a plain number
    Node* m_next;
    uintptr_t m_value;
    uint8_t m_key;
    bool m_keyed; // a node pushed without a key never matches RemoveByKey
};

CObjectStack::~CObjectStack()
{
    RemoveAll();
}

bool CObjectStack::Push(IQXVObjectRef* object)
{
    return PushNode(object, false, 0, 0);
}

bool CObjectStack::PushKeyed(uint8_t key, IQXVObjectRef* object, uintptr_t value)
{
    return PushNode(object, true, key, value);
}

bool CObjectStack::PushNode(IQXVObjectRef* object, bool keyed, uint8_t key, uintptr_t value)
{
    Node* node = new (std::nothrow) Node{object, m_top, value, key, keyed};
    if (node == nullptr)
        return false;
    AddRefUnlessNumber(object);
    m_top = node;
    return true;
}

IQXVObjectRef* CObjectStack::Peek() const
{
    return m_top != nullptr ? m_top->m_object : nullptr;
}

IQXVObjectRef* CObjectStack::PeekWithValue(uintptr_t* value) const
{
    if (m_top == nullptr)
        return nullptr;
    if (value != nullptr)
        *value = m_top->m_value;
    return m_top->m_object;
}

IQXVObjectRef* CObjectStack::Pop(Take take)
{
    Node* node = m_top;
    if (node == nullptr)
        return nullptr;
    m_top = node->m_next;
    return FreeNode(node, take);
}

IQXVObjectRef* CObjectStack::RemoveByKey(uint8_t key, Take take)
{
    for (Node** link = &m_top; *link != nullptr; link = &(*link)->m_next) {
        Node* node = *link;
        if (node->m_keyed && node->m_key == key) {
            *link = node->m_next;
            return FreeNode(node, take);
        }
    }
    return nullptr;
}

void CObjectStack::RemoveAll()
{
    // The stack is empty before any object is released, in case a release reaches back into it.
    Node* node = m_top;
    m_top = nullptr;
    while (node != nullptr) {
        Node* next = node->m_next;
        (void)FreeNode(node, Take::Nothing);
        node = next;
    }
}

// Frees an unlinked node. A caller who takes the object receives the node's own
// reference, which is the same count as adding one and releasing the node's.
IQXVObjectRef* CObjectStack::FreeNode(Node* node, Take take)
{
    IQXVObjectRef* object = node->m_object;
    delete node;
    if (take == Take::Reference)
        return object;
    ReleaseUnlessNumber(object);
    return nullptr;
}
