/*
 * Keeps object pointers, each with a value, in a singly linked chain of heap nodes, newest first.
 * Push and Pop work at the head, while GetFirst and GetNext walk the same chain through a position
 * the caller holds, so freeing the node under a position leaves it dangling. Pop hands the object
 * back to the caller, whereas RemoveAll and the destructor pass what is left to the release
 * callback.
 */
#include "common/containers/CCallbackStack.h"

#include <new>

struct CCallbackStack::Node
{
    void* m_object; // not owned; see the release callback
    uintptr_t m_value;
    Node* m_next;
};

CCallbackStack::~CCallbackStack()
{
    RemoveAll();
}

bool CCallbackStack::Push(void* object, uintptr_t value)
{
    Node* node = new (std::nothrow) Node{object, value, m_top};
    if (node == nullptr)
        return false;
    m_top = node;
    return true;
}

void* CCallbackStack::Read(Position node, uintptr_t* value)
{
    if (node == nullptr)
        return nullptr;
    if (value != nullptr)
        *value = node->m_value;
    return node->m_object;
}

void* CCallbackStack::Peek(uintptr_t* value) const
{
    return Read(m_top, value);
}

void* CCallbackStack::GetFirst(Position* position, uintptr_t* value) const
{
    if (position == nullptr)
        return nullptr;
    *position = m_top;
    return Read(m_top, value);
}

void* CCallbackStack::GetNext(Position* position, uintptr_t* value) const
{
    if (position == nullptr || *position == nullptr)
        return nullptr;
    *position = (*position)->m_next;
    return Read(*position, value);
}

void* CCallbackStack::Pop(uintptr_t* value)
{
    Node* node = m_top;
    if (node == nullptr)
        return nullptr;
    m_top = node->m_next;
    // The pair is copied out here because the node is gone after the delete.
    void* object = Read(node, value);
    delete node;
    return object;
}

void CCallbackStack::RemoveAll()
{
    // The stack is empty before the callback runs, in case it reaches back into it.
    Node* node = m_top;
    m_top = nullptr;
    while (node != nullptr) {
        // Read before the delete, since the link lives in the node being freed.
        Node* next = node->m_next;
        if (m_release != nullptr && node->m_object != nullptr)
            m_release(node->m_object, node->m_value);
        delete node;
        node = next;
    }
}
