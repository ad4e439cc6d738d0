#include "gui/controls/common/CQuiCheck.h"

#include <new>

#include "BD/IBDValue.h"
#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/CLQCheckBox.h"
#include "gui/controls/common/CLQCheckLayer.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [check parts]
// The row has three seats: the first label, the middle (the state part when the button is
// outside, else the button) and the last label. The button is bound to the state part
// (next list, argument 1), so each click steps a flip to its other page and a layered state
// part (CLQCheckLayer) to the other side of its bottom layer. IsChecked reads the state
// part, so it agrees with the button after every click and every SetChecked. A flip with
// fewer than its two looks cannot show the checked one: a check made by kind, or read from
// a form, which sets its state before any look is added. The control keeps the state
// SetChecked gave it and answers it while the flip cannot; the look that completes the
// flip shows it.

namespace {

constexpr uint32_t kCheckClickEvent = 2;
constexpr int8_t kCheckEventPriority = 2;
constexpr int16_t kCheckSpacing = 3;
constexpr int32_t kCheckMiddlePosition = 1;
// A flip state part shows the unchecked look on page 0 and the checked one on page 1.
constexpr int32_t kCheckLooks = 2;
// The visibility of a following label seat: 1 while checked, 3 (the default) while not.
constexpr uint8_t kCheckedLabelVisibility = 1;
constexpr uint8_t kUncheckedLabelVisibility = 3;

// The checked state by name, under the key the check saves it with.
constexpr const char* kCheckCheckedKey = "checked";

void RegisterCheckProperties(IQuiConfiger* table)
{
    table->AddProperty(kCheckCheckedKey, SetterProperty<&IQuiCheck::SetChecked>);
}

uint16_t SideOption(bool first)
{
    return first ? kCheckFirstFollows : kCheckLastFollows;
}

void SetSeatVisibility(IGPWidgetSeatImpl* seat, uint8_t visibility)
{
    if (IGPWidgetImpl* widget = seat != nullptr ? seat->GetWidget() : nullptr)
        widget->SetVisibility(visibility);
}

} // namespace

// The parts are made with one reference each and the creator's references go when they are
// placed; the widget keeps the control with its one reference.
IQuiControl* CQuiCheck::Create(IBDValueList* arguments)
{
    const bool layered = CreatorBoolArgument(arguments, 0);
    const bool buttonOutside = CreatorBoolArgument(arguments, 1);
    RefPtr<IGPWidgetImpl> state;
    if (layered)
        state = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLQCheckLayer(1));
    else
        state = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLKLayoutFlip(false, true, 1));
    auto button = RefPtr<CLQActionButton>::Adopt(new (std::nothrow) CLQActionButton(nullptr, 1));
    auto box = RefPtr<CLQCheckBox>::Adopt(new (std::nothrow) CLQCheckBox(1));
    if (!state || !button || !box)
        return nullptr;
    button->SetInnerWidget(buttonOutside ? static_cast<IGPWidgetImpl*>(box.Get()) : state.Get());
    IGPWidgetImpl* middle = buttonOutside ? state.Get() : static_cast<IGPWidgetImpl*>(button.Get());
    if (box->AppendEmptySeat() == nullptr || box->InsertChild(middle, false) == nullptr ||
        box->AppendEmptySeat() == nullptr)
        return nullptr;
    box->SetSpacing(kCheckSpacing);
    button->BindIncrement(state.Get(), 1, true);
    IGPWidgetImpl* widget = buttonOutside ? static_cast<IGPWidgetImpl*>(button.Get()) : box.Get();
    auto* control = new (std::nothrow) CQuiCheck(widget, buttonOutside ? nullptr : button.Get());
    if (control == nullptr)
        return nullptr;
    button->AddEventer(control, kCheckEventPriority, false);
    // The widget's reference now belongs to the control's caller.
    widget->AddRef();
    return control->GetInner();
}

CQuiCheck::CQuiCheck(IGPWidgetImpl* widget, CLQActionButton* heldButton) : m_heldButton(heldButton)
{
    AttachWidget(widget);
}

CQuiCheck::~CQuiCheck()
{
    if (m_heldButton)
        m_heldButton->RemoveEventer(this);
}

void CQuiCheck::OnDestroyNow()
{
    if (CLQActionButton* button = Button())
        button->RemoveEventer(this);
}

