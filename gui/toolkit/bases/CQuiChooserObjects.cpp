#include "gui/toolkit/bases/CQuiChooserObjects.h"

#include <new>

#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

IGPWidgetSeat* CQuiRadioChooserImpl::GetSelection()
{
    return m_chooser.GetCurrentSeat();
}

// A seat of no layout of this library is refused rather than chosen: the widget chooser
// keeps and tells only the widget layer's seats.
void CQuiRadioChooserImpl::Select(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    if (seat == nullptr || impl != nullptr)
        m_chooser.Select(impl, true);
}

void CQuiSelectionChooserImpl::Select(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    if (seat == nullptr || impl != nullptr)
        m_chooser.Select(impl, true);
}

void CQuiSelectionChooserImpl::Unselect(IGPWidgetSeat* seat)
{
    if (IGPWidgetSeatImpl* impl = SeatImplOf(seat))
        m_chooser.Unselect(impl, true);
}

bool CQuiSelectionChooserImpl::IsSelected(IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    return impl != nullptr && m_chooser.IsSelected(impl);
}

IGPWidgetSeat* CQuiSelectionChooserImpl::GetCurrent()
{
    return m_chooser.GetCurrentSeat();
}

CQuiRadioChooser* NewQuiRadioChooser()
{
    return new (std::nothrow) CQuiRadioChooserImpl();
}

CQuiSelectionChooser* NewQuiSelectionChooser(bool multiple)
{
    return new (std::nothrow) CQuiSelectionChooserImpl(multiple);
}

IGPWidget2Chooser* WidgetChooserOf(CQuiSelectionChooser* chooser)
{
    auto* impl = dynamic_cast<CQuiSelectionChooserImpl*>(chooser);
    return impl != nullptr ? impl->GetWidgetChooser() : nullptr;
}

CWidgetRadioChooser* RadioWidgetChooserOf(CQuiRadioChooser* chooser)
{
    auto* impl = dynamic_cast<CQuiRadioChooserImpl*>(chooser);
    return impl != nullptr ? impl->GetWidgetChooser() : nullptr;
}

// The new chooser is held before the old one goes, so handing the same one again keeps it.
int32_t HandQuiChooser(RefPtr<CQuiSelectionChooser>& slot, CQuiSelectionChooser* chooser,
                       IGPWidgetImpl* widget)
{
    RefPtr<CQuiSelectionChooser> held(chooser);
    if (widget != nullptr)
        widget->SetItemData(WidgetChooserOf(chooser));
    slot = held;
    return 0;
}
