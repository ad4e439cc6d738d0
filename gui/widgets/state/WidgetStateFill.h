#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/WidgetStateRecord.h"

class CLQStateFiller;

// The parts of a widget state record that a supplier can fill, as NotifyParent codes name
// them.
inline constexpr uint32_t kFillDisplay = 0x01;
inline constexpr uint32_t kFillSelected = 0x04;
inline constexpr uint32_t kFillEnabled = 0x08;
inline constexpr uint32_t kFillMark = 0x20;
// The parts an arrangement of a widget by itself starts from (see FillArrangedState).
inline constexpr uint32_t kFillArrangedState = kFillDisplay | kFillSelected | kFillEnabled | kFillMark;

// Fills the record from the supplier (see note [filling] in WidgetStateFill.cpp) after
// saving its display, selected and mark bytes into saved. Without a supplier only the save
// happens. widget (may be null) may adjust the display state; value is the supplier's.
void FillWidgetState(WidgetStateRecord* state, WidgetStateRecord* saved, IGPWidgetImpl* widget,
                     uint32_t value, IGPStateSupplier* supplier);
// The same for the parts whose bits are set in *mask (display, selected, mark); each bit
// is cleared when its part was filled with a non-zero answer, so the mask left says what
// is still to be filled further up. Nothing is saved.
void FillWidgetStateMasked(uint32_t* mask, WidgetStateRecord* state, IGPWidgetImpl* widget, uint32_t value,
                           IGPStateSupplier* supplier);
// The same with a seat's own supplier, whose answers are called directly: every place of a
// multi-seater fills the record for each of its notifications.
void FillWidgetStateMasked(uint32_t* mask, WidgetStateRecord* state, IGPWidgetImpl* widget, uint32_t value,
                           CLQStateFiller* supplier);
// Puts the display, selected and mark bytes back from saved.
void RestoreWidgetState(WidgetStateRecord* state, const WidgetStateRecord* saved);

// The bytes a fill saves and restores: display, selected and mark.
inline void CopyStateBytes(WidgetStateRecord* to, const WidgetStateRecord& from)
{
    to->display = from.display;
    to->selected = from.selected;
    to->mark = from.mark;
}

// The answers of a whole fill, written as note [filling] says: a 0 answer leaves its byte.
inline void ApplyStateAnswers(WidgetStateRecord* state, uint8_t display, uint8_t layer, uint8_t mark)
{
    if (display != 0)
        state->display = display;
    if (layer != 0)
        state->selected = layer == 2 ? 1 : 0;
    if (mark != 0)
        state->mark = mark;
}
