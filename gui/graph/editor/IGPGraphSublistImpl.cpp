/*
 * Holds graph objects in a ring behind a sentinel and answers searches by point, text and
 * rectangle, walking first to last. A member list links the entry that lives inside each object,
 * so finding and removing a child takes no walk; a plain list allocates an entry per Add and has
 * to search. Link and RemoveEntry are the only places that change the ring and the count. Removing
 * a selected child first takes it out of its selection, and releasing the reference comes last
 * because it may destroy the object.
 */
#include "gui/graph/editor/IGPGraphSublistImpl.h"

#include <new>
#include <utility>

#include "GP/IGPGraphSelection.h"
#include "common/text/CLQString.h"
#include "gui/graph/editor/GraphObjectIterators.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"
#include "gui/graph/editor/IGPGraphSelectionImpl.h"

IGPGraphSublistImpl::IGPGraphSublistImpl(Mode mode, IGPGraphObject* owner)
    : m_mode(mode), m_owner(mode == Mode::Member ? owner : nullptr)
{
    m_sentinel.list = this;
}

IGPGraphSublistImpl::~IGPGraphSublistImpl()
{
    // An object may outlive the list (an undo command holds it): it must not keep a link
    // to a freed entry or a parent that is going.
    while (m_sentinel.next != &m_sentinel) {
        CGraphListEntry* entry = m_sentinel.next;
        if (m_mode == Mode::Member) {
            IGPGraphObjectImpl* impl = MemberOf(entry);
            // Done before RemoveEntry, which may release the object's last reference. A parent
            // that is no longer this owner is left alone.
            if (impl->GetParent() == m_owner)
                impl->SetParent(nullptr);
        }
        RemoveEntry(entry);
    }
}

void IGPGraphSublistImpl::Add(IGPGraphObject* object)
{
    if (m_mode == Mode::Member) {
        // An object that is not one of the editor's own has no entry to link and is ignored.
        if (IGPGraphObjectImpl* impl = GraphObjectImplOf(object))
            AddMember(impl);
        return;
    }
    if (auto* entry = new (std::nothrow) CGraphListEntry)
        Link(entry, object);
}

void IGPGraphSublistImpl::AddMember(IGPGraphObjectImpl* impl)
{
    // The embedded entry fits into one ring only, so an object still in any member list is
    // refused, not moved: it must be removed there first. The parent is not set here.
    if (m_mode != Mode::Member || impl->GetListEntry() != nullptr)
        return;
    CGraphListEntry* entry = impl->GetMemberEntry();
    Link(entry, static_cast<IGPGraphObject*>(impl));
    impl->SetListEntry(entry);
}

void IGPGraphSublistImpl::Link(CGraphListEntry* entry, IGPGraphObject* object)
{
    entry->object = RefPtr<IGPGraphObject>(object);
    entry->list = this;
    // The new entry goes between the old last entry and the sentinel, so the order of adding is
    // the order of every walk.
    entry->previous = m_sentinel.previous;
    entry->next = &m_sentinel;
    m_sentinel.previous->next = entry;
    m_sentinel.previous = entry;
    ++m_count;
}

IGPGraphObjectImpl* IGPGraphSublistImpl::MemberOf(CGraphListEntry* entry)
{
    // The cast holds because AddMember is the only way into a member list. The entry must still
    // hold its object.
    return static_cast<IGPGraphObjectImpl*>(entry->object.Get());
}

void IGPGraphSublistImpl::Remove(IGPGraphObject* object)
{
    if (object == nullptr)
        return;
    // Takes out one entry at most: a plain list holding A, B, A keeps B, A after Remove(A).
    if (CGraphListEntry* entry = FindEntry(object))
        RemoveEntry(entry);
}

void IGPGraphSublistImpl::RemoveAll()
{
    // Each pass unlinks the first entry, so the sentinel's next link moves on until it points back
    // to the sentinel.
    while (m_sentinel.next != &m_sentinel)
        RemoveEntry(m_sentinel.next);
}

void IGPGraphSublistImpl::SelectIntersecting(IGPSurface* context, IGPGraphSelection* selection,
                                             const CGPRect* rect)
{
    if (selection == nullptr || rect == nullptr)
        return;
    // The selection may refuse objects, but never changes this list.
    for (CGraphListEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        IGPGraphObject* object = entry->object.Get();
        if (object != nullptr && object->IntersectsRect(context, rect))
            selection->Add(object);
    }
}

