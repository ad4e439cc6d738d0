#include "gui/widgets/events/WidgetEventFiring.h"

#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetEventSender.h"
#include "gui/widgets/events/CWidgetEventers.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"

// note [events]
// FireEvent offers the event to the widget's subscribers (CWidgetEventers); unhandled, it
// climbs to the parent's RaiseEvent while the widget passes events on (bit 29), the
// sender record naming the child it came through. With the through-RaiseEvent flag the
// widget's own RaiseEvent (which a class may override) starts the climb instead. An object
// a handler left in the result slot is released at the end. A widget without subscribers
// gets no list for a fire: an empty list handles nothing. The widget holds a reference to
// itself while its subscribers and its parents run.

namespace {

// The widget's subscribers, null when it has none; no list is made.
CWidgetEventers* SubscribersOf(IGPWidgetImpl* widget)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetEventersRegistry* eventers = registry != nullptr ? registry->GetEventers() : nullptr;
    return eventers != nullptr ? eventers->Get(widget, false) : nullptr;
}

bool FireSubscribers(IGPWidgetImpl* widget, IGPWidget2* sender, uint32_t code, IBDPropBag* params,
                     IQXVObject** result)
{
    CWidgetEventers* subscribers = SubscribersOf(widget);
    return subscribers != nullptr && subscribers->Fire(sender, code, params, result);
}

// The parent's RaiseEvent, while the widget passes events on.
bool ClimbToParent(IGPWidgetImpl* widget, WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                   IQXVObject** result)
{
    IGPWidget2* parent = widget->GetPassEvents() ? widget->GetParent() : nullptr;
    if (parent == nullptr)
        return false;
    if (record != nullptr)
        record->cameThrough = widget;
    return parent->RaiseEvent(record, code, params, result);
}

} // namespace

bool FireWidgetEvent(IGPWidgetImpl* widget, IGPWidget2* sender, uint32_t code, IBDPropBag* params,
                     bool throughRaiseEvent)
{
    RefPtr<IGPWidgetImpl> protector(widget);
    WidgetEventSender record{sender, widget, nullptr};
    IQXVObject* result = nullptr;
    bool handled = false;
    if (throughRaiseEvent)
        handled = widget->RaiseEvent(&record, code, params, &result);
    else
        handled = FireSubscribers(widget, sender, code, params, &result) ||
                  ClimbToParent(widget, &record, code, params, &result);
    if (result != nullptr)
        result->Release();
    return handled;
}

bool RaiseWidgetEvent(IGPWidgetImpl* widget, WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                      IQXVObject** result)
{
    RefPtr<IGPWidgetImpl> protector(widget);
    IGPWidget2* sender = record != nullptr ? record->sender : nullptr;
    return FireSubscribers(widget, sender, code, params, result) ||
           ClimbToParent(widget, record, code, params, result);
}
