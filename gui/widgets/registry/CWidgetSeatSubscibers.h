#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The seats subscribed to an object, in two lists per object; the axes of size mode 14
// register their seat in the first. Nothing is counted: an axis record holds its object
// and removes its seat from here before it releases the object, and a seat's records go
// with the seat. A seat is listed once per subscription, so two axes that subscribe to
// one object list their seat twice and each removal takes one.
class CWidgetSeatSubscibers
{
public:
    // Adds the subscriber to the object's first or second list (node made when missing);
    // false when memory runs out or either pointer is null.
    bool Add(const IQXVObject* object, bool firstList, IGPWidgetSeatBase* subscriber);
    // Removes one listing of the subscriber; a node left with two empty lists goes.
    void Remove(const IQXVObject* object, bool firstList, IGPWidgetSeatBase* subscriber);
    // The object's list, borrowed until the next change; null when the object has no node.
    const std::vector<IGPWidgetSeatBase*>* GetList(const IQXVObject* object, bool firstList) const;

private:
    struct Node
    {
        std::vector<IGPWidgetSeatBase*> lists[2]; // not counted
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
