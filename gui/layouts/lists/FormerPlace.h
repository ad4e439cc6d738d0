#pragma once

#include "GP/ForwardGP.h"

// Before a layout seats a widget, the widget leaves the seat it stands in elsewhere (its
// owner layout removes that seat): a widget has one place in a tree, and a widget held by
// two seats would be drawn twice and answer one of them as its parent. The caller holds a
// reference meanwhile. Answers whether the widget is free now: false while something still
// owns it (a seat its layout would not give up, or a widget that holds it directly).
bool LeaveFormerPlace(IGPWidgetImpl* widget);
