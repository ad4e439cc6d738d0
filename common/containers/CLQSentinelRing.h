#pragma once

// The emptying shared by the lists that are rings through a sentinel, reached by a pointer
// to their last node (the sentinel when empty, null when the sentinel could not be made):
// nodes link forward through m_next and, in doubly linked rings, back through m_previous.
class CLQSentinelRing
{
public:
    // Empties the ring, then hands every former node to free(node), front to back: the list
    // is empty before the first node goes, in case freeing reaches back into it. Nothing
    // for a null handle.
    template <typename Node, typename Free> static void RemoveAll(Node*& last, Free free)
    {
        if (last == nullptr)
            return;
        Node* sentinel = last->m_next;
        Node* node = sentinel->m_next;
        if constexpr (requires { sentinel->m_previous; })
            sentinel->m_previous = sentinel;
        sentinel->m_next = sentinel;
        last = sentinel;
        while (node != sentinel) {
            Node* next = node->m_next;
            free(node);
            node = next;
        }
    }
};
