#pragma once

#include "gui/layouts/lists/UserValueSeat.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

// A tree node with a user value.
using CWidgetSeatTreeNodeUserPtr = UserValueSeat<CWidgetSeatTreeNode>;
