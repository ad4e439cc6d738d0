#pragma once

#include "common/containers/CLQObjectNode3.h"

// An intrusive circular doubly linked list of counted nodes, reached through one pointer
// to its last node. The ring passes through a sentinel node; an empty list is the
// sentinel alone. The list holds one reference to every node it links.
class CLQObjectList3
{
public:
    // When the sentinel cannot be made the list has no handle and stays empty.
    CLQObjectList3();
    ~CLQObjectList3();

    CLQObjectList3(const CLQObjectList3&) = delete;
    CLQObjectList3& operator=(const CLQObjectList3&) = delete;

    // Links a node that is in no list after the last one and adds a reference to it; a
    // null node does nothing.
    void AddTail(CLQObjectNode3* node);
    // Unlinks the node, which then links to itself, and releases it; nothing for null or
    // for the sentinel.
    void Remove(CLQObjectNode3* node);
    void RemoveAll();

    // Walk from its next link back to it. Null only when the list has no handle.
    CLQObjectNode3* GetSentinel() const { return m_last != nullptr ? m_last->m_next : nullptr; }
    // The last node; the sentinel when the list is empty.
    CLQObjectNode3* GetLast() const { return m_last; }
    bool IsEmpty() const { return m_last == nullptr || m_last == m_last->m_next; }

private:
    CLQObjectNode3* m_last; // the handle: the last node, the sentinel when empty; null without a sentinel
};
