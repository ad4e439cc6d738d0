#pragma once

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"
#include "gui/widgets/seats/CWidgetSeatTieNode.h"

// The tie seats of seats: a layout ties a widget to one of its seats, and the tie seat,
// which stands for that seat, holds the widget. A node counts its tie seat, and the tie
// seat counts the seat it stands for, so a tied seat stays until its tie is removed (when
// its child is cleared, or by its layout).
class CWidgetSeatTie
{
public:
    // The seat's tie seat, made when missing (for the owner and the seat); it takes the
    // widget unless it holds it already. Null for a null seat or when memory runs out.
    CWidgetSeatTieNode* Set(IGPWidgetSeatImpl* seat, IGPWidget2* owner, IGPWidgetImpl* widget);
    CWidgetSeatTieNode* GetTie(const IGPWidgetSeatBase* seat) const;
    // The widget of the seat's tie seat; with isTieSeat the seat is taken as the tie seat
    // itself.
    IGPWidgetImpl* GetTiedWidget(IGPWidgetSeatImpl* seat, bool isTieSeat) const;
    void Remove(const IGPWidgetSeatBase* seat);
    // No seat has a tie: a hit test can skip the sweep through the ties.
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        RefPtr<CWidgetSeatTieNode> tie;
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
