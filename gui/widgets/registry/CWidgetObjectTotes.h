#pragma once

#include "BD/IBDPropBag.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// One property bag per widget or per seat, kept outside the object so that it stays small.
// The key is not counted: its owner removes the bag in its destructor.
class CWidgetObjectTotes
{
public:
    // The object's bag, borrowed until Remove; with create an empty bag (names without case
    // folding) is made when missing. Null otherwise, or when memory runs out.
    IBDPropBag* GetTote(const void* object, bool create);
    // Frees the object's bag.
    void Remove(const void* object);
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        RefPtr<IBDPropBag> bag;
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
