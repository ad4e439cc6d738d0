#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The reference widgets that show a widget without owning it, keyed by the shown widget.
// A node counts the shown widget and lists each reference widget; see note [interception] in
// CGPRefrenceManager.cpp.
class CGPRefrenceManager
{
public:
    // Adds the reference widget to the widget's list (node made when missing); a reference
    // already listed is not added twice.
    void Add(IGPWidgetImpl* widget, IGPWidgetImpl* reference);
    // Removes it; a node whose list becomes empty is freed.
    void Remove(IGPWidgetImpl* widget, IGPWidgetImpl* reference);
    // Lets the references of the widget take the request; true when the request ends here.
    bool Intercept(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request);
    bool IsEmpty() const { return m_nodes.GetCount() == 0; }

private:
    struct Node
    {
        explicit Node(IGPWidgetImpl* shown) : widget(shown) {}

        RefPtr<IGPWidgetImpl> widget;
        // Not counted: each reference widget removes itself before it goes.
        std::vector<IGPWidgetImpl*> references;
    };

    CWidgetKeyedNodes<Node> m_nodes;
};
