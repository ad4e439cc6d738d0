#pragma once

#include "GP/ForwardGP.h"

// A window's collector of emerging widgets: during a draw pass each emerging seat adds
// itself with the widget it shows over the others and its rectangle, so that the window
// draws them after its tree, on top, and hit-tests them before it. Owned by the window
// context; user-interface thread only.
class IGPEmergerDrawer
{
public:
    // object: the widget the emerging seat belongs to; seat: the emerging seat; both
    // borrowed, the drawer takes a reference to each; rect copied. An entry with the same
    // or an equal object (IQXVObject::IsEqual) and the same seat only takes the new rectangle. Null
    // objects and seats are ignored.
    virtual void Add(IGPWidgetImpl* object, IGPWidgetSeatBase* seat, const CGPRect* rect) = 0;
    virtual ~IGPEmergerDrawer() = default;
};
