/*
 * Acts as the top of a graph: it leaves hit tests and trackers to its children and selection, and
 * indexes objects by layer and by slot. Register files an object under the numbers it reports, and
 * Unregister looks it up by the numbers it reports then. An object must therefore be unregistered
 * before its layer or slot number changes.
 */
#include "gui/graph/editor/CGraphDefaultRoot.h"

#include <cstddef>
#include <new>

#include "common/text/LQText.h"
#include "gui/graph/editor/IGPGraphSelectionImpl.h"
#include "gui/graph/editor/IGPGraphSublistImpl.h"

void CGraphDefaultRoot::ListDeleter::operator()(IGPGraphSublistImpl* list) const
{
    list->Destroy();
}

CGraphDefaultRoot::~CGraphDefaultRoot() = default;

bool CGraphDefaultRoot::IsKindOf(const char* kind)
{
    // The bases first: the editor's own kind, asked for on every child list add and removal,
    // is answered there without comparing.
    return CGraphLayerRect::IsKindOf(kind) || StrEqualNoCase(kind, kKindName);
}

const char* CGraphDefaultRoot::GetObjectId(char*, uint32_t, uint32_t selector)
{
    return selector == kRootIdSelector ? kKindName : "";
}

int32_t CGraphDefaultRoot::HitTestDeep(IGPSurface* context, const CGPPoint* point, CCallbackStack* stack,
                                       IGPGraphObject** out)
{
    // Returns before HitTestChildren, so without a child list neither the stack nor out is
    // touched.
    if (PeekChildren() == nullptr)
        return kGraphHitNothing;
    return HitTestChildren(context, point, stack, out);
}

void CGraphDefaultRoot::DrawTracker(IGPGraphTracker* tracker, IGPSurface* surface, const CGPPoint* origin)
{
    // The root shows no tracker of its own, only those of its selected objects.
    if (PeekSelection() != nullptr)
        PeekSelection()->DrawTrackers(tracker, surface, origin);
}

void CGraphDefaultRoot::Register(IGPGraphObject* object)
{
    if (object == nullptr || !object->UsesLayerLists(0))
        return;
    // Layer -2 gives position 127 + 2 = 129, so the vector grows to 130 entries; those skipped
    // stay null until an object needs them.
    const size_t position = static_cast<size_t>(LayerPosition(object->GetLayerNumber()));
    if (m_layerLists.size() <= position)
        m_layerLists.resize(position + 1);
    if (!m_layerLists[position]) {
        m_layerLists[position].reset(new (std::nothrow)
                                         IGPGraphSublistImpl(IGPGraphSublistImpl::Mode::Plain, nullptr));
    }
    // If the list could not be made, the object is left out of it but may still get its slot.
    if (m_layerLists[position])
        m_layerLists[position]->Add(object);
    // Number 0 takes no slot here, although a direct SetSlot call accepts it.
    if (object->GetState() && object->GetSlotNumber() != 0)
        SetSlot(object);
}

void CGraphDefaultRoot::Unregister(IGPGraphObject* object)
{
    if (object == nullptr)
        return;
    // The table does not hold its objects: one that leaves the graph must not stay behind
    // in it once it is freed.
    const uint8_t slot = object->GetSlotNumber();
    // Cleared only while the slot still holds this object, as a later one with the same number may
    // have replaced it.
    if (slot < m_slots.size() && m_slots[slot] == object)
        m_slots[slot] = nullptr;
    // Tested after the slot, because SetSlot also accepts objects that use no layer lists.
    if (!object->UsesLayerLists(0))
        return;
    if (IGPGraphSublist* list = GetLayerList(object->GetLayerNumber()))
        list->Remove(object);
}

IGPGraphSublist* CGraphDefaultRoot::GetLayerList(int8_t layer)
{
    const size_t position = static_cast<size_t>(LayerPosition(layer));
    return position < m_layerLists.size() ? m_layerLists[position].get() : nullptr;
}

int32_t CGraphDefaultRoot::SetSlot(IGPGraphObject* object)
{
    if (object == nullptr)
        return -1;
    const uint8_t index = object->GetSlotNumber();
    if (m_slots.size() <= index)
        m_slots.resize(static_cast<size_t>(index) + 1, nullptr);
    // The latest object wins. The index is 8 bits wide, so the table never grows past 256 entries.
    m_slots[index] = object;
    return index;
}

IGPGraphObject* CGraphDefaultRoot::GetSlot(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_slots.size())
        return nullptr;
    return m_slots[index];
}
