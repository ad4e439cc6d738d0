#pragma once

#include <memory>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"
#include "gui/widgets/seats/CWidgetSeatTieNode.h"

// The tie seats of seats: a layout ties a widget to one of its seats, and the tie seat,
// which stands for that seat, holds the widget. A node counts its tie seat; neither counts
// the seat, whose end or the clearing of whose child removes its tie (a tie that kept its
// seat would keep it past its layout, which the seat and the tie seat name uncounted).
class CWidgetSeatTie
{
public:
    CWidgetSeatTie() = default;
    ~CWidgetSeatTie();

    CWidgetSeatTie(const CWidgetSeatTie&) = delete;
    CWidgetSeatTie& operator=(const CWidgetSeatTie&) = delete;

    // The seat's tie seat, made when missing (for the owner and the seat); it takes the
    // widget unless it holds it already. Null for a null seat or when memory runs out.
    CWidgetSeatTieNode* Set(IGPWidgetSeatImpl* seat, IGPWidget2* owner, IGPWidgetImpl* widget);
    CWidgetSeatTieNode* GetTie(const IGPWidgetSeatBase* seat) const;
    // The widget of the seat's tie seat; with isTieSeat the seat is taken as the tie seat
    // itself.
    IGPWidgetImpl* GetTiedWidget(IGPWidgetSeatImpl* seat, bool isTieSeat) const;
    // The seat's tie goes: its tie seat is untied (the widget released) and released.
    void Remove(const IGPWidgetSeatBase* seat);
    // Every tie goes, as Remove; what their widgets' ends remove meanwhile is taken out too.
    void RemoveAll();
    // No seat has a tie: a hit test can skip the sweep through the ties.
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        RefPtr<CWidgetSeatTieNode> tie;
    };

    // The node is out of the array already: the widget's end may come back here.
    static void Untie(std::unique_ptr<Node> node);

    CWidgetKeyedNodes<Node> m_nodes;
};
