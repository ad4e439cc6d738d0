/*
 * Keeps the sitters in a singly linked ring closed by a sentinel that is a member of the list
 * itself. Adding appends at the remembered last node; removing and flagging first look the sitter
 * up through its predecessor. An unknown or null sitter changes nothing.
 */
#include "platform_win32/surface/CGPSurfaceSitterList.h"

#include <new>

CGPSurfaceSitterList::~CGPSurfaceSitterList()
{
    Node* node = m_sentinel.next;
    while (node != &m_sentinel) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

// Returning the predecessor lets RemoveSitter unlink without back links; for the first sitter that
// is the sentinel.
CGPSurfaceSitterList::Node* CGPSurfaceSitterList::FindBefore(IGPSurface* sitter)
{
    for (Node* before = &m_sentinel; before->next != &m_sentinel; before = before->next) {
        if (before->next->sitter == sitter)
            return before;
    }
    return nullptr;
}

void CGPSurfaceSitterList::AddSitter(IGPSurface* sitter)
{
    // Refusing duplicates means one removal is enough and no sitter gets a call twice.
    if (sitter == nullptr || sitter == m_owner || FindBefore(sitter) != nullptr)
        return;
    auto* node = new (std::nothrow) Node{sitter, false, &m_sentinel};
    if (node == nullptr)
        return;
    // In an empty list the last node is the sentinel, so this also sets the first node.
    m_last->next = node;
    m_last = node;
}

void CGPSurfaceSitterList::RemoveSitter(IGPSurface* sitter)
{
    Node* before = sitter != nullptr ? FindBefore(sitter) : nullptr;
    if (before == nullptr)
        return;
    Node* node = before->next;
    before->next = node->next;
    // Otherwise the next AddSitter would write through a deleted node.
    if (m_last == node)
        m_last = before;
    delete node;
}

void CGPSurfaceSitterList::DisableSitter(IGPSurface* sitter)
{
    if (Node* before = sitter != nullptr ? FindBefore(sitter) : nullptr)
        before->next->disabled = true;
}

void CGPSurfaceSitterList::EnableSitter(IGPSurface* sitter)
{
    if (Node* before = sitter != nullptr ? FindBefore(sitter) : nullptr)
        before->next->disabled = false;
}
