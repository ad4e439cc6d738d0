#pragma once

#include "GP/ForwardGP.h"

// Points an uncounted slot at a widget through the registry's weak slots, so that the
// widget's end clears the slot; the widget the slot named before is no longer watched from
// it. Null empties the slot; a widget that cannot be watched (memory ran out) leaves it
// null, since the slot could not see it go. The slot's holder empties it before it goes.
void SetWatchedWidget(IGPWidgetImpl** slot, IGPWidgetImpl* widget);
