#pragma once

#include "gui/layouts/lists/UserValueSeat.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

// A layer seat with a user value.
using CWidgetSeatLayerNodeUserPtr = UserValueSeat<CWidgetSeatLayerNode>;
