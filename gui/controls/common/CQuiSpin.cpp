#include "gui/controls/common/CQuiSpin.h"

#include <limits>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/layouts/spin/CLQSpin.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [spin value]
// A step adds (StepUp) or subtracts (StepDown) the step, saturating at the 32-bit limits,
// so no step overflows. Then the text update: with an edit the value is lowered to the
// maximum when above it, then raised to the minimum when below it (a minimum above the
// maximum wins), kept, and written as "%d" into the edit; without an edit nothing happens,
// not even the clamping. Setting the step or the bounds writes nothing. The value set by
// name is kept as given and written: the properties of a form come in any order, so a
// value clamped to bounds not yet read would lose what was saved.

namespace {

// The size mode that fills the seat on both axes.
constexpr uint8_t kSpinFillSizeMode = 7;

int32_t SaturatedAdd(int32_t value, int64_t delta)
{
    const int64_t sum = static_cast<int64_t>(value) + delta;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// The spin behind its inner object; null for a control of another kind.
CQuiSpin* SpinBehind(IQuiControl* control)
{
    auto* spin = dynamic_cast<IQuiSpin*>(control);
    return spin != nullptr ? dynamic_cast<CQuiSpin*>(spin->GetSpinner()) : nullptr;
}

template <void (*Apply)(CQuiSpin*, int32_t)>
int SpinNumberProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    int32_t number = 0;
    const int status = IntPropertyNumber(value, &number);
    if (CQuiSpin* spin = SpinBehind(control); status == kCallDone && spin != nullptr)
        Apply(spin, number);
    return status;
}

void ApplySpinValue(CQuiSpin* spin, int32_t number)
{
    spin->SetSpinValue(number);
}

void ApplySpinMin(CQuiSpin* spin, int32_t number)
{
    spin->SetMin(number);
}

void ApplySpinMax(CQuiSpin* spin, int32_t number)
{
    spin->SetMax(number);
}

void ApplySpinStep(CQuiSpin* spin, int32_t number)
{
    spin->SetStep(number);
}

void RegisterSpinProperties(IQuiConfiger* table)
{
    table->AddProperty("value", SpinNumberProperty<ApplySpinValue>);
    table->AddProperty("min", SpinNumberProperty<ApplySpinMin>);
    table->AddProperty("max", SpinNumberProperty<ApplySpinMax>);
    table->AddProperty("step", SpinNumberProperty<ApplySpinStep>);
}

} // namespace

IQuiControl* CQuiSpin::Create(IBDValueList* arguments)
{
    if (CreatorBoolArgument(arguments, 0))
        return MakeSpinWithEdit<CLQWidgetTexter>();
    return MakeWithEdit(nullptr);
}

IQuiControl* CQuiSpin::MakeWithEdit(IGPWidgetImpl* edit)
{
    auto spin = RefPtr<CLQSpin>::Adopt(new (std::nothrow) CLQSpin(edit, 1));
    if (!spin)
        return nullptr;
    auto* control = new (std::nothrow) CQuiSpin(spin.Get(), edit);
    if (control == nullptr)
        return nullptr;
    // The box's reference now belongs to the control's caller.
    (void)spin.Leak();
    return control->GetInner();
}

CQuiSpin::CQuiSpin(CLQSpin* widget, IGPWidgetImpl* edit) : m_edit(edit)
{
    AttachWidget(widget);
    widget->AddListener(this);
    if (IGPWidgetSeatImpl* content = widget->GetFieldSeat()) {
        content->SetHorzMode(kSpinFillSizeMode, 0);
        content->SetVertMode(kSpinFillSizeMode, 0);
    }
    WriteText();
}

void CQuiSpin::OnDestroyNow()
{
    if (CLQSpin* spin = Spin())
        spin->RemoveListener(this);
}

CLQSpin* CQuiSpin::Spin()
{
    return dynamic_cast<CLQSpin*>(GetWidget());
}

