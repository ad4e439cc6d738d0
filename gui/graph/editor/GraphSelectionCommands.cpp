#include "gui/graph/editor/GraphSelectionCommands.h"

#include <cstddef>

#include "GP/IGPGraphSelection.h"
#include "GP/IGPGraphSublist.h"
#include "common/graphics/CGPRect.h"
#include "gui/graph/editor/GraphCoordinates.h"
#include "gui/graph/editor/IGPGraphObjectImpl.h"

void CGraphCommandOffset::DoOne(IGPGraphObject* object)
{
    object->Offset(m_dx, m_dy);
}

void CGraphCommandOffset::UndoOne(IGPGraphObject* object)
{
    object->Offset(SaturatingNegate(m_dx), SaturatingNegate(m_dy));
}

CGraphCommandDelete::~CGraphCommandDelete()
{
    // An object whose layer has gone already has no parent and no list link left.
    for (const RefPtr<IGPGraphObject>& object : GetObjects()) {
        if (!object->IsDeleted())
            continue;
        IGPGraphObject* parent = object->GetParent();
        IGPGraphSublist* children = parent != nullptr ? parent->GetChildren() : nullptr;
        if (children == nullptr)
            continue;
        children->Remove(object.Get());
        // Out of the graph for good, as an undone add leaves it: no link to a layer that
        // may go before it.
        if (IGPGraphObjectImpl* impl = GraphObjectImplOf(object.Get()))
            impl->SetParent(nullptr);
    }
}

void CGraphCommandClearSelection::DoOne(IGPGraphObject* object)
{
    if (IGPGraphSelection* selection = GetLayerSelection())
        selection->Remove(object);
}

void CGraphCommandClearSelection::UndoOne(IGPGraphObject* object)
{
    if (IGPGraphSelection* selection = GetLayerSelection())
        selection->Add(object);
}

void CGraphCommandFlip::Do()
{
    const auto& objects = GetObjects();
    const size_t count = objects.size();
    for (size_t i = 0; i < count / 2; ++i) {
        IGPGraphObject* first = objects[i].Get();
        IGPGraphObject* second = objects[count - 1 - i].Get();
        CGPRect firstBounds;
        CGPRect secondBounds;
        first->GetBounds(&firstBounds);
        second->GetBounds(&secondBounds);
        first->MoveTo(secondBounds.left, secondBounds.top);
        second->MoveTo(firstBounds.left, firstBounds.top);
    }
}
