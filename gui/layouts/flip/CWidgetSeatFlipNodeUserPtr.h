#pragma once

#include "gui/layouts/lists/UserValueSeat.h"
#include "gui/widgets/seats/CWidgetSeatFlipNode.h"

// A flip seat with a user value: the child's display time in milliseconds for the play.
using CWidgetSeatFlipNodeUserPtr = UserValueSeat<CWidgetSeatFlipNode>;
