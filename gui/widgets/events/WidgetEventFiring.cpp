#include "gui/widgets/events/WidgetEventFiring.h"

#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetEventSender.h"
#include "gui/widgets/events/CWidgetEventers.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [events]
// FireEvent offers the event to the widget's subscribers (CWidgetEventers); unhandled, it
// climbs to the parent's RaiseEvent while the widget passes events on (bit 29), the
// sender record naming the child it came through. With the through-RaiseEvent flag the
// widget's own RaiseEvent (which a class may override) starts the climb instead. An object
// a handler left in the result slot is released at the end. A widget without subscribers
// gets no list for a fire: an empty list handles nothing. The widget holds a reference to
// itself while its subscribers and its parents run.
//
// note [who hears an event]
// A fire that no subscriber and no class of its own reaches has nothing to show for its
// bag, and building the bag is most of its cost (the span event of every seat an
// arrangement places). WidgetEventHasListener walks the way FireEvent would climb: the
// widget's and each ancestor's subscribers (no search at all while no widget has any),
// and each parent's RaiseEvent. A parent whose class answers RaiseEvent itself may read
// the bag, so it counts as a listener; one whose RaiseEvent is the base's only climbs on.
// Which RaiseEvent a parent runs is read from its table the way GCC and MinGW give the
// final overrider of a bound virtual member function; where that reads a thunk or an import
// stub rather than the base's own function, the parent counts as a listener, so a doubt
// only costs the bag.
//
// The seats of one parent all climb the same way from it, so the answer from a parent up
// is kept with a stamp that every change it depends on moves on (NoteEventClimbChanged):
// subscribers, pass-events flags, owners of widgets and seats, and their ends. It is kept
// only where each widget above finds its parent the base way (a class may answer
// GetParent from anything) and each seat between answers its owner the base way.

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

// See note [who hears an event]. Reading the function a virtual call reaches is a GCC
// extension; clang (the fuzz build) answers no, as for a widget that overrides RaiseEvent,
// so the event is built whenever a parent passes it on: slower, never wrong.
bool RaisesTheBaseWay(IGPWidget2* widget)
{
#if defined(__GNUC__) && !defined(__clang__)
    using RaiseEventFunction = bool (*)(IGPWidget2*, WidgetEventSender*, uint32_t, IBDPropBag*, IQXVObject**);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    const auto overrider = (RaiseEventFunction)(widget->*(&IGPWidget2::RaiseEvent));
    const auto base = (RaiseEventFunction)(&IGPWidgetImpl::RaiseEvent);
#pragma GCC diagnostic pop
    return overrider == base;
#else
    (void)widget;
    return false;
#endif
}

// Whether the widget's parent is its owner's the base way, so that only the changes
// NoteEventClimbChanged hears can change it; the same GCC extension as above.
bool FindsParentTheBaseWay(IGPWidgetImpl* widget)
{
#if defined(__GNUC__) && !defined(__clang__)
    using GetParentFunction = IGPWidget2* (*)(IGPWidget2*);
    using GetOwnerFunction = IGPWidget2* (*)(IGPWidgetSeatBase*);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    if ((GetParentFunction)(widget->*(&IGPWidget2::GetParent)) !=
        (GetParentFunction)(&IGPWidgetImpl::GetParent))
        return false;
    IQXVObject* owner = widget->GetOwner();
    if (owner == nullptr || !owner->IsTypeOf(kKindSeat))
        return true;
    auto* seat = static_cast<IGPWidgetSeatBase*>(owner);
    return (GetOwnerFunction)(seat->*(&IGPWidgetSeatBase::GetOwner)) ==
           (GetOwnerFunction)(&IGPWidgetSeatImpl::GetOwner);
#pragma GCC diagnostic pop
#else
    (void)widget;
    return false;
#endif
}

// The climb from a parent the event reached; keepable is cleared where the answer rests
// on a class's own GetParent or GetOwner.
bool ClimbHears(IGPWidget2* parent, CWidgetEventersRegistry* eventers, bool* keepable)
{
    for (IGPWidget2* next = parent; next != nullptr;) {
        if (!RaisesTheBaseWay(next))
            return true;
        // Its RaiseEvent is the widget base's own, so it is a widget base.
        auto* at = static_cast<IGPWidgetImpl*>(next);
        if (eventers != nullptr && eventers->HasSubscribers(at))
            return true;
        if (!at->GetPassEvents())
            return false;
        if (!FindsParentTheBaseWay(at))
            *keepable = false;
        next = at->GetParent();
    }
    return false;
}

// The answer kept from the last climb: see note [who hears an event].
uint64_t s_climbStamp = 1;
struct KeptClimb
{
    const IGPWidget2* from = nullptr;
    uint64_t stamp = 0;
    bool hears = false;
} s_keptClimb;

} // namespace

void NoteEventClimbChanged()
{
    ++s_climbStamp;
}

bool WidgetEventHasListener(IGPWidgetImpl* widget)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetEventersRegistry* eventers = registry != nullptr ? registry->PeekEventers() : nullptr;
    if (eventers != nullptr && eventers->IsEmpty())
        eventers = nullptr; // no widget has a subscriber: only the classes are asked
    if (eventers != nullptr && eventers->HasSubscribers(widget))
        return true;
    IGPWidget2* parent = widget->GetPassEvents() ? widget->GetParent() : nullptr;
    if (parent == nullptr)
        return false;
    if (s_keptClimb.from == parent && s_keptClimb.stamp == s_climbStamp)
        return s_keptClimb.hears;
    bool keepable = true;
    const bool hears = ClimbHears(parent, eventers, &keepable);
    if (keepable)
        s_keptClimb = KeptClimb{parent, s_climbStamp, hears};
    return hears;
}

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
