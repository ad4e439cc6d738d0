#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// One widget's step of a request on its way to the window root (the base answer of
// IGPWidget2::BubbleRequest); see note [request bubbling] in WidgetRequestRouting.cpp.
void RouteWidgetRequest(IGPWidgetImpl* widget, uint8_t code, CWidgetRequest* request);
