#include "gui/controls/composite/CQuiDate.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "CO/ICOPlatform.h"
#include "QUI/IQuiArrangeSetting.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQCalendar.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiDropdown.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/composite/CDTMultiEdit.h"
#include "gui/controls/composite/CQuiCalendar.h"
#include "gui/controls/composite/CQuiYearMonth.h"
#include "gui/controls/composite/SubControls.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/controls/decorations/CQuiBorder.h"
#include "gui/layouts/composites/CLQYearMonth.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/decorations/CLWBackground.h"

// note [date events]
// The control is an eventer of the popup's calendar (priority 2). It takes only events
// whose sender is that calendar: the value-changing event (20) first writes "y", "m" and
// "d" into the fields; then every such event is fired again with the same bag from the
// control's widget, so that the application's handlers and the parents hear it as the date
// control's own, and is reported handled. After the value-changed event (21) the popup
// closes through the date's popupper, held across the firing; a pick made while no popup is
// open closes nothing. Nothing else is touched after the firing: a handler may destroy the
// control, which closes the popup itself.
//
// The control keeps a reference to the calendar so that it can leave the calendar's
// eventers when it goes, even after the application replaced the popup's body.

namespace {

constexpr int32_t kDateYearField = 0;
constexpr int32_t kDateMonthField = 1;
constexpr int32_t kDateDayField = 2;
constexpr int32_t kDateFieldCount = 3;
constexpr uint8_t kDateFieldChars[kDateFieldCount] = {4, 2, 2};
constexpr int16_t kDatePopupSpacing = 3;
constexpr uint8_t kDateSharedSpan = 2;
constexpr uint8_t kDateAlignCentre = 2;
constexpr int8_t kDateCalendarPriority = 2;
constexpr uint8_t kDateAnchorBelow = 6;
// The popup is half again as large as its body measures, on both axes: a day button
// measures its number alone, so at the body's own width two-digit days would touch.
constexpr uint8_t kDatePopupSizeMode = 4;
constexpr int32_t kDatePopupScale = 15000;

void WriteDateFields(CDTMultiEdit* fields, int year, int month, int day)
{
    WriteWidgetNumber(fields->GetFieldEdit(kDateYearField), year, false);
    WriteWidgetNumber(fields->GetFieldEdit(kDateMonthField), month, true);
    WriteWidgetNumber(fields->GetFieldEdit(kDateDayField), day, true);
}

// The field editor with its three labels, at the platform's UTC date; one reference for
// the caller, null when it cannot be made.
CDTMultiEdit* MakeDateFields(const DateTimeTexts& texts)
{
    RefPtr<IGPWidgetImpl> labels[kDateFieldCount];
    IGPWidgetImpl* borrowed[kDateFieldCount] = {};
    for (int32_t i = 0; i < kDateFieldCount; ++i) {
        labels[i] = RefPtr<IGPWidgetImpl>::Adopt(texts.makeLabel());
        borrowed[i] = labels[i].Get();
    }
    auto* fields = new (std::nothrow) CDTMultiEdit(texts, kDateFieldCount, borrowed, 1);
    if (fields == nullptr)
        return nullptr;
    for (int32_t i = 0; i < kDateFieldCount; ++i)
        texts.setWidthInChars(fields->GetFieldEdit(i), kDateFieldChars[i]);
    if (CSeatsArrangeSetting* setting = fields->GetArrangeSetting(true))
        setting->SetSpan(false, kDateSharedSpan);
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    ICOPlatform* platform = GetPlatform();
    if (platform == nullptr || !platform->GetUtcDate(&year, &month, &day))
        year = month = day = 0;
    WriteDateFields(fields, year, month, day);
    return fields;
}

// The popup body: a border around a background around a vertical box of the calendar and a
// year-month. One reference for the caller; null when it cannot be made.
CLWBorder* MakePopupBody(const DateTimeTexts& texts, CLQCalendar* calendar)
{
    auto box = RefPtr<CLKLayoutBox>::Adopt(new (std::nothrow) CLKLayoutBox(1, 1));
    auto yearMonth = RefPtr<CLQYearMonth>::Adopt(new (std::nothrow) CLQYearMonth(texts, true, 1));
    if (!box || !yearMonth)
        return nullptr;
    auto background = RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(box.Get(), 1));
    if (!background)
        return nullptr;
    auto* border = new (std::nothrow) CLWBorder(background.Get(), 1);
    if (border == nullptr)
        return nullptr;
    box->SetSpacing(kDatePopupSpacing);
    // The decorations' inner seats and the calendar's seat fill both axes.
    for (IGPWidgetSeatImpl* seat :
         {background->GetSeat(false), box->GetSeat(false), box->InsertChild(calendar, false)}) {
        if (seat != nullptr)
            seat->SetModes(kModeFill, kModeFill);
    }
    if (IGPWidgetSeatImpl* seat = box->InsertChild(yearMonth.Get(), false))
        seat->SetAlign(true, kDateAlignCentre);
    return border;
}

} // namespace

