#include "gui/widgets/state/WidgetStateFill.h"

#include "GP/IGPStateSupplier.h"
#include "GP/WidgetStateRecord.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/state/CLQStateFiller.h"

// note [filling]
// A supplier answers 0 for a state it has nothing to say about, and the record keeps what
// the steps above wrote. Otherwise: the display answer, after the widget may adjust it,
// replaces the display byte; a layer answer sets the selected byte to whether it is 2
// (so layer 1 clears it); a mark answer replaces the mark byte. The supplier is asked with
// the widget's id (0 without a widget) and the caller's value.

namespace {

uint32_t IdOf(IGPWidgetImpl* widget)
{
    return widget != nullptr ? widget->GetId() : 0;
}

template <typename Supplier> uint8_t AskDisplay(IGPWidgetImpl* widget, uint32_t value, Supplier* supplier)
{
    uint8_t display = supplier->GetDisplayValue(IdOf(widget), value);
    if (widget != nullptr)
        widget->AdjustDisplay(&display);
    return display;
}

template <typename Supplier>
void FillMasked(uint32_t* mask, WidgetStateRecord* state, IGPWidgetImpl* widget, uint32_t value,
                Supplier* supplier)
{
    if (mask == nullptr || state == nullptr || supplier == nullptr)
        return;
    if ((*mask & kFillDisplay) != 0) {
        if (const uint8_t display = AskDisplay(widget, value, supplier); display != 0) {
            state->display = display;
            *mask &= ~kFillDisplay;
        }
    }
    if ((*mask & kFillSelected) != 0) {
        if (const uint8_t layer = supplier->GetLayerValue(IdOf(widget), value); layer != 0) {
            state->selected = layer == 2 ? 1 : 0;
            *mask &= ~kFillSelected;
        }
    }
    if ((*mask & kFillMark) != 0) {
        if (const uint8_t mark = supplier->GetMarkValue(IdOf(widget), value); mark != 0) {
            state->mark = mark;
            *mask &= ~kFillMark;
        }
    }
}

} // namespace

void FillWidgetState(WidgetStateRecord* state, WidgetStateRecord* saved, IGPWidgetImpl* widget,
                     uint32_t value, IGPStateSupplier* supplier)
{
    if (state == nullptr)
        return;
    if (saved != nullptr)
        CopyStateBytes(saved, *state);
    uint32_t all = kFillDisplay | kFillSelected | kFillMark;
    FillWidgetStateMasked(&all, state, widget, value, supplier);
}

void FillWidgetStateMasked(uint32_t* mask, WidgetStateRecord* state, IGPWidgetImpl* widget, uint32_t value,
                           IGPStateSupplier* supplier)
{
    FillMasked(mask, state, widget, value, supplier);
}

void FillWidgetStateMasked(uint32_t* mask, WidgetStateRecord* state, IGPWidgetImpl* widget, uint32_t value,
                           CLQStateFiller* supplier)
{
    FillMasked(mask, state, widget, value, supplier);
}

void RestoreWidgetState(WidgetStateRecord* state, const WidgetStateRecord* saved)
{
    if (state == nullptr || saved == nullptr)
        return;
    CopyStateBytes(state, *saved);
}
