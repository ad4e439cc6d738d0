#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "common/containers/CLQObjectList.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The objects a seat is related to, each with a mask of relation flags (flag 4: the
// layer state is shared, see IGPWidgetPlacer::SetLayer). A seat's list counts its objects;
// the seat itself is not counted by its own node, which its destructor or the clearing of
// its child takes out (RemoveSeat).
class CWidgetSeatRelation
{
public:
    // ORs the mask into the object's entry in the seat's list (made when missing); nothing
    // for nulls or when memory runs out.
    void Relate(IGPWidgetSeatBase* seat, IQXVObject* object, uint32_t mask);
    // Clears the mask's bits; an entry left without bits goes, and a seat left without
    // entries loses its node.
    void Unrelate(IGPWidgetSeatBase* seat, IQXVObject* object, uint32_t mask);
    // A new iterator over the seat's list (objects, with their masks as values), owned by
    // the caller, who destroys it before the list changes; null when the seat has none.
    IQXVObjectIterator* NewIterator(IGPWidgetSeatBase* seat);
    // The seat's node goes, and the seat leaves every other seat's list.
    void RemoveSeat(IGPWidgetSeatBase* seat);
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        CLQObjectList objects{CLQObjectList::Values::With};
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