IQuiControl* CQuiDate::Create(IBDValueList* arguments, const DateTimeTexts& texts)
{
    const bool sashMode = CreatorBoolArgument(arguments, 0);
    auto calendar = RefPtr<CLQCalendar>::Adopt(new (std::nothrow) CLQCalendar(texts.makeLabel, 1));
    if (!calendar)
        return nullptr;
    auto border = RefPtr<CLWBorder>::Adopt(MakePopupBody(texts, calendar.Get()));
    auto fields = RefPtr<CDTMultiEdit>::Adopt(MakeDateFields(texts));
    if (!border || !fields)
        return nullptr;
    auto popupper = RefPtr<CQuiPopupperInternal>::Adopt(
        new (std::nothrow) CQuiPopupperInternal(sashMode, static_cast<IGPWidgetImpl*>(border.Get()), 1));
    auto* combo = new (std::nothrow) CLQCombo(fields.Get(), 1);
    if (!popupper || combo == nullptr) {
        if (combo != nullptr)
            combo->Release();
        return nullptr;
    }
    auto* control = new (std::nothrow) CQuiDate(combo, calendar.Get());
    if (control == nullptr) {
        combo->Release();
        return nullptr;
    }
    // The combo owns its control's anchor: weak, so that the popupper never holds it.
    popupper->SetAnchorWeak(combo, kDateAnchorBelow);
    if (CLQPopup* button = combo->GetPopup())
        button->SetPopupper(popupper.Get());
    if (IQuiArrangeSetting* arrange = popupper->GetArrangeSetting()) {
        arrange->SetHorzMode(kDatePopupSizeMode, kDatePopupScale);
        arrange->SetVertMode(kDatePopupSizeMode, kDatePopupScale);
    }
    return control->GetInner();
}

CQuiDate::CQuiDate(CLQCombo* combo, CLQCalendar* calendar) : m_calendar(calendar)
{
    AttachWidget(combo);
    calendar->AddEventer(this, kDateCalendarPriority, false);
}

CQuiDate::~CQuiDate()
{
    if (m_calendar)
        m_calendar->RemoveEventer(this);
}

void CQuiDate::OnDestroyNow()
{
    CLQPopup* button = DropButton();
    if (button == nullptr)
        return;
    if (CQuiPopupper* popupper = Popupper())
        popupper->Close();
    button->SetPopupper(nullptr);
}

// See note [date events].
bool CQuiDate::OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject**)
{
    if (!m_calendar || sender != static_cast<IGPWidget2*>(m_calendar.Get()))
        return false;
    CLQCombo* combo = Combo();
    if (combo == nullptr)
        return false;
    if (code == kCalendarEventChanging && params != nullptr) {
        SetFieldNumber(kDateYearField, params->GetWord("y"));
        SetFieldNumber(kDateMonthField, static_cast<uint8_t>(params->GetInt("m")));
        SetFieldNumber(kDateDayField, static_cast<uint8_t>(params->GetInt("d")));
    }
    RefPtr<IGPWidgetImpl> protector(combo);
    RefPtr<CQuiPopupper> popupper(code == kCalendarEventChanged ? Popupper() : nullptr);
    (void)combo->FireEvent(combo, code, params, false);
    if (popupper)
        (void)popupper->CloseOpenPopup();
    return true;
}

void CQuiDate::GetWidgetValue(IBDValue* value)
{
    if (value == nullptr)
        return;
    const uint64_t time = static_cast<uint64_t>(m_inner.GetDate());
    value->SetUInt64(&time);
}

void CQuiDate::SetWidgetValue(IBDValue* value)
{
    if (value != nullptr)
        m_inner.SetDate(static_cast<int64_t>(value->GetUInt64()));
}

CDTMultiEdit* CQuiDate::Fields()
{
    CLQCombo* combo = Combo();
    return combo != nullptr ? dynamic_cast<CDTMultiEdit*>(combo->GetFieldWidget()) : nullptr;
}

CLQPopup* CQuiDate::DropButton()
{
    CLQCombo* combo = Combo();
    return combo != nullptr ? combo->GetPopup() : nullptr;
}

CQuiPopupper* CQuiDate::Popupper()
{
    CLQPopup* button = DropButton();
    return button != nullptr ? dynamic_cast<CQuiPopupper*>(button->GetPopupService()) : nullptr;
}

IGPWidgetImpl* CQuiDate::InitialBorder()
{
    CQuiPopupper* popupper = Popupper();
    return popupper != nullptr ? popupper->GetInitialBody() : nullptr;
}

IGPWidgetImpl* CQuiDate::InitialBackground()
{
    auto* border = dynamic_cast<CLQWidgetBuddy*>(InitialBorder());
    return border != nullptr ? border->GetWrappedWidget() : nullptr;
}

