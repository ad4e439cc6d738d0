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
