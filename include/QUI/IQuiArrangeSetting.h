#pragma once

#include <cstdint>

#include "QUI/ForwardQUI.h"

// How a window or a popup is placed and sized: per axis a size mode with its value, an
// alignment, a minimum and a maximum, and four margins. Size modes are the keyword values
// of the size-mode parser plus 4 (1 fixed, 2 per ten thousand of the reference, 4 per ten
// thousand of the preferred length, 5 and 6 compress, 7 fill, 8 preferred plus value, 10-13
// fill bounded by size or value, 15 relative to a control's widget). Alignments: 1 start,
// 2 centre, 3 end, 7 centre but never before the start. The order of the operations is part
// of the contract between separately built libraries; user-interface thread only.
class IQuiArrangeSetting
{
public:
    // A widget held for mode 15 is released first. Mode 15 given here holds no widget: the
    // axis then takes the preferred length.
    virtual void SetHorzMode(uint8_t mode, int32_t value) = 0;
    virtual void SetVertMode(uint8_t mode, int32_t value) = 0;
    // The axis takes mode 15 with the flag (255 the smaller of the widget's and the preferred
    // length, 1 the larger, else the widget's) and holds the control's widget with a
    // reference (none for a null control, nor for a widget holding the control the popup
    // belongs to, which would then hold itself). The control is borrowed for the call.
    virtual void SetRelativeTo(bool horizontal, IQuiControl* control, uint8_t flag) = 0;
    virtual void SetHorzAlign(uint8_t alignment) = 0;
    virtual void SetVertAlign(uint8_t alignment) = 0;
    virtual void SetMinSize(bool horizontal, int32_t minimum) = 0;
    virtual void SetMaxSize(bool horizontal, int32_t maximum) = 0;
    // Subtracted from the left and top, added to the width and height, in this order.
    virtual void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) = 0;
    virtual ~IQuiArrangeSetting() = default;
};
