/*
 * Moves the choice from seat to seat, always telling the former widget 0 before the new one hears
 * 1.
 */
#include "gui/widgets/choosers/CWidgetRadioChooser.h"

#include <utility>

bool SeatValueIsSet(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return false;
    // Stays 0, and so reads as false, when the hook writes nothing.
    int32_t value = 0;
    seat->ChildHook2(nullptr, 1, &value);
    return value != 0;
}

bool CWidgetRadioChooser::GetCurrentValue()
{
    return SeatValueIsSet(m_chosen.Get());
}

void CWidgetRadioChooser::LetGo(bool notify)
{
    // Moved out first: m_chosen is already empty when SetValue calls out, and this reference keeps
    // the seat until then.
    RefPtr<IGPWidgetSeatImpl> former = std::move(m_chosen);
    if (former && former->GetWidget() != nullptr)
        former->GetWidget()->SetValue(0, notify);
}

void CWidgetRadioChooser::Select(IGPWidgetSeatImpl* seat, bool notify)
{
    if (seat == m_chosen.Get())
        return;
    LetGo(notify);
    m_chosen = RefPtr<IGPWidgetSeatImpl>(seat);
    if (seat != nullptr && seat->GetWidget() != nullptr)
        seat->GetWidget()->SetValue(1, notify);
}

void CWidgetRadioChooser::Unselect(IGPWidgetSeatImpl* seat, bool notify)
{
    if (seat != nullptr && seat == m_chosen.Get())
        LetGo(notify);
}

void CWidgetRadioChooser::Clear(bool notify)
{
    LetGo(notify);
}
