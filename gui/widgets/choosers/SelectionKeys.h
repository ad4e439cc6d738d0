#pragma once

#include <cstdint>

#include "gui/widgets/core/CWidgetInputEvent.h"

// note [adding to a selection]
// A press made with Ctrl held (bit 0x40 of the keyboard state) adds what it selects to a
// several-choice selection instead of replacing it: a click or a rubber band over a table's
// rows keeps the rows chosen before, in their order, and appends the rows it meets. Other
// keys change nothing; a single-choice selection is replaced whatever is held.
inline constexpr uint32_t kSelectionAddKey = 0x40;

// True when the event's keyboard state asks to add to the selection; false without an event.
inline bool AddsToSelection(const CWidgetInputEvent* event)
{
    return event != nullptr && (event->keyState & kSelectionAddKey) != 0;
}
