/*
 * Keeps the selected children of one layer in a ring of heap entries behind a sentinel, in the
 * order they were selected, with the current object held by a reference of its own. Each entry
 * points to the object's member entry in the layer's child list, whose selection field points
 * back, so asking whether an object is selected needs no search. Add, Toggle and Remove start from
 * that member entry and do nothing without one. The child list calls DropEntry before it unlinks a
 * selected child, so both links go together.
 */
#include "gui/graph/editor/IGPGraphSelectionImpl.h"

#include <new>

#include "gui/graph/editor/GraphObjectIterators.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/IGPGraphSublistImpl.h"

IGPGraphSelectionImpl::IGPGraphSelectionImpl(IGPGraphObject* layer) : m_layer(layer)
{
    m_sentinel.owner = this;
}

IGPGraphSelectionImpl::~IGPGraphSelectionImpl()
{
    // DropEntry also clears the back link in the member entry, so a child list destroyed later
    // does not call into a freed selection.
    while (m_sentinel.next != &m_sentinel)
        DropEntry(m_sentinel.next);
    m_current = nullptr;
}

void IGPGraphSelectionImpl::Add(IGPGraphObject* object)
{
    CGraphListEntry* member = MemberEntryOf(object);
    // A set back link means the object is already selected: a repeated Add changes nothing, and an
    // object never has two entries.
    if (member == nullptr || member->selection != nullptr || !object->IsSelectable() || object->IsHidden())
        return;
    Append(member);
}

void IGPGraphSelectionImpl::Toggle(IGPGraphObject* object)
{
    CGraphListEntry* member = MemberEntryOf(object);
    if (member == nullptr)
        return;
    if (member->selection != nullptr)
        Remove(object);
    else
        Append(member);
}

// Deselecting the current object passes the mark on:
//   | selected after it | selected before it | new current  |
//   | yes               | -                  | the next one |
//   | no                | yes                | the previous |
//   | no                | no                 | none         |
void IGPGraphSelectionImpl::Remove(IGPGraphObject* object)
{
    CGraphListEntry* member = MemberEntryOf(object);
    if (member == nullptr || member->selection == nullptr)
        return;
    CGraphSelectionEntry* entry = member->selection;
    if (m_current.Get() == object) {
        // Chosen while the entry is still linked, since DropEntry frees it. With A, B and C
        // selected and C current, C's next is the sentinel, so B inherits; with C alone both
        // neighbours are the sentinel and the current object becomes null.
        CGraphSelectionEntry* heir = entry->next != &m_sentinel ? entry->next : entry->previous;
        m_current = heir != &m_sentinel ? heir->held : RefPtr<IGPGraphObject>();
    }
    DropEntry(entry);
}

void IGPGraphSelectionImpl::Clear()
{
    while (m_sentinel.next != &m_sentinel)
        DropEntry(m_sentinel.next);
    m_current = nullptr;
}

void IGPGraphSelectionImpl::SetCurrent(IGPGraphObject* object)
{
    Add(object);
    m_current = RefPtr<IGPGraphObject>(object);
}

IGPGraphObjectIterator* IGPGraphSelectionImpl::CreateIterator(bool forward)
{
    return new (std::nothrow) IGPGraphSelectionIterator(&m_sentinel, forward);
}

void IGPGraphSelectionImpl::GetTrackRects(int32_t hit, const CGPPoint* point, CGPRect* rect)
{
    for (CGraphSelectionEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        // Deletion is a state bit, so a deleted object can still be in the ring and is passed
        // over.
        if (!entry->held->IsDeleted())
            entry->held->GetTrackRect(hit, point, rect);
    }
}

void IGPGraphSelectionImpl::DrawTrackers(IGPGraphTracker* tracker, IGPSurface* surface,
                                         const CGPPoint* origin)
{
    for (CGraphSelectionEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        if (!entry->held->IsDeleted())
            entry->held->DrawTracker(tracker, surface, origin);
    }
}

void IGPGraphSelectionImpl::DrawMoveTracking(IGPGraphTracker* tracker, IGPSurface* surface,
                                             CMouserTrackInfo* record)
{
    for (CGraphSelectionEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        if (!entry->held->IsDeleted())
            entry->held->DrawTracking(tracker, surface, kGraphHitBand, record);
    }
}

void IGPGraphSelectionImpl::DropEntry(CGraphSelectionEntry* entry)
{
    entry->previous->next = entry->next;
    entry->next->previous = entry->previous;
    entry->member->selection = nullptr;
    // Last: the selection's reference may be the object's last.
    delete entry;
}

CGraphListEntry* IGPGraphSelectionImpl::MemberEntryOf(IGPGraphObject* object)
{
    IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
    CGraphListEntry* member = impl != nullptr ? impl->GetListEntry() : nullptr;
    if (member == nullptr || member->list == nullptr || member->list->GetOwner() != m_layer)
        return nullptr;
    return member;
}

void IGPGraphSelectionImpl::Append(CGraphListEntry* member)
{
    auto* entry = new (std::nothrow) CGraphSelectionEntry;
    if (entry == nullptr)
        return;
    entry->member = member;
    entry->owner = this;
    entry->held = member->object;
    // The old last entry must be read from the sentinel before the sentinel's previous link is
    // overwritten below.
    entry->previous = m_sentinel.previous;
    entry->next = &m_sentinel;
    m_sentinel.previous->next = entry;
    m_sentinel.previous = entry;
    member->selection = entry;
    // The first object selected becomes current; later ones leave the mark where it is.
    if (!m_current)
        m_current = member->object;
}
