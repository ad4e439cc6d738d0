#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/WidgetStateRecord.h"

// The record handed down with key and text input. The widget state is all zero but its
// two enable bytes (the window's enable value) and its mark byte (1); a widget whose
// record reads display 2 is hidden and is offered nothing. Every pointer is borrowed for
// the input; user-interface thread only.
class CWidgetKeyEvent
{
public:
    // root: the window root for key input, null for text.
    CWidgetKeyEvent(IGPWindow* window, uint8_t windowEnable, WindowWidgetContext* windowContext,
                    IGPWidget2* root);

    uint8_t handled = 0;
    // 1 while the window's key handlers are being offered the key.
    uint8_t dispatch = 0;
    // 1 while a sash hands the key to its focused widget, so that the sashes below do not
    // offer it to the window's current sash again.
    uint8_t throughSash = 0;
    // The window's focused widget once it was offered the input ahead of the tree, so that
    // it is not offered the same input again on the way through the tree.
    IGPWidgetImpl* askedFirst = nullptr;
    IGPWindow* window = nullptr;
    WidgetStateRecord state;
    WindowWidgetContext* windowContext = nullptr;
    IGPWidget2* root = nullptr;
};