IGPWidgetImpl* CQuiDate::PopupChild(int32_t position)
{
    auto* background = dynamic_cast<CLQWidgetBuddy*>(InitialBackground());
    auto* box = dynamic_cast<CLKLayoutBox*>(background != nullptr ? background->GetWrappedWidget() : nullptr);
    return box != nullptr ? box->GetWidgetAt(position) : nullptr;
}

int CQuiDate::FieldNumber(int32_t field)
{
    CDTMultiEdit* fields = Fields();
    return fields != nullptr ? ReadWidgetNumber(fields->GetFieldEdit(field)) : 0;
}

void CQuiDate::SetFieldNumber(int32_t field, int number)
{
    if (CDTMultiEdit* fields = Fields())
        WriteWidgetNumber(fields->GetFieldEdit(field), number, field != kDateYearField);
}

uint16_t CQuiDate::CQuiDateImpl::GetYear()
{
    return static_cast<uint16_t>(m_owner->FieldNumber(kDateYearField));
}

void CQuiDate::CQuiDateImpl::SetYear(uint16_t year)
{
    m_owner->SetFieldNumber(kDateYearField, year);
}

uint8_t CQuiDate::CQuiDateImpl::GetMonth()
{
    return static_cast<uint8_t>(m_owner->FieldNumber(kDateMonthField));
}

void CQuiDate::CQuiDateImpl::SetMonth(uint8_t month)
{
    m_owner->SetFieldNumber(kDateMonthField, month);
}

uint8_t CQuiDate::CQuiDateImpl::GetDay()
{
    return static_cast<uint8_t>(m_owner->FieldNumber(kDateDayField));
}

void CQuiDate::CQuiDateImpl::SetDay(uint8_t day)
{
    m_owner->SetFieldNumber(kDateDayField, day);
}

int64_t CQuiDate::CQuiDateImpl::GetDate()
{
    return DateTimeToTime(GetYear(), GetMonth(), GetDay(), 0, 0, 1, false);
}

void CQuiDate::CQuiDateImpl::SetDate(int64_t time)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!TimeToDate(time, &year, &month, &day, false))
        year = month = day = 0;
    SetYear(static_cast<uint16_t>(year));
    SetMonth(static_cast<uint8_t>(month));
    SetDay(static_cast<uint8_t>(day));
}

IGPWidgetSeat* CQuiDate::CQuiDateImpl::GetEditSeat()
{
    CLQCombo* combo = m_owner->Combo();
    return combo != nullptr ? combo->GetFirstSeat() : nullptr;
}

IGPWidgetSeat* CQuiDate::CQuiDateImpl::GetButtonSeat()
{
    CLQCombo* combo = m_owner->Combo();
    return combo != nullptr ? combo->GetLastSeat() : nullptr;
}

IQuiControl* CQuiDate::CQuiDateImpl::GetYearEdit()
{
    return FieldEditControl(m_owner->Fields(), kDateYearField, "year_edit");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetYearLabel()
{
    return FieldLabelControl(m_owner->Fields(), kDateYearField, "year_static");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetMonthEdit()
{
    return FieldEditControl(m_owner->Fields(), kDateMonthField, "month_edit");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetMonthLabel()
{
    return FieldLabelControl(m_owner->Fields(), kDateMonthField, "month_static");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetDayEdit()
{
    return FieldEditControl(m_owner->Fields(), kDateDayField, "day_edit");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetDayLabel()
{
    return FieldLabelControl(m_owner->Fields(), kDateDayField, "day_static");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetButtonFace()
{
    CLQPopup* button = m_owner->DropButton();
    return button != nullptr ? ControlFromWidget(button->GetInnerWidget(), false) : nullptr;
}

void CQuiDate::CQuiDateImpl::SetButtonFace(IQuiControl* face)
{
    if (CLQPopup* button = m_owner->DropButton())
        button->SetInnerWidget(WidgetFromControl(face));
}

IQuiControl* CQuiDate::CQuiDateImpl::GetCalendar()
{
    return NamedSubControl<CQuiCalendar>(dynamic_cast<CLQCalendar*>(m_owner->PopupChild(0)), "calendar");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetYearMonth()
{
    return NamedSubControl<CQuiYearMonth>(dynamic_cast<CLQYearMonth*>(m_owner->PopupChild(1)), "ym");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetPopupBorder()
{
    return PartControlOf<CQuiBorder>(dynamic_cast<CLWBorder*>(m_owner->InitialBorder()), "border", "border");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetPopupBackground()
{
    return PartControlOf<CQuiBackground>(dynamic_cast<CLWBackground*>(m_owner->InitialBackground()),
                                         "background", "background");
}

IQuiControl* CQuiDate::CQuiDateImpl::GetDropdown()
{
    return PartControlOf<CQuiDropdown>(m_owner->DropButton(), "dropdown", "popuper");
}
