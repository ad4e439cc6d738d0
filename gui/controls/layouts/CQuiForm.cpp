/*
 * Turns calls on the form control into calls on the form layout it is attached to, and adds the
 * row interval as a named method, a named property and a saved value. Names are looked up in the
 * "form" kind table first and then in the base control. Interface calls reach the layout through
 * Form(), which casts the current widget on each use. Calls that read or replace a seat's control
 * first check that the seat belongs to this form.
 */
#include "gui/controls/layouts/CQuiForm.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/form/CLKLayoutForm.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

void ApplyRowInterval(IQuiControl* control, int32_t interval)
{
    // The interval is 16 bits wide, so only values from -32768 to 32767 arrive unchanged; 70000
    // arrives as 4464.
    if (auto* form = dynamic_cast<IQuiForm*>(control))
        form->SetRowInterval(static_cast<int16_t>(interval));
}

int FormSetRowIntervalMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return OneIntMethod(control, arguments, ApplyRowInterval);
}

int FormRowIntervalProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    return OneIntProperty(control, value, ApplyRowInterval);
}

void RegisterFormMethods(IQuiConfiger* table)
{
    table->AddMethod("SetRowInterval", FormSetRowIntervalMethod);
}

void RegisterFormProperties(IQuiConfiger* table)
{
    table->AddProperty("row_interval", FormRowIntervalProperty);
}

} // namespace

IQuiControl* CQuiForm::Create(IBDValueList*)
{
    return AttachNewControl<CQuiForm>(new (std::nothrow) CLKLayoutForm(1));
}

CQuiForm::CQuiForm(CLKLayoutForm* form) : m_kindTable(HoldKindTable("form"))
{
    AttachWidget(form);
}

CLKLayoutForm* CQuiForm::Form() const
{
    // Null when the attached widget is no form layout; the callers then do nothing or answer 0,
    // false or null.
    return dynamic_cast<CLKLayoutForm*>(GetWidget());
}

int CQuiForm::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status =
        SetKindProperty(m_kindTable.Get(), RegisterFormProperties, name, GetInner(), value, extra);
    // Only kCallNoProperty sends the name on to the base. A property found in the "form" table
    // whose setting failed is not tried again there.
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

int CQuiForm::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterFormMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

// The layout's row operations ignore null seats and seats that are no row of the form.

IGPLayouterForm* CQuiForm::Impl::GetLayouter()
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr ? form->GetLayouter() : nullptr;
}

void CQuiForm::Impl::SetLayouter(IGPLayouterForm* layouter)
{
    if (CLKLayoutForm* form = m_owner->Form())
        form->SetLayouter(layouter);
}

int16_t CQuiForm::Impl::GetRowInterval()
{
    CLKLayoutForm* form = m_owner->Form();
    // The row interval of the interface is the layout's form gap. Without a layout the answer is
    // 0, the same as for a form whose gap is 0.
    return form != nullptr ? form->GetFormGap() : 0;
}

void CQuiForm::Impl::SetRowInterval(int16_t interval)
{
    if (CLKLayoutForm* form = m_owner->Form())
        form->SetFormGap(interval);
}

bool CQuiForm::Impl::IsAutoSize()
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr && form->IsAutoSize();
}

void CQuiForm::Impl::SetAutoSize(bool autoSize)
{
    if (CLKLayoutForm* form = m_owner->Form())
        form->SetAutoSize(autoSize);
}

CSeatsArrangeSetting* CQuiForm::Impl::GetArrangeSetting()
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr ? form->GetArrangeSetting(true) : nullptr;
}

IGPWidgetSeat* CQuiForm::Impl::AddRow(IQuiControl* control, int32_t userValue)
{
    // The user value is kept only as a flag: 0 becomes false, any other number true.
    return m_owner->AddChild(control, userValue != 0);
}

IQuiControl* CQuiForm::Impl::GetSeatControl(IGPWidgetSeat* seat)
{
    // SeatControlOf is not told which form is meant, so ownership is checked first and a seat of
    // another layout answers null.
    return OwnSeatOf(m_owner->Form(), seat) != nullptr ? SeatControlOf(seat) : nullptr;
}

void CQuiForm::Impl::SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    // The same ownership check keeps this form from changing the control in a seat of another
    // layout.
    if (OwnSeatOf(m_owner->Form(), seat) != nullptr)
        SeatSetControl(seat, control);
}

// The result of TieControlToSeat is dropped on purpose, as this interface method returns nothing.
void CQuiForm::Impl::TieControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    (void)TieControlToSeat(m_owner->Form(), seat, control);
}

IQuiControl* CQuiForm::Impl::GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat)
{
    // The answer comes from the seat alone, without asking the form. Any non-zero isTieSeat counts
    // as true.
    return TiedControlOf(seat, isTieSeat != 0);
}

int16_t CQuiForm::Impl::GetRowGap(IGPWidgetSeat* row)
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr ? form->GetRowGap(SeatImplOf(row)) : 0;
}

void CQuiForm::Impl::SetRowGap(IGPWidgetSeat* row, int16_t gap)
{
    if (CLKLayoutForm* form = m_owner->Form())
        form->SetRowGap(SeatImplOf(row), gap);
}

void CQuiForm::Impl::SetRowInsets(IGPWidgetSeat* row, uint8_t left, uint8_t top, uint8_t right,
                                  uint8_t bottom, bool outside)
{
    if (CLKLayoutForm* form = m_owner->Form())
        form->SetRowInsets(SeatImplOf(row), left, top, right, bottom, outside);
}

void CQuiForm::Impl::SetRowInsetsHV(IGPWidgetSeat* row, uint8_t horizontal, uint8_t vertical, bool outside)
{
    // Each value serves two opposite sides: horizontal 4 and vertical 2 give left 4, top 2, right
    // 4 and bottom 2.
    SetRowInsets(row, horizontal, vertical, horizontal, vertical, outside);
}

CGPStyleSheet* CQuiForm::Impl::GetRowStyleSheet(IGPWidgetSeat* row)
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr && row != nullptr ? form->GetRowStyleSheet(SeatImplOf(row)) : nullptr;
}

CSeatsArrangeSetting* CQuiForm::Impl::GetRowCellsSetting(IGPWidgetSeat* row)
{
    CLKLayoutForm* form = m_owner->Form();
    return form != nullptr && row != nullptr ? form->GetCellsSetting(SeatImplOf(row), true) : nullptr;
}

IGPWidgetSeat* CQuiForm::Impl::AddCell(IGPWidgetSeat* row, IQuiControl* control, int32_t userValue)
{
    CLKLayoutForm* form = m_owner->Form();
    // Without a layout or a row there is nothing to hold the cell, so null is returned before the
    // control is turned into a widget.
    if (form == nullptr || row == nullptr)
        return nullptr;
    return form->AddCell(SeatImplOf(row), WidgetFromControl(control), userValue != 0);
}

void CQuiForm::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    // SetInt takes the address of a 32-bit integer, so the 16-bit interval is widened into a local
    // first. The key must stay equal to the name given in RegisterFormProperties, or a saved
    // interval could not be set back by name.
    const int32_t interval = GetRowInterval();
    properties->SetInt("row_interval", &interval);
}
