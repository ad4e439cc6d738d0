#pragma once

#include <vector>

#include "GP/ForwardGP.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// Uncounted pointers to widgets that must not outlive them (the link layout's two linked
// widgets): each watched widget has an entry keyed by its address listing the slots that
// point at it, and the widget's destructor clears every slot (see note [destruction] in
// IGPWidgetImpl.cpp). No reference is taken, so a slot inside the watched widget's own
// subtree makes no cycle. The slots are borrowed: their holder stops watching before it
// goes. User-interface thread only.
class CWidgetWeakSlots
{
public:
    // The slot is cleared when the widget goes; false when memory runs out (nothing is
    // watched then). Watching a slot twice lists it once.
    bool Watch(const IGPWidgetImpl* widget, IGPWidgetImpl** slot);
    // The slot no longer follows the widget; nothing for a slot not listed.
    void Unwatch(const IGPWidgetImpl* widget, IGPWidgetImpl** slot);
    // Every slot watching the widget becomes null, and the entry goes.
    void ClearWidget(const IGPWidgetImpl* widget);
    // The number of slots watching the widget.
    int32_t CountSlots(const IGPWidgetImpl* widget) const;

private:
    struct Node
    {
        std::vector<IGPWidgetImpl**> slots;
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
