#pragma once

#include "QXV/IQXVObject.h"

// The handle type under which painters, providers and bindings receive a widget. It adds
// no operation to IQXVObject; IGPWidget2 is the widget interface proper.
class IGPWidget : public IQXVObject
{
protected:
    ~IGPWidget() = default;
};