bool IGPGraphSublistImpl::IsAllDeleted()
{
    for (CGraphListEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        // Null entries of a plain list count as deleted, and an empty list answers true.
        if (entry->object && !entry->object->IsDeleted())
            return false;
    }
    return true;
}

IGPGraphObject* IGPGraphSublistImpl::GetFirst()
{
    return m_sentinel.next != &m_sentinel ? m_sentinel.next->object.Get() : nullptr;
}

IGPGraphObjectIterator* IGPGraphSublistImpl::CreateIterator(bool forward)
{
    return new (std::nothrow) IGPGraphSublistIterator(&m_sentinel, forward);
}

IGPGraphObject* IGPGraphSublistImpl::FindLayerAt(const CGPPoint* point, IGPSurface* context)
{
    CGraphListEntry* entry = FindHitEntry(point, context);
    if (entry == nullptr)
        return nullptr;
    IGPGraphSublist* children = entry->object->GetChildren();
    if (children == nullptr)
        return nullptr;
    // Descends through the first hit child at each level and answers the deepest one that has a
    // child list. If layer L holds layer M and M holds a shape under the point, the search in M's
    // children ends at the shape with null, so M is the answer all the way up.
    IGPGraphObject* deeper = children->FindLayerAt(point, context);
    return deeper != nullptr ? deeper : entry->object.Get();
}

IGPGraphObject* IGPGraphSublistImpl::FindObjectAt(const CGPPoint* point, bool deep, IGPSurface* context)
{
    CGraphListEntry* entry = FindHitEntry(point, context);
    if (entry == nullptr)
        return nullptr;
    // A deep search answers a nested layer, not the shape inside it; when no nested layer is hit,
    // the direct child is the answer, as in a shallow search.
    if (deep) {
        if (IGPGraphSublist* children = entry->object->GetChildren()) {
            if (IGPGraphObject* layer = children->FindLayerAt(point, context))
                return layer;
        }
    }
    return entry->object.Get();
}

IGPGraphObject* IGPGraphSublistImpl::FindByText(const char* text)
{
    // An empty text finds nothing, so objects without text are not matched by it.
    if (text == nullptr || text[0] == '\0')
        return nullptr;
    CLQString plain;
    for (CGraphListEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        IGPGraphObject* object = entry->object.Get();
        if (object == nullptr || object->IsDeleted())
            continue;
        object->GetText(&plain);
        if (plain.Equals(text))
            return object;
    }
    return nullptr;
}

CGraphListEntry* IGPGraphSublistImpl::FindEntry(IGPGraphObject* object)
{
    if (m_mode == Mode::Member) {
        IGPGraphObjectImpl* impl = GraphObjectImplOf(object);
        CGraphListEntry* entry = impl != nullptr ? impl->GetListEntry() : nullptr;
        // The object's entry may belong to another member list, so its list is checked before it
        // counts as found.
        return entry != nullptr && entry->list == this ? entry : nullptr;
    }
    for (CGraphListEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        if (entry->object.Get() == object)
            return entry;
    }
    return nullptr;
}

void IGPGraphSublistImpl::RemoveEntry(CGraphListEntry* entry)
{
    // The selection entry goes first: it points at this entry. The current object of the
    // selection stays as it is, even when it is this object.
    if (entry->selection != nullptr)
        entry->selection->owner->DropEntry(entry->selection);
    entry->previous->next = entry->next;
    entry->next->previous = entry->previous;
    --m_count;
    if (m_mode == Mode::Plain) {
        // Last: freeing the entry releases the object, which may go with it.
        delete entry;
        return;
    }
    // Must come before the reference is moved out below, since MemberOf reads the object from the
    // entry.
    MemberOf(entry)->SetListEntry(nullptr);
    entry->previous = entry;
    entry->next = entry;
    entry->list = nullptr;
    // Last: the list's reference may be the object's last, and the entry goes with it.
    RefPtr<IGPGraphObject> held = std::move(entry->object);
}

CGraphListEntry* IGPGraphSublistImpl::FindHitEntry(const CGPPoint* point, IGPSurface* context)
{
    if (point == nullptr)
        return nullptr;
    for (CGraphListEntry* entry = m_sentinel.next; entry != &m_sentinel; entry = entry->next) {
        IGPGraphObject* object = entry->object.Get();
        // The flags are tested before the hit test, so hidden and deleted objects do not cover
        // those after them; where children overlap, the earliest in the list wins.
        if (object != nullptr && !object->IsDeleted() && !object->IsHidden() &&
            object->HitTest(context, point))
            return entry;
    }
    return nullptr;
}
