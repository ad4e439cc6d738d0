#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// The base answers of IGPWidgetImpl::FireEvent and IGPWidget2::RaiseEvent; see note
// [events] in WidgetEventFiring.cpp. Both answer whether the event was handled.
bool FireWidgetEvent(IGPWidgetImpl* widget, IGPWidget2* sender, uint32_t code, IBDPropBag* params,
                     bool throughRaiseEvent);
bool RaiseWidgetEvent(IGPWidgetImpl* widget, WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                      IQXVObject** result);
// Whether an event the widget fires without the through-RaiseEvent flag may be read by
// anyone: a subscriber of the widget or of an ancestor the climb reaches, or an ancestor
// on the way whose class answers RaiseEvent itself. A widget that raises an event only for
// its listeners asks this before it builds the event's bag.
bool WidgetEventHasListener(IGPWidgetImpl* widget);
// Called by every change that may alter what WidgetEventHasListener answers for an
// ancestor: a subscriber list's change, a pass-events flag, a widget's or a seat's owner,
// the end of a widget or a seat. The answer above a parent is kept until the next one.
void NoteEventClimbChanged();
