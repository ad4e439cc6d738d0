#pragma once

#include <memory>
#include <unordered_map>

#include "GP/ForwardGP.h"
#include "gui/widgets/events/CWidgetEventers.h"

// The event subscriber lists of the widgets, keyed by widget. Nothing walks the lists in
// order, so they stand in a hash map: every widget that takes a subscriber adds one and
// every widget destroyed removes its own, which a sorted array pays for by shifting its
// tail.
class CWidgetEventersRegistry
{
public:
    // The widget's list, borrowed until Remove; made when asked (null when memory runs out).
    CWidgetEventers* Get(const IGPWidget2* widget, bool create);
    // Whether the widget has a subscriber; no search while no widget has a list.
    bool HasSubscribers(const IGPWidget2* widget) const;
    // No widget has a list.
    bool IsEmpty() const { return m_lists.empty(); }
    // When the source has subscribers, the copy's list is made and takes every one of them
    // with its priority and always flag.
    void CopyTo(const IGPWidget2* source, const IGPWidget2* copy);
    // Frees the widget's list, taken out of the map first.
    void Remove(const IGPWidget2* widget);

private:
    CWidgetEventers* Find(const IGPWidget2* widget) const;

    std::unordered_map<const IGPWidget2*, std::unique_ptr<CWidgetEventers>> m_lists;
};
