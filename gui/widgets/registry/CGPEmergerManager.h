#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/containers/CLQObjectList.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

class CLQEmerger;

// The emerging widgets that stand by a seat, keyed by the seat: each emerger of the seat
// takes part in the seat's arrange passes, is handed to the window's emerger drawer when
// the seat draws, and hears of the seat's display change when the seat has no widget. A
// node counts its emergers; the seat is not counted: its destructor drops its node.
class CGPEmergerManager
{
public:
    // Adds the emerger to the seat's list (node made when missing); one already listed is
    // not added twice. Answers whether the emerger is listed: false for nulls or when memory
    // runs out.
    bool Add(IGPWidgetSeatBase* seat, CLQEmerger* emerger);
    // Removes it; a node whose list becomes empty is freed.
    void Remove(IGPWidgetSeatBase* seat, CLQEmerger* emerger);
    // Frees the seat's node, releasing its emergers.
    void RemoveSeat(IGPWidgetSeatBase* seat);
    // Each emerger of the seat runs its arrange step of the axis (0 horizontal) in the
    // seat's pass context.
    void Arrange(uint8_t axis, IGPWidgetSeatBase* seat, ArrangeContext* context);
    // Each emerger of the seat, its seat and the seat's rectangle in the window (the
    // context's seat rectangle moved by its origin) go to the window's emerger drawer, which
    // draws them after the tree and hit-tests them first. Nothing without a drawer.
    void Draw(IGPWidgetSeatBase* seat, WidgetDrawContext* context);
    // Each emerger of the seat hears OnStateChanged (code, a, b).
    void Notify(IGPWidgetSeatBase* seat, uint32_t code, uint32_t a, uint32_t b);
    // The number of emergers listed for the seat.
    int32_t CountOf(const IGPWidgetSeatBase* seat) const;
    // No seat has an emerger: a pass step and a seat's end skip the search.
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        CLQObjectList emergers; // counted
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
