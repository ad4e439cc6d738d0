/*
 * Carries the calls made on a toolbar control over to the toolbar widget it is attached to. The
 * creator makes the widget, gives its overflow button a popupper and only then attaches the
 * control, so later calls can find that popupper through the button. Nothing is cached: each call
 * looks the widget up again, and without one the getters answer null or zero and the setters do
 * nothing. Seats passed in for removal, or as the start of a range, must first prove to be tools
 * of this very toolbar.
 */
#include "gui/controls/composite/CQuiToolbar.h"

#include <algorithm>
#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiDropdown.h"
#include "gui/controls/common/PartControls.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/popuppers/CQuiPopupperToolbar.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The show modes a seat knows: shown, hidden when out of room, hidden.
constexpr int32_t kLastShowMode = 2;

} // namespace

IQuiControl* CQuiToolbar::Create(IBDValueList* arguments)
{
    auto* toolbar = new (std::nothrow) CLQToolbar();
    if (toolbar == nullptr)
        return nullptr;
    // The button holds the popupper (made with count 0); the popupper names the toolbar and
    // the button without a reference.
    if (CLQPopup* button = toolbar->GetOverflowButton())
        button->SetPopupper(new (std::nothrow)
                                CQuiPopupperToolbar(CreatorBoolArgument(arguments, 0), toolbar));
    return AttachNewControl<CQuiToolbar>(toolbar);
}

CQuiToolbar::CQuiToolbar(CLQToolbar* widget)
{
    AttachWidget(widget);
}

void CQuiToolbar::OnClearItems()
{
    if (CLQToolbar* toolbar = Toolbar())
        toolbar->RemoveAllChildren(true);
}

CQuiPopupperToolbar* CQuiToolbar::OverflowPopupper()
{
    CLQToolbar* toolbar = Toolbar();
    CLQPopup* button = toolbar != nullptr ? toolbar->GetOverflowButton() : nullptr;
    // The cast leaves a popupper of another class alone: the answer is then null, and
    // SetOverflowContent does nothing.
    return button != nullptr ? dynamic_cast<CQuiPopupperToolbar*>(button->GetPopupService()) : nullptr;
}

// Another box's seat must never be walked from here.
IGPWidgetSeatImpl* CQuiToolbar::OwnToolSeat(IGPWidgetSeat* seat)
{
    CLQToolbar* toolbar = Toolbar();
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    // The overflow seat is ruled out as well as the seats of other owners, so RemoveItem cannot
    // take it away and a range cannot start from it.
    return toolbar != nullptr && impl != nullptr && impl->GetOwner() == static_cast<IGPWidget2*>(toolbar) &&
                   impl != toolbar->GetOverflowSeat()
               ? impl
               : nullptr;
}

IGPWidgetSeat* CQuiToolbar::CQuiToolbarImpl::AddItem(IQuiControl* control, bool userValue)
{
    return m_owner->Toolbar() != nullptr ? m_owner->AddChild(control, userValue) : nullptr;
}

IGPWidgetSeat* CQuiToolbar::CQuiToolbarImpl::GetItemSeat(int32_t index)
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr ? toolbar->GetSeatAt(index) : nullptr;
}

void CQuiToolbar::CQuiToolbarImpl::RemoveItem(IGPWidgetSeat* seat)
{
    // A seat that passes OwnToolSeat implies a toolbar, so the next line uses Toolbar() without a
    // test. Null, foreign and overflow seats are ignored.
    if (IGPWidgetSeatImpl* own = m_owner->OwnToolSeat(seat))
        m_owner->Toolbar()->RemoveSeat(own);
}

uint8_t CQuiToolbar::CQuiToolbarImpl::GetDirection()
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr ? toolbar->GetOwnDirection() : 0;
}

void CQuiToolbar::CQuiToolbarImpl::SetBoxMode(uint8_t mode)
{
    if (CLQToolbar* toolbar = m_owner->Toolbar())
        toolbar->SetSizeModeSelector(mode);
}

int16_t CQuiToolbar::CQuiToolbarImpl::GetSpacing()
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr ? toolbar->GetSpacing() : 0;
}

void CQuiToolbar::CQuiToolbarImpl::SetSpacing(int16_t spacing)
{
    if (CLQToolbar* toolbar = m_owner->Toolbar())
        toolbar->SetSpacing(spacing);
}

CSeatsArrangeSetting* CQuiToolbar::CQuiToolbarImpl::GetArrangeSetting()
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr ? toolbar->GetArrangeSetting(true) : nullptr;
}

IGPWidgetSeat* CQuiToolbar::CQuiToolbarImpl::GetOverflowSeat()
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr ? toolbar->GetOverflowSeat() : nullptr;
}

IQuiControl* CQuiToolbar::CQuiToolbarImpl::GetOverflowControl()
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    return toolbar != nullptr
               ? PartControlOf<CQuiDropdown>(toolbar->GetOverflowButton(), "dropdown", "popuper")
               : nullptr;
}

void CQuiToolbar::CQuiToolbarImpl::SetOverflowContent(IQuiControl* content)
{
    if (CQuiPopupperToolbar* popupper = m_owner->OverflowPopupper())
        popupper->SetMenuWidget(WidgetFromControl(content));
}

void CQuiToolbar::CQuiToolbarImpl::SetShowModeRange(int32_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last)
{
    CLQToolbar* toolbar = m_owner->Toolbar();
    // Only a null first means the toolbar's first seat. A first that OwnToolSeat refuses leaves
    // seat null, so nothing changes rather than the whole toolbar. A seat found here also implies
    // a toolbar, which the loop relies on.
    IGPWidgetSeatImpl* seat = first != nullptr     ? m_owner->OwnToolSeat(first)
                              : toolbar != nullptr ? toolbar->GetFirstSeat()
                                                   : nullptr;
    // Modes outside 0 .. 2 are brought to the nearest end: 7 becomes 2 and -1 becomes 0.
    const auto display = static_cast<uint8_t>(std::clamp(mode, 0, kLastShowMode));
    for (; seat != nullptr; seat = toolbar->GetNextSeat(seat)) {
        seat->SetDisplay(display);
        // The test follows SetDisplay, so last is included, and first equal to last changes one
        // seat. The parameter is only compared, never followed: when it is null or not met on the
        // way, the range runs to the end.
        if (seat == last)
            break;
    }
}

void CQuiToolbar::CQuiToolbarImpl::SetShowModeRangeByIndex(int32_t mode, int32_t first, int32_t last)
{
    // A first index without a seat must stop here, since SetShowModeRange would take null as the
    // toolbar's start. A last index without a seat passes on as null and means up to the end: with
    // three seats, 1 to 9 changes seats 1 and 2.
    if (IGPWidgetSeat* firstSeat = GetItemSeat(first))
        SetShowModeRange(mode, firstSeat, GetItemSeat(last));
}
