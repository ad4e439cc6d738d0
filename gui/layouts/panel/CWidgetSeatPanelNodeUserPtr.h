#pragma once

#include "gui/layouts/lists/UserValueSeat.h"
#include "gui/widgets/lists/CWidgetSeatPanelNode.h"

// A panel seat with a user value.
using CWidgetSeatPanelNodeUserPtr = UserValueSeat<CWidgetSeatPanelNode>;
