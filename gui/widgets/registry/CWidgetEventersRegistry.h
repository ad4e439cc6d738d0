#pragma once

#include "GP/ForwardGP.h"
#include "gui/widgets/events/CWidgetEventers.h"
#include "gui/widgets/registry/CWidgetKeyedNodes.h"

// The event subscriber lists of the widgets, keyed by widget.
class CWidgetEventersRegistry
{
public:
    // The widget's list, borrowed until Remove; made when asked (null when memory runs out).
    CWidgetEventers* Get(const IGPWidget2* widget, bool create);
    // Whether the widget has a subscriber; no search while no widget has a list.
    bool HasSubscribers(const IGPWidget2* widget) const;
    // When the source has subscribers, the copy's list is made and takes every one of them
    // with its priority and always flag.
    void CopyTo(const IGPWidget2* source, const IGPWidget2* copy);
    // Frees the widget's list.
    void Remove(const IGPWidget2* widget);

private:
    CWidgetKeyedNodes<CWidgetEventers> m_lists;
};
