#pragma once

#include <cstdint>

// A circular list of (object, value) pairs through a sentinel whose object and value are
// null: the last node's next link is the sentinel, the sentinel's next link the first
// node. The list takes no references; the release callback is its way to let go of what
// it holds, and may be null.
class CValueNodeList
{
public:
    using ReleaseCallback = void (*)(void* object, uintptr_t value);

    struct Node
    {
        void* m_object; // not owned by the list; see the release callback
        uintptr_t m_value;
        Node* m_next;
    };

    // Whether Remove hands the node's pair to the release callback.
    enum class Callback : uint8_t
    {
        Skip,
        Call,
    };

    // When the sentinel cannot be made the list is unusable: every operation does nothing.
    explicit CValueNodeList(ReleaseCallback release);
    // Calls the callback on every node, front to back.
    ~CValueNodeList();

    CValueNodeList(const CValueNodeList&) = delete;
    CValueNodeList& operator=(const CValueNodeList&) = delete;

    // The new last node; null, with the list unchanged, when it cannot be made.
    [[nodiscard]] Node* AddTail(void* object, uintptr_t value);
    // Inserts after the node, or at the front for null, and answers the new node; after
    // the last node it is the new last. Null when the node cannot be made.
    [[nodiscard]] Node* InsertAfter(Node* node, void* object, uintptr_t value);
    // Finds the node by its address, unlinks it, hands its pair to the callback when asked
    // and frees it. False for null or a node not in the list.
    bool Remove(Node* node, Callback callback);
    // Calls the callback on every node, front to back, and frees them.
    void RemoveAll();

    // Null only when the list is unusable.
    Node* GetSentinel() const { return m_last != nullptr ? m_last->m_next : nullptr; }
    // The last node; the sentinel when the list is empty.
    Node* GetLast() const { return m_last; }
    bool IsEmpty() const { return m_last == nullptr || m_last == m_last->m_next; }

private:
    Node* m_last; // the last node, the sentinel when empty; null when unusable
    ReleaseCallback m_release;
};
