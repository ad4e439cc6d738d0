/*
 * Presents a radio widget, with its box and its flip of pages, as a control. Direction, interval
 * and the first and last controls go to the box, page controls go to the flip, and setting the
 * checked state selects a flip page. The control holds the chooser in m_chooser while the widget
 * itself joins the matching group, so the two are changed together and the widget leaves the group
 * on destruction. Properties set by name are looked up in the radio's own table before the shared
 * one.
 */
#include "gui/controls/common/CQuiRadio.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/radio/CLQRadio.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The flip page for the checked state; page 0 is the unchecked one.
constexpr int32_t kRadioCheckedPage = 1;

// The checked state by name, under the key the radio saves it with.
constexpr const char* kRadioCheckedKey = "checked";

void RegisterRadioProperties(IQuiConfiger* table)
{
    // Uses the same key constant as SaveProperties, so a saved state finds its setter again.
    table->AddProperty(kRadioCheckedKey, SetterProperty<&IQuiRadio::SetChecked>);
}

// The flip follows the radio's action value: page 1 for 1, page 0 for 0.
CLQRadio* MakeBoundRadio()
{
    auto radio = RefPtr<CLQRadio>::Adopt(new (std::nothrow) CLQRadio(1));
    // The binding below needs the flip. Without one, null is returned and the reference held here
    // releases the radio.
    if (!radio || radio->GetFlip() == nullptr)
        return nullptr;
    radio->BindIncrement(radio->GetFlip(), 1, true);
    return radio.Leak();
}

} // namespace

IQuiControl* CQuiRadio::Create(IBDValueList*)
{
    return AttachNewControl<CQuiRadio>(MakeBoundRadio());
}

CQuiRadio::CQuiRadio(CLQRadio* widget)
{
    AttachWidget(widget);
}

// The widget leaves its group while m_chooser still holds the chooser, so it is not left pointing
// at a group that may go with it. The test covers a control without a radio widget.
void CQuiRadio::OnDestroyNow()
{
    if (CLQRadio* radio = Radio())
        radio->SetRadioGroup(nullptr);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiRadio::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(HoldKindTable("radio").Get(), RegisterRadioProperties, name,
                                       GetInner(), value, extra);
    // Only a name missing from the radio's table goes on to the shared one; a failed set of a
    // known property is reported as it stands.
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

void CQuiRadio::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    // Unchecked is the fresh state, and it is also what IsChecked returns when there is no radio
    // widget.
    SaveBoolUnlessFresh(properties, kRadioCheckedKey, IsChecked(), false);
}

CLQRadio* CQuiRadio::Radio()
{
    return dynamic_cast<CLQRadio*>(GetWidget());
}

CLKLayoutBox* CQuiRadio::Box()
{
    CLQRadio* radio = Radio();
    return radio != nullptr ? radio->GetBox() : nullptr;
}

IQuiControl* CQuiRadio::PageControl(int32_t page)
{
    CLQRadio* radio = Radio();
    CLKLayoutFlip* flip = radio != nullptr ? radio->GetFlip() : nullptr;
    // The page number is passed on as given: 0 reaches the unchecked page's content and 1 the
    // checked page's.
    return flip != nullptr ? ControlFromWidget(flip->GetWidgetAt(page), false) : nullptr;
}

void CQuiRadio::SetPageControl(int32_t page, IQuiControl* control)
{
    CLQRadio* radio = Radio();
    if (CLKLayoutFlip* flip = radio != nullptr ? radio->GetFlip() : nullptr)
        flip->SetWidgetAt(page, WidgetFromControl(control));
}

// The widget takes the new group first; the new chooser is held before the old one goes,
// so handing the same chooser again never frees it in between.
void CQuiRadio::Impl::SetRadioChooser(CQuiRadioChooser* chooser)
{
    // Only this step needs the widget. Without one the chooser is still stored below, but no group
    // is joined.
    if (CLQRadio* radio = m_owner->Radio())
        radio->SetRadioGroup(RadioWidgetChooserOf(chooser));
    RefPtr<CQuiRadioChooser> held(chooser);
    m_owner->m_chooser = held;
}

IQuiControl* CQuiRadio::Impl::GetFirstControl()
{
    CLKLayoutBox* box = m_owner->Box();
    // The seat is found by its place in the box on each call, so the result follows whatever
    // stands first at that moment.
    return box != nullptr ? SeatControlOf(box->GetFirstSeat()) : nullptr;
}

void CQuiRadio::Impl::SetFirstControl(IQuiControl* control)
{
    if (CLKLayoutBox* box = m_owner->Box())
        SeatSetControl(box->GetFirstSeat(), control);
}

IQuiControl* CQuiRadio::Impl::GetLastControl()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? SeatControlOf(box->GetLastSeat()) : nullptr;
}

void CQuiRadio::Impl::SetLastControl(IQuiControl* control)
{
    if (CLKLayoutBox* box = m_owner->Box())
        SeatSetControl(box->GetLastSeat(), control);
}

uint8_t CQuiRadio::Impl::GetDirection()
{
    CLKLayoutBox* box = m_owner->Box();
    // The 0 returned without a box can't be told from a real direction of 0; GetInterval has the
    // same fallback.
    return box != nullptr ? box->GetDirection() : 0;
}

void CQuiRadio::Impl::SetDirection(uint8_t direction)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetDirection(direction);
}

int16_t CQuiRadio::Impl::GetInterval()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetSpacing() : 0;
}

void CQuiRadio::Impl::SetInterval(int16_t interval)
{
    if (CLKLayoutBox* box = m_owner->Box())
        box->SetSpacing(interval);
}

CSeatsArrangeSetting* CQuiRadio::Impl::GetArrangeSetting()
{
    CLKLayoutBox* box = m_owner->Box();
    return box != nullptr ? box->GetArrangeSetting(true) : nullptr;
}

bool CQuiRadio::Impl::IsChecked()
{
    CLQRadio* radio = m_owner->Radio();
    return radio != nullptr && radio->IsChecked();
}

void CQuiRadio::Impl::SetChecked(bool checked)
{
    CLQRadio* radio = m_owner->Radio();
    if (radio == nullptr)
        return;
    // Page 1 means checked and page 0 unchecked, the same pairing that MakeBoundRadio sets up.
    // Unchecking asks for no arrangement, because there is then no selection to take over in the
    // group.
    radio->SelectPage(checked ? kRadioCheckedPage : 0, true);
    // A flip of equal pages only redraws; the arrangement is where a checked radio becomes
    // its group's selection, letting the one checked before go.
    if (checked)
        (void)radio->RequestArrange();
}

uint32_t CQuiRadio::Impl::GetWidgetFlags()
{
    CLQRadio* radio = m_owner->Radio();
    // The word read here is wider than the single byte SetWidgetFlags takes, so writing a read
    // value back keeps only its low eight bits: 258 would go in as 2.
    return radio != nullptr ? radio->GetCountWord() : 0;
}

void CQuiRadio::Impl::SetWidgetFlags(uint8_t flags)
{
    if (CLQRadio* radio = m_owner->Radio())
        radio->SetStateByte(flags);
}