IGPWidget* CQuiCheck::GetActionButtonWidget()
{
    return Button();
}

CLQActionButton* CQuiCheck::Button()
{
    IGPWidgetImpl* widget = GetWidget();
    if (widget == nullptr)
        return nullptr;
    if (widget->IsTypeOf(kKindActionButton))
        return dynamic_cast<CLQActionButton*>(widget);
    auto* box = dynamic_cast<CLKLayoutBox*>(widget);
    return box != nullptr ? dynamic_cast<CLQActionButton*>(box->GetWidgetAt(kCheckMiddlePosition)) : nullptr;
}

CLQCheckBox* CQuiCheck::Box()
{
    IGPWidgetImpl* widget = GetWidget();
    if (widget != nullptr && widget->IsTypeOf(kKindActionButton))
        widget = widget->GetInnerWidget();
    return dynamic_cast<CLQCheckBox*>(widget);
}

IGPWidgetImpl* CQuiCheck::StatePart()
{
    IGPWidgetImpl* widget = GetWidget();
    if (widget != nullptr && widget->IsTypeOf(kKindActionButton)) {
        CLQCheckBox* box = Box();
        return box != nullptr ? box->GetWidgetAt(kCheckMiddlePosition) : nullptr;
    }
    CLQActionButton* button = Button();
    return button != nullptr ? button->GetInnerWidget() : nullptr;
}

IGPWidgetSeatImpl* CQuiCheck::SideSeat(bool first)
{
    CLQCheckBox* box = Box();
    if (box == nullptr)
        return nullptr;
    return first ? box->GetFirstSeat() : box->GetLastSeat();
}

IQuiControl* CQuiCheck::SideControl(bool first)
{
    IGPWidgetSeatImpl* seat = SideSeat(first);
    return seat != nullptr ? ControlFromWidget(seat->GetWidget(), false) : nullptr;
}

// See note [check parts].
bool CQuiCheck::IsChecked()
{
    IGPWidgetImpl* state = StatePart();
    if (auto* layer = dynamic_cast<CLKLayoutLayer*>(state))
        return layer->IsBottomShown();
    if (auto* flip = dynamic_cast<CLKLayoutFlip*>(state); flip != nullptr && !CanShowChecked(flip))
        return m_checked;
    return state != nullptr && state->GetIndex() != 0;
}

bool CQuiCheck::CanShowChecked(CLKLayoutFlip* flip)
{
    return flip->GetSeatCount() >= kCheckLooks;
}

void CQuiCheck::SetChecked(bool checked)
{
    RefPtr<IGPWidgetImpl> protector(GetWidget());
    m_checked = checked;
    if (CLQActionButton* button = Button())
        button->SetValue(checked ? 1 : 0, true);
    IGPWidgetImpl* state = StatePart();
    if (auto* layer = dynamic_cast<CLKLayoutLayer*>(state)) {
        layer->SetBottomShown(checked);
        layer->RedrawLater();
    } else if (auto* flip = dynamic_cast<CLKLayoutFlip*>(state)) {
        flip->SetCurrent(checked ? 1 : 0, true);
        flip->RedrawLater();
    }
    FollowCheckedState(checked);
}

void CQuiCheck::FollowCheckedState(bool checked)
{
    CLQCheckBox* box = Box();
    if (box == nullptr)
        return;
    const uint8_t visibility = checked ? kCheckedLabelVisibility : kUncheckedLabelVisibility;
    for (bool first : {true, false}) {
        if (box->GetFollows(SideOption(first)))
            SetSeatVisibility(SideSeat(first), visibility);
    }
}

void CQuiCheck::SetFollows(bool first, bool follows)
{
    CLQCheckBox* box = Box();
    if (box == nullptr)
        return;
    box->SetFollows(SideOption(first), follows);
    const bool showChecked = !follows || IsChecked();
    SetSeatVisibility(SideSeat(first), showChecked ? kCheckedLabelVisibility : kUncheckedLabelVisibility);
}

// The binding has stepped the state part before the click is raised.
bool CQuiCheck::OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**)
{
    if (code == kCheckClickEvent && params != nullptr)
        FollowCheckedState(IsChecked());
    return false;
}

