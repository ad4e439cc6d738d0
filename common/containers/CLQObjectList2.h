#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"
#include "common/containers/LQListFlags.h"

// A circular doubly linked list of object references, reached through one pointer to its
// last node; the ring passes through a sentinel whose object is null, and an empty list
// is the sentinel alone. Every non-null object holds one reference per node.
class CLQObjectList2
{
public:
    struct Node
    {
        IQXVObjectRef* m_object; // one reference when not null
        Node* m_previous;
        Node* m_next;
    };

    // What RemoveTail does with the node's reference.
    enum class TailReference : uint8_t
    {
        PassToCaller, // the caller receives the reference
        Release,      // released with the node; the answer is for comparison only
    };

    // When the sentinel cannot be made the list has no handle and stays empty.
    CLQObjectList2();
    ~CLQObjectList2();

    CLQObjectList2(const CLQObjectList2&) = delete;
    CLQObjectList2& operator=(const CLQObjectList2&) = delete;

    // Appends a node, adding a reference to a non-null object, and answers it; null, with
    // the list unchanged, when the node cannot be made.
    [[nodiscard]] Node* AddTail(IQXVObjectRef* object);
    // AddTail of every object of the other list, front to back (a list may add itself).
    // False when a node could not be made; the objects before it stay added.
    [[nodiscard]] bool AddAll(const CLQObjectList2* other);
    // The first node holding the object, from the front or from the back; null when none
    // or for a null object.
    Node* Find(const IQXVObjectRef* object, ListDirection direction) const;
    // Unlinks the first node from the front holding the object, releases it and frees the node.
    void Remove(const IQXVObjectRef* object);
    // Unlinks the last node and answers its object; null for an empty list.
    IQXVObjectRef* RemoveTail(TailReference reference);
    void RemoveAll();

    // Null only when the list has no handle.
    Node* GetSentinel() const { return m_last != nullptr ? m_last->m_next : nullptr; }
    // The last node; the sentinel when the list is empty.
    Node* GetLast() const { return m_last; }
    bool IsEmpty() const { return m_last == nullptr || m_last == m_last->m_next; }

private:
    // Unlinks a node that is not the sentinel, keeping the handle on the last node.
    void Unlink(Node* node);

    Node* m_last; // the handle: the last node, the sentinel when empty; null without a sentinel
};
