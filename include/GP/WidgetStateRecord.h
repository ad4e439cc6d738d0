#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The per-widget state bytes that seats fill before their widget runs (arranges, draws,
// takes input or notifies its parent) and that behaviours, painters and styles read. A
// seat saves the display, selected, mark and enabled bytes before its step and puts them
// back after it, so each child sees its own seat's values. Built by the caller of a pass,
// on its stack; read and written on the user-interface thread.
struct WidgetStateRecord
{
    // 0 shown; 1 and 2 not drawn; 2 also hidden: nothing of the widget runs.
    uint8_t display = 0;
    // Non-zero while the widget shows the focus.
    uint8_t focus = 0;
    uint8_t reserved = 0;
    // 1 while the seat's layer state is 2 (selected); a seat of layer 1 clears it.
    uint8_t selected = 0;
    // The window enable value: 0 while the window is inactive.
    uint8_t enabled = 0;
    uint8_t inheritedEnabled = 0;
    uint8_t clicked = 0;
    // The pointer is over the widget.
    uint8_t hover = 0;
    // 0 normal, 1 hover, 2 pressed inside, 3 pressed outside.
    uint8_t mouseState = 0;
    // The seat's four-valued mark.
    uint8_t mark = 0;
    // The window's style-sheet stack, borrowed for the pass; null outside a window.
    IGPStyleSheetStack* styleSheets = nullptr;
};
