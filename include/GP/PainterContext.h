#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"

// What every painter call receives besides its surface and rectangle: built by the caller
// for the one call, every pointer borrowed for it.
struct PainterContext
{
    // 0 as the widget base fills it.
    uint32_t flags;
    // The widget being drawn.
    IGPWidget* widget;
    // The widget state record of the current pass (mouse, focus, selection, clicked, active
    // and enable states, the window's style-sheet stack); picks style variants.
    WidgetStateRecord* state;
    // Caller-specific item data (a text object, a calendar, a node), or null.
    void* item;
    // Painter parameters for this call, or null.
    IBDPropBag* params;
};
