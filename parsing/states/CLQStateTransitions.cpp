/*
 * Keeps a list of borrowed transitions and picks the one an input selects. Changes to the list
 * bump the selection revision, so choices cached from the old list are computed again. Select
 * makes two passes, counted transitions first, then the rest through SelectUncounted, so list
 * order decides only within a pass.
 */
#include "parsing/states/CLQStateTransitions.h"

#include <new>

#include "parsing/states/CLQStateTransition.h"
#include "parsing/states/EVSelection.h"

CLQStateTransitions::~CLQStateTransitions()
{
    RemoveAll();
}

bool CLQStateTransitions::Add(CLQStateTransition* transition, Listing listing)
{
    if (listing == Listing::Once && Find(transition, nullptr, nullptr))
        return true;
    Node* node = new (std::nothrow) Node{transition, nullptr};
    if (node == nullptr)
        return false;
    if (m_head == nullptr) {
        m_head = m_tail = node;
    } else if (m_insert == Insert::AtHead) {
        node->m_next = m_head;
        m_head = node;
    } else {
        m_tail->m_next = node;
        m_tail = node;
    }
    ++m_count;
    NoteSelectionChanged();
    return true;
}

bool CLQStateTransitions::Find(const CLQStateTransition* transition, Node** outNode, Node** outPrevious) const
{
    Node* previous = nullptr;
    for (Node* node = m_head; node != nullptr; previous = node, node = node->m_next) {
        if (node->m_transition != transition)
            continue;
        if (outNode != nullptr)
            *outNode = node;
        if (outPrevious != nullptr)
            *outPrevious = previous;
        return true;
    }
    return false;
}

bool CLQStateTransitions::Remove(const CLQStateTransition* transition)
{
    Node* node = nullptr;
    Node* previous = nullptr;
    // Only the first node for the transition goes: one listed twice with Listing::Always stays
    // listed once.
    if (!Find(transition, &node, &previous))
        return false;
    (previous != nullptr ? previous->m_next : m_head) = node->m_next;
    // Removing the last node moves the tail back, to null if it was the only one; otherwise the
    // next insertion at the tail could write to a deleted node.
    if (m_tail == node)
        m_tail = previous;
    delete node;
    --m_count;
    NoteSelectionChanged();
    return true;
}

void CLQStateTransitions::RemoveAll()
{
    while (m_head != nullptr) {
        Node* next = m_head->m_next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
    m_count = 0;
    NoteSelectionChanged();
}

CLQStateTransition* CLQStateTransitions::Select(int32_t input, IEVTransAction* action, int32_t total) const
{
    // A counted match wins wherever it stands and is not put to the veto: with total 3, one whose
    // m_count is 3 beats an uncounted match listed before it.
    for (const Node* node = m_head; node != nullptr; node = node->m_next) {
        const CLQStateTransition* transition = node->m_transition;
        if (transition->IsCounted() && transition->GetActionData().m_count == total &&
            transition->GetCondition() != nullptr && transition->GetCondition()->Match(input))
            return node->m_transition;
    }
    return SelectUncounted(m_head, input, action);
}

CLQStateTransition* CLQStateTransitions::SelectUncounted(const Node* node, int32_t input,
                                                         IEVTransAction* action)
{
    for (; node != nullptr; node = node->m_next) {
        CLQStateTransition* transition = node->m_transition;
        if (transition->IsCounted() || transition->GetCondition() == nullptr ||
            !transition->GetCondition()->Match(input))
            continue;
        // A veto only passes over this transition; later matches still get their turn.
        if (action == nullptr || !action->Veto(input, &transition->GetActionData()))
            return transition;
    }
    return nullptr;
}