// See note [spin value].
void CQuiSpin::SetSpinValue(int32_t value)
{
    m_value = value;
    WriteText();
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiSpin::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status =
        SetKindProperty(HoldKindTable("spin").Get(), RegisterSpinProperties, name, GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

void CQuiSpin::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    SaveIntUnlessFresh(properties, "value", m_owner->m_value, 0);
    SaveIntUnlessFresh(properties, "min", m_owner->m_min, kFreshMin);
    SaveIntUnlessFresh(properties, "max", m_owner->m_max, kFreshMax);
    SaveIntUnlessFresh(properties, "step", m_owner->m_step, kFreshStep);
}

void CQuiSpin::StepDown()
{
    m_value = SaturatedAdd(m_value, -static_cast<int64_t>(m_step));
    UpdateText();
}

void CQuiSpin::StepUp()
{
    m_value = SaturatedAdd(m_value, m_step);
    UpdateText();
}

// See note [spin value].
void CQuiSpin::UpdateText()
{
    if (!m_edit)
        return;
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    WriteText();
}

void CQuiSpin::WriteText()
{
    if (!m_edit)
        return;
    // The edit is handed a counted value made on the heap: it may keep a reference.
    RefPtr<IGPWidgetImpl> edit = m_edit;
    WriteWidgetNumber(edit.Get(), m_value, false);
}

IQuiControl* CQuiSpin::ButtonControl(bool first)
{
    CLQSpin* spin = Spin();
    auto* button = spin != nullptr
                       ? dynamic_cast<CLQButton*>(first ? spin->GetUpButton() : spin->GetDownButton())
                       : nullptr;
    if (button == nullptr)
        return nullptr;
    if (IQuiControl* control = ControlFromWidget(button, false))
        return control;
    // The widget owns the new control with the reference it is made with.
    auto* control = new (std::nothrow) CQuiButton(button);
    if (control == nullptr)
        return nullptr;
    control->SetName(first ? "first_button" : "last_button");
    return control->GetInner();
}

void CQuiSpin::Impl::AddSpinner(IGPSpinner* spinner)
{
    if (CLQSpin* spin = m_owner->Spin())
        spin->AddListener(spinner);
}

void CQuiSpin::Impl::RemoveSpinner(IGPSpinner* spinner)
{
    if (CLQSpin* spin = m_owner->Spin())
        spin->RemoveListener(spinner);
}

IGPWidgetSeat* CQuiSpin::Impl::GetButtonsSeat()
{
    CLQSpin* spin = m_owner->Spin();
    CLKLayoutBox* buttons = spin != nullptr ? spin->GetButtonBox() : nullptr;
    return buttons != nullptr ? buttons->GetSeat(false) : nullptr;
}

IGPWidgetSeat* CQuiSpin::Impl::GetFirstButtonSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetUpSeat() : nullptr;
}

IGPWidgetSeat* CQuiSpin::Impl::GetLastButtonSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetDownSeat() : nullptr;
}

uint8_t CQuiSpin::Impl::GetButtonsDirection()
{
    CLQSpin* spin = m_owner->Spin();
    CLKLayoutBox* buttons = spin != nullptr ? spin->GetButtonBox() : nullptr;
    return buttons != nullptr ? buttons->GetDirection() : 0;
}

void CQuiSpin::Impl::SetButtonsDirection(uint8_t direction)
{
    CLQSpin* spin = m_owner->Spin();
    if (CLKLayoutBox* buttons = spin != nullptr ? spin->GetButtonBox() : nullptr)
        buttons->SetDirection(direction);
}

IGPWidgetSeat* CQuiSpin::Impl::GetContentSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetFieldSeat() : nullptr;
}

IQuiControl* CQuiSpin::Impl::GetContent()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? ControlFromWidget(spin->GetFieldWidget(), false) : nullptr;
}

void CQuiSpin::Impl::SetContent(IQuiControl* content)
{
    if (CLQSpin* spin = m_owner->Spin())
        spin->SetFieldWidget(WidgetFromControl(content));
}

uint8_t CQuiSpin::Impl::GetLayoutMode()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetLayoutMode() : 0;
}

// Negative modes and modes above 4 name no layout and change nothing.
void CQuiSpin::Impl::SetLayoutMode(int8_t mode)
{
    CLQSpin* spin = m_owner->Spin();
    if (spin != nullptr && mode >= 0 && mode <= static_cast<int8_t>(kSpinFieldBetween))
        spin->SetLayoutMode(static_cast<uint8_t>(mode));
}
