#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// What the widget layer asks of an open window root: the registry keeps the roots whose
// platform window is bound and asks them before a widget bubbles an arrange request.
// Not counted: a root adds itself to the registry when bound and removes itself when it
// closes. Called on the user-interface thread.
class IGPWidgetRooter
{
public:
    // Whether the root already holds the widget (borrowed) for the request code; for code 8,
    // whether it is pending in the current arrange batch level. False for other codes.
    virtual bool IsRequestPending(IGPWidgetImpl* widget, uint8_t code) = 0;

protected:
    ~IGPWidgetRooter() = default;
};
