#include "gui/controls/composite/CQuiTime.h"

#include <new>

#include "CO/ICOPlatform.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"

// note [time steps]
// The field stepped is the editor's focused field (the last one when none has the focus);
// its limit is 24 for the hour and 60 for minute and second. The value read is first
// brought into 0 .. limit - 1 (a text at or above the limit steps from limit - 1, a
// negative one from 0), then stepped with wrap-around: down from 0 gives limit - 1, up
// from limit - 1 gives 0. The setters clamp the same way without stepping. Everything is
// written as "%02d".

namespace {

constexpr int32_t kTimeHourLimit = 24;
constexpr int32_t kTimeMinuteLimit = 60;
constexpr uint8_t kTimeFieldChars = 2;
constexpr int16_t kTimeSpinSpacing = 2;
constexpr uint8_t kTimeSharedSpan = 2;
constexpr int8_t kTimeEditorMargin = 2;

int32_t TimeFieldLimit(int32_t field)
{
    return field == 0 ? kTimeHourLimit : kTimeMinuteLimit;
}

int32_t ClampTimeField(int32_t field, int32_t value)
{
    const int32_t limit = TimeFieldLimit(field);
    return value < 0 ? 0 : (value >= limit ? limit - 1 : value);
}

// The field editor of 2 or 3 fields, its labels made by the texts; null when it cannot be
// made. One reference for the caller.
CDTMultiEdit* MakeTimeFields(const DateTimeTexts& texts, int32_t count)
{
    RefPtr<IGPWidgetImpl> labels[3];
    IGPWidgetImpl* borrowed[3] = {};
    for (int32_t i = 0; i < count; ++i) {
        labels[i] = RefPtr<IGPWidgetImpl>::Adopt(texts.makeLabel());
        borrowed[i] = labels[i].Get();
    }
    auto* fields = new (std::nothrow) CDTMultiEdit(texts, count, borrowed, 1);
    if (fields == nullptr)
        return nullptr;
    for (int32_t i = 0; i < count; ++i)
        texts.setWidthInChars(fields->GetFieldEdit(i), kTimeFieldChars);
    fields->SetMargins(0, kTimeEditorMargin, 0, kTimeEditorMargin);
    if (CSeatsArrangeSetting* setting = fields->GetArrangeSetting(true))
        setting->SetSpan(false, kTimeSharedSpan);
    int32_t now[3] = {};
    ICOPlatform* platform = GetPlatform();
    if (platform == nullptr || !platform->GetTimeOfDay(&now[0], &now[1], &now[2]))
        now[0] = now[1] = now[2] = 0;
    for (int32_t i = 0; i < count; ++i)
        WriteWidgetNumber(fields->GetFieldEdit(i), ClampTimeField(i, now[i]), true);
    return fields;
}

} // namespace

IQuiControl* CQuiTime::Create(IBDValueList* arguments, const DateTimeTexts& texts)
{
    const int32_t count = CreatorBoolArgument(arguments, 0) ? 3 : 2;
    auto fields = RefPtr<CDTMultiEdit>::Adopt(MakeTimeFields(texts, count));
    if (!fields)
        return nullptr;
    auto* spin = new (std::nothrow) CLQSpin(fields.Get(), 1);
    if (spin == nullptr)
        return nullptr;
    spin->SetSpacing(kTimeSpinSpacing);
    if (IGPWidgetSeatImpl* last = spin->GetLastSeat())
        last->SetVertMode(kModeFill, 0);
    if (CSeatsArrangeSetting* setting = spin->GetArrangeSetting(true))
        setting->SetSpan(false, kTimeSharedSpan);
    return AttachNewControl<CQuiTime>(spin);
}

CQuiTime::CQuiTime(CLQSpin* spin)
{
    AttachWidget(spin);
    spin->AddListener(this);
}

void CQuiTime::OnDestroyNow()
{
    if (CLQSpin* spin = Spin())
        spin->RemoveListener(this);
}

CDTMultiEdit* CQuiTime::Fields()
{
    CLQSpin* spin = Spin();
    return spin != nullptr ? WidgetAs<CDTMultiEdit>(spin->GetFieldWidget()) : nullptr;
}

uint8_t CQuiTime::GetField(int32_t field)
{
    CDTMultiEdit* fields = Fields();
    return fields != nullptr ? static_cast<uint8_t>(ReadWidgetNumber(fields->GetFieldEdit(field))) : 0;
}

void CQuiTime::SetField(int32_t field, int32_t value)
{
    if (CDTMultiEdit* fields = Fields())
        WriteWidgetNumber(fields->GetFieldEdit(field), ClampTimeField(field, value), true);
}

// See note [time steps].
void CQuiTime::Step(bool up)
{
    CDTMultiEdit* fields = Fields();
    if (fields == nullptr)
        return;
    int32_t field = 0;
    IGPWidgetImpl* edit = fields->GetFocusedEdit(&field);
    if (edit == nullptr)
        return;
    const int32_t limit = TimeFieldLimit(field);
    const int32_t value = ClampTimeField(field, ReadWidgetNumber(edit));
    const int32_t stepped = up ? (value + 1 == limit ? 0 : value + 1) : (value == 0 ? limit - 1 : value - 1);
    WriteWidgetNumber(edit, stepped, true);
}

// The seconds' getters answer null without a third field.
IQuiControl* CQuiTime::CQuiTimeImpl::GetHourEdit()
{
    return FieldEditControl(m_owner->Fields(), 0, "hour_edit");
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetHourStatic()
{
    return FieldLabelControl(m_owner->Fields(), 0, "hour_static");
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetMinuteEdit()
{
    return FieldEditControl(m_owner->Fields(), 1, "minute_edit");
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetMinuteStatic()
{
    return FieldLabelControl(m_owner->Fields(), 1, "minute_static");
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetSecondEdit()
{
    return FieldEditControl(m_owner->Fields(), 2, "second_edit");
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetSecondStatic()
{
    return FieldLabelControl(m_owner->Fields(), 2, "second_static");
}

IGPWidgetSeat* CQuiTime::CQuiTimeImpl::GetButtonsSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetLastSeat() : nullptr;
}

IGPWidgetSeat* CQuiTime::CQuiTimeImpl::GetUpButtonSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetUpSeat() : nullptr;
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetUpButton()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr
               ? NamedSubControl<CQuiButton>(dynamic_cast<CLQButton*>(spin->GetUpButton()), "up_button")
               : nullptr;
}

IGPWidgetSeat* CQuiTime::CQuiTimeImpl::GetDownButtonSeat()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr ? spin->GetDownSeat() : nullptr;
}

IQuiControl* CQuiTime::CQuiTimeImpl::GetDownButton()
{
    CLQSpin* spin = m_owner->Spin();
    return spin != nullptr
               ? NamedSubControl<CQuiButton>(dynamic_cast<CLQButton*>(spin->GetDownButton()), "down_button")
               : nullptr;
}
