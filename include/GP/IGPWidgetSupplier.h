#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Hands the demanders below a supply room or supplier widget the real widget they stand
// for. Not counted: the widget that holds it does not own it.
class IGPWidgetSupplier
{
public:
    // Whether an application supplier is present.
    virtual bool IsSet() = 0;
    // True when the size was answered without making a widget.
    virtual bool Measure(IGPWidgetImpl* demander, int32_t* width, int32_t* height) = 0;
    // The widget for this demander, kept by the supplier; null when it has none.
    virtual IGPWidgetImpl* GetWidget(IGPWidgetImpl* demander) = 0;
    virtual ~IGPWidgetSupplier() = default;
};