void CQuiCheck::GetWidgetValue(IBDValue* value)
{
    if (value == nullptr)
        return;
    const uint8_t alignment = m_inner.GetAlignment();
    IQuiControl* side = alignment == 0 || alignment == 2 ? SideControl(alignment == 0) : nullptr;
    if (side != nullptr && IsChecked()) {
        side->GetValue(value);
        return;
    }
    const bool checked = IsChecked();
    value->SetBool(&checked);
}

void CQuiCheck::SetWidgetValue(IBDValue* value)
{
    if (value == nullptr)
        return;
    const uint8_t alignment = m_inner.GetAlignment();
    IQuiControl* side = alignment == 0 || alignment == 2 ? SideControl(alignment == 0) : nullptr;
    if (side != nullptr && value->GetBool()) {
        side->SetValue(value);
        SetChecked(true);
        return;
    }
    SetChecked(value->GetBool());
}

void CQuiCheck::SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (CLQCheckBox* box = Box())
        box->SetMargins(left, top, right, bottom);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiCheck::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(HoldKindTable("check").Get(), RegisterCheckProperties, name,
                                       GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

void CQuiCheck::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    SaveBoolUnlessFresh(properties, kCheckCheckedKey, m_owner->IsChecked(), false);
}

IGPWidgetSeat* CQuiCheck::Impl::AddState(IQuiControl* state)
{
    IGPWidgetImpl* part = m_owner->StatePart();
    IGPWidgetImpl* widget = WidgetFromControl(state);
    if (part == nullptr || widget == nullptr)
        return nullptr;
    IGPWidgetSeat* seat = part->InsertChild(widget, false);
    // The look that completes a flip shows the state the check kept until then.
    auto* flip = dynamic_cast<CLKLayoutFlip*>(part);
    if (seat != nullptr && flip != nullptr && flip->GetSeatCount() == kCheckLooks && m_owner->m_checked)
        flip->SetCurrent(1, true);
    return seat;
}

IGPWidgetSeat* CQuiCheck::Impl::GetFirstSeat()
{
    return m_owner->SideSeat(true);
}

IQuiControl* CQuiCheck::Impl::GetFirstControl()
{
    return m_owner->SideControl(true);
}

void CQuiCheck::Impl::SetFirstControl(IQuiControl* control)
{
    SeatSetControl(m_owner->SideSeat(true), control);
}

bool CQuiCheck::Impl::GetFirstFollows()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr && box->GetFollows(kCheckFirstFollows);
}

void CQuiCheck::Impl::SetFirstFollows(bool follows)
{
    m_owner->SetFollows(true, follows);
}

IGPWidgetSeat* CQuiCheck::Impl::GetLastSeat()
{
    return m_owner->SideSeat(false);
}

IQuiControl* CQuiCheck::Impl::GetLastControl()
{
    return m_owner->SideControl(false);
}

void CQuiCheck::Impl::SetLastControl(IQuiControl* control)
{
    SeatSetControl(m_owner->SideSeat(false), control);
}

bool CQuiCheck::Impl::GetLastFollows()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr && box->GetFollows(kCheckLastFollows);
}

void CQuiCheck::Impl::SetLastFollows(bool follows)
{
    m_owner->SetFollows(false, follows);
}

uint8_t CQuiCheck::Impl::GetDirection()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr ? box->GetDirection() : 0;
}

void CQuiCheck::Impl::SetBoxMode(uint8_t mode)
{
    if (CLQCheckBox* box = m_owner->Box())
        box->SetSizeModeSelector(mode);
}

int16_t CQuiCheck::Impl::GetSpacing()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr ? box->GetSpacing() : 0;
}

void CQuiCheck::Impl::SetSpacing(int16_t spacing)
{
    if (CLQCheckBox* box = m_owner->Box())
        box->SetSpacing(spacing);
}

CSeatsArrangeSetting* CQuiCheck::Impl::GetArrangeSetting()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr ? box->GetArrangeSetting(true) : nullptr;
}

uint8_t CQuiCheck::Impl::GetAlignment()
{
    CLQCheckBox* box = m_owner->Box();
    return box != nullptr ? box->GetAlignment() : 0;
}

void CQuiCheck::Impl::SetAlignment(uint8_t alignment)
{
    if (CLQCheckBox* box = m_owner->Box())
        box->SetAlignment(alignment);
}
