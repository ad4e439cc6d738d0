#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// Widgets that watch a seat: each seat may have one alert widget, which takes part in the
// seat's arrange passes and is drawn with it. The alert widget is counted; the seat is not:
// its destructor removes its entry.
class CGPAlertManager
{
public:
    // The seat's alert widget becomes the widget (a reference taken, a former one released);
    // false for nulls or when memory runs out.
    bool Add(IGPWidgetSeatBase* seat, IGPWidgetImpl* widget);
    // The seat's alert widget runs the pass of the axis with the same frames.
    void NotifyArrange(bool horizontal, IGPWidgetSeatBase* seat, ArrangeContext* frame,
                       ArrangeContext* parentFrame);
    // The seat's alert widget draws.
    void NotifyDraw(IGPWidgetSeatBase* seat, IGPSurface* surface, WidgetDrawContext* context);
    // The seat's index among the watched seats, -1 when it has no alert widget.
    int32_t IndexOf(const IGPWidgetSeatBase* seat) const;
    // The seat's alert widget, borrowed; null without one.
    IGPWidgetImpl* Get(const IGPWidgetSeatBase* seat) const;
    // Releases the seat's alert widget.
    void Remove(const IGPWidgetSeatBase* seat);
    // No seat has an alert widget: a pass step and a seat's end skip the search.
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        RefPtr<IGPWidgetImpl> widget;
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
