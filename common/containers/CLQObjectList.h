#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"

// A circular singly linked list of object references, reached through one pointer to its
// last node. The ring passes through a sentinel: the last node's next link is the
// sentinel and the sentinel's next link is the first node; an empty list is the sentinel
// alone. A list made with values carries one extra value per node.
//
// Stored pointers of 64 or less are plain numbers and never counted; every other
// non-null object holds one reference per node, taken when the node is made and released
// when it is freed.
class CLQObjectList
{
public:
    struct Node
    {
        IQXVObjectRef* m_object; // counted unless a plain number; the sentinel keeps the values flag here
        Node* m_next;
    };

    enum class Values : uint8_t
    {
        Without,
        With, // every node carries a value
    };

    // When the sentinel cannot be made the list has no handle and stays empty.
    explicit CLQObjectList(Values values = Values::Without);
    ~CLQObjectList();

    CLQObjectList(const CLQObjectList&) = delete;
    CLQObjectList& operator=(const CLQObjectList&) = delete;

    // Appends a node (the value is kept only by lists with values) and answers it; null,
    // with the list unchanged, when the node cannot be made.
    [[nodiscard]] Node* AddTail(IQXVObjectRef* object, uintptr_t value = 0);
    // The first node from the front holding the object; null when none.
    Node* Find(const IQXVObjectRef* object) const;
    // Unlinks and frees the first node holding the object; nothing for null or no match.
    void Remove(const IQXVObjectRef* object);
    void RemoveAll();

    // Null only when the list has no handle.
    Node* GetSentinel() const { return m_last != nullptr ? m_last->m_next : nullptr; }
    // The last node; the sentinel when the list is empty.
    Node* GetLast() const { return m_last; }
    bool IsEmpty() const { return m_last == nullptr || m_last == m_last->m_next; }
    bool HasValues() const;
    // The value stored with a node of this list; 0 for the sentinel and for lists without values.
    uintptr_t GetValue(const Node* node) const;
    // Replaces the value of a node of this list; nothing for the sentinel or a list without values.
    void SetValue(Node* node, uintptr_t value) const;

private:
    void FreeNode(Node* node) const;

    Node* m_last; // the handle: the last node, the sentinel when empty; null without a sentinel
};
