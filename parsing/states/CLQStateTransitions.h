#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"

// A state's list of outgoing conditional transitions: singly linked nodes that refer to
// transitions without owning them. States list head first, so the transition added last
// is examined first.
class CLQStateTransitions
{
public:
    enum class Insert : uint8_t
    {
        AtTail,
        AtHead,
    };
    enum class Listing : uint8_t
    {
        Always,
        Once, // a transition already listed is not listed again
    };
    struct Node
    {
        CLQStateTransition* m_transition; // not owned
        Node* m_next;
    };

    explicit CLQStateTransitions(Insert insert) : m_insert(insert) {}
    virtual ~CLQStateTransitions();

    CLQStateTransitions(const CLQStateTransitions&) = delete;
    CLQStateTransitions& operator=(const CLQStateTransitions&) = delete;

    // False when memory ran out and nothing was listed; true when listed, or already
    // listed with Listing::Once.
    bool Add(CLQStateTransition* transition, Listing listing);
    // The node of the transition and the node before it (null for the first).
    bool Find(const CLQStateTransition* transition, Node** outNode, Node** outPrevious) const;
    // Unlinks the transition's node; false when it is not listed.
    bool Remove(const CLQStateTransition* transition);
    void RemoveAll();

    // The first counted transition (list order) whose condition matches and whose count
    // equals total; else the first matching uncounted one that the action (when given) does
    // not veto; else null.
    CLQStateTransition* Select(int32_t input, IEVTransAction* action, int32_t total) const;
    // The second step of Select, from node on.
    static CLQStateTransition* SelectUncounted(const Node* node, int32_t input, IEVTransAction* action);

    const Node* GetFirst() const { return m_head; }
    int GetCount() const { return m_count; }

private:
    Node* m_head = nullptr; // owned nodes
    Node* m_tail = nullptr;
    int m_count = 0;
    Insert m_insert;
};
