/*
 * Keeps sheets in a ring around a sentinel node and applies them to a style stack as a group.
 * PushAll leaves each sheet's mask in its node for PopAll to read, so a second PushAll in between
 * would overwrite masks still needed.
 */
#include "gui/widgets/styles/CGPStyleSheetList.h"

#include <new>

#include "gui/widgets/styles/CGPStyleSheet.h"

// An empty ring points at itself, so Add and the loops need no null checks.
CGPStyleSheetList::CGPStyleSheetList() : m_sentinel{&m_sentinel, &m_sentinel, 0, nullptr} {}

CGPStyleSheetList::~CGPStyleSheetList()
{
    Node* node = m_sentinel.next;
    while (node != &m_sentinel) {
        // Read before the delete, which frees the link.
        Node* next = node->next;
        delete node;
        node = next;
    }
}

bool CGPStyleSheetList::Add(CGPStyleSheet* sheet)
{
    Node* node = new (std::nothrow) Node{m_sentinel.prev, &m_sentinel, 0, sheet};
    if (node == nullptr)
        return false;
    m_sentinel.prev->next = node;
    m_sentinel.prev = node;
    return true;
}

void CGPStyleSheetList::PushAll(CGPStyleSheetStack* stack)
{
    if (stack == nullptr)
        return;
    for (Node* node = m_sentinel.prev; node != &m_sentinel; node = node->prev)
        node->mask = node->sheet != nullptr ? node->sheet->Push(stack) : 0;
}

void CGPStyleSheetList::PopAll(CGPStyleSheetStack* stack)
{
    if (stack == nullptr)
        return;
    for (Node* node = m_sentinel.next; node != &m_sentinel; node = node->next) {
        if (node->sheet != nullptr)
            node->sheet->Pop(stack, node->mask);
    }
}
