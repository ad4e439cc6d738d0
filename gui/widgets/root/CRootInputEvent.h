#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The record the window side hands to the window root's OnInput: one pointer, button,
// drag-and-drop input or hit-test probe. The root builds the widget-side record from it
// and, for a probe, copies what was hit back into it. Pointers are borrowed for the input;
// user-interface thread only.
class CRootInputEvent
{
public:
    // kind: 1 click outside, 2 mouse button, 3 pointer, 4 wheel, 5 drag and drop, 6
    // hit-test probe. The include flag starts at 1, the results cleared.
    CRootInputEvent(uint8_t kind, uint8_t detail, uint8_t secondDetail, uint32_t keyState, uintptr_t extra);

    uint8_t kind;
    // Kind 2: the button (1 left, 2 right, 3 middle); kind 1: the click kind (1 left, 3
    // right); kind 5: the drag record's button.
    uint8_t detail;
    // Kind 2: 0 press, 1 release, 2 double click; kind 3: 0 enter, 1 move, 2 leave; kind 5:
    // the drag kind.
    uint8_t secondDetail;
    // A hit-test probe may hit widgets that do not take input only while it is set.
    uint8_t includeInactive = 1;
    // The modifier state the window side reads (kind 5: the drag record's key flags).
    uint32_t keyState;
    // Kind 5: the drag data record; else 0.
    uintptr_t extra;
    // Kind 6: the widget under which the probe searches; null for the whole tree.
    IGPWidgetImpl* searchRoot = nullptr;
    // Kind 6: what the probe hit.
    IGPWidgetImpl* resultWidget = nullptr;
    IGPWidgetSeatImpl* resultSeat = nullptr;
    uintptr_t resultThird = 0;
};
