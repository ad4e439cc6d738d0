#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"

struct WindowWidgetContext;

// What ArrangeWidget arranged a widget with: an arrangement asked again with the same
// values, after nothing marked the widget changed, would place every seat where it stands.
// See note [kept arrangement] in ArrangeWidget.cpp. The pointers are compared, never
// followed.
struct KeptArrangement
{
    CGPRect rect;
    WindowWidgetContext* windowContext = nullptr;
    IGPSurface* surface = nullptr;
    uint8_t repeatFlag = 0;
    // The state bytes the widget and its seat chain filled, in WidgetStateRecord's order
    // from display to mark.
    uint8_t state[10] = {};

    bool operator==(const KeptArrangement&) const = default;
};
