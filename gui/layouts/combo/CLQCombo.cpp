/*
 * Builds the combo as a box in which seat order carries the meaning: the field first, the drop
 * button last. The accessors look the seats up by that order on each call, so a seat appended
 * later would be taken for the button.
 */
#include "gui/layouts/combo/CLQCombo.h"

#include <new>

#include "common/object/MakeRef.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"

namespace {

// The span the combo's seats share across the box.
constexpr uint8_t kComboVerticalSpan = 2;

} // namespace

CLQCombo::CLQCombo(IGPWidgetImpl* field, uint32_t initialCount) : CLKLayoutBox(0, initialCount)
{
    IGPWidgetSeatImpl* fieldSeat = field != nullptr ? InsertChild(field, false) : nullptr;
    // Covers a failed insert as well as a null field.
    if (fieldSeat == nullptr)
        fieldSeat = AppendEmptySeat();
    if (fieldSeat != nullptr)
        fieldSeat->SetHorzMode(kModeFill, 0);
    RefPtr<CLQPopup> button = MakeRef<CLQPopup>(static_cast<IGPPopupperProvider*>(nullptr), 1u);
    if (button)
        (void)InsertChild(button.Get(), false);
    if (CSeatsArrangeSetting* setting = GetArrangeSetting(true))
        setting->SetSpan(false, kComboVerticalSpan);
}

IQXVObject* CLQCombo::Clone(uint32_t)
{
    return new (std::nothrow) CLQCombo(*this, 1);
}

IGPWidgetImpl* CLQCombo::GetPopupWidget()
{
    return GetSeatWidget(GetLastSeat());
}

CLQPopup* CLQCombo::GetPopup()
{
    return dynamic_cast<CLQPopup*>(GetPopupWidget());
}

IGPWidgetImpl* CLQCombo::GetFieldWidget()
{
    // A combo whose button could not be made has only its field seat.
    IGPWidgetSeatImpl* first = GetFirstSeat();
    // A lone seat holding a popup is taken for the button without a field seat, so the answer is
    // null.
    return first != GetLastSeat() || GetPopup() == nullptr ? GetSeatWidget(first) : nullptr;
}

void CLQCombo::SetFieldWidget(IGPWidgetImpl* widget)
{
    IGPWidgetSeatImpl* first = GetFirstSeat();
    // With only the button seated, filling the first seat would replace the button.
    if (widget == nullptr || first == nullptr || (first == GetLastSeat() && GetPopup() != nullptr))
        return;
    SetSeatWidget(first, widget);
}
