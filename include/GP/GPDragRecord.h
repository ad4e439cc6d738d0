#pragma once

#include <cstdint>

class IBDDragData;

// What a drop-target window tells its owner (IGPWindowNotifier::OnDragDrop) in each phase of
// a drag over it. The owner answers the drop effect through the data's kind (1 copy,
// 2 move, 0 none).
struct GPDragRecord
{
    static constexpr uint8_t kEnter = 0;
    static constexpr uint8_t kOver = 1;
    static constexpr uint8_t kLeave = 2;
    static constexpr uint8_t kDrop = 3;

    uint8_t phase;
    // 1 left, 3 right, 2 middle, 0 none.
    uint8_t button;
    // 0x10 Alt, 0x20 Shift, 0x40 Ctrl.
    uint16_t modifiers;
    // The dragged data, borrowed for the call.
    IBDDragData* data;
};
