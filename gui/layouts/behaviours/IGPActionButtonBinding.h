#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IGPWidgetImpl;

// A target of an action button's value binding that is neither a widget nor a seat: it is
// told the list's value when bound, every new value, and its removal. The button holds it
// with a reference while it is bound. User-interface thread only.
class IGPActionButtonBinding : public IQXVObject
{
public:
    // Bound to the list (0-3) with the argument; value: the list's current value.
    virtual void OnBound(uint8_t list, uint32_t argument, int32_t value) = 0;
    virtual void OnUnbound(uint8_t list) = 0;
    // notify: the value changed by an action (true) or by synchronising (false).
    virtual void OnValueChanged(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool notify) = 0;

protected:
    ~IGPActionButtonBinding() = default;
};
