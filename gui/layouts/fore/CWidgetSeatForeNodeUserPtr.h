#pragma once

#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/layouts/lists/UserValueSeat.h"

// A fore seat with a user value.
using CWidgetSeatForeNodeUserPtr = UserValueSeat<CWidgetSeatForeNode>;
