#pragma once

#include "GP/IGPSurfaceSitterIns.h"

// The sitters of a surface front: surfaces in the order added, each with a disabled flag,
// and a paused flag for the whole list. Holds no references; lookups compare pointers.
class CGPSurfaceSitterList final : public IGPSurfaceSitterIns
{
public:
    // owner: the surface whose calls the sitters mirror; it is never added to its own list,
    // which would mirror each call into itself without end.
    explicit CGPSurfaceSitterList(IGPSurface* owner) : m_owner(owner) {}
    CGPSurfaceSitterList(const CGPSurfaceSitterList&) = delete;
    CGPSurfaceSitterList& operator=(const CGPSurfaceSitterList&) = delete;
    ~CGPSurfaceSitterList();

    void AddSitter(IGPSurface* sitter) override;
    void RemoveSitter(IGPSurface* sitter) override;
    void DisableSitter(IGPSurface* sitter) override;
    void PauseSitters() override { m_paused = true; }
    void EnableSitter(IGPSurface* sitter) override;
    void ResumeSitters() override { m_paused = false; }

    // No call is mirrored: the list is paused or every sitter disabled.
    bool MirrorsNothing() const
    {
        for (const Node* node = m_sentinel.next; !m_paused && node != &m_sentinel; node = node->next)
            if (!node->disabled)
                return false;
        return true;
    }
    // Calls call(sitter) for every enabled sitter in the order added, unless the list is
    // paused. The next node is read before each call, so a sitter may remove itself.
    template <typename Call> void ForEach(const Call& call) const
    {
        if (m_paused)
            return;
        for (Node* node = m_sentinel.next; node != &m_sentinel;) {
            Node* next = node->next;
            if (!node->disabled)
                call(node->sitter);
            node = next;
        }
    }

private:
    struct Node
    {
        IGPSurface* sitter; // borrowed
        bool disabled;
        Node* next; // owned, except the sentinel that closes the ring
    };

    // The node before the sitter's; null when the sitter is not in the list.
    Node* FindBefore(IGPSurface* sitter);

    IGPSurface* m_owner; // not owned
    Node m_sentinel{nullptr, false, &m_sentinel};
    Node* m_last = &m_sentinel;
    bool m_paused = false;
};
