#pragma once

#include "QXV/IQXVObject.h"

// The root of the seat interfaces: the place through which a layout holds one child
// widget. Every seat answers IsTypeOf(13) and nothing else, which is how any code tells a
// seat from a widget (a widget's owner may be either). IGPWidgetPlacer declares what a seat
// does. Counted; used on the user-interface thread.
class IGPWidgetSeat : public IQXVObject
{
protected:
    ~IGPWidgetSeat() = default;
};
