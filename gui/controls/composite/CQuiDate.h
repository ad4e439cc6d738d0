#pragma once

#include <cstdint>

#include "GP/IGPWidgetEventer.h"
#include "QUI/IQuiDate.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/combo/CLQCombo.h"
#include "gui/layouts/composites/CLQCalendar.h"
#include "gui/layouts/composites/DateTimeTexts.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CDTMultiEdit;
class CLQPopup;
class CLQYearMonth;
class CQuiPopupper;

// The "date" control: a combo of a field editor (year, month, day, each with a label) and
// a drop button whose popupper shows a border around a background around a vertical box of
// a month calendar and a year-month. The control hears the calendar's events: a picked day
// fills the fields, and every calendar event is raised again on the control; see note
// [date events] in CQuiDate.cpp.
class CQuiDate final : public CQuiControlX, public IGPWidgetEventer
{
public:
    // The creator over the texts' engine: the first argument read as a bool (false when
    // absent) is the popupper's sash mode. The fields start at the platform's UTC date.
    static IQuiControl* Create(IBDValueList* arguments, const DateTimeTexts& texts);

    // Attaches the control to the combo (borrowed), which then owns it; calendar: the
    // popup's calendar, whose events the control hears (referenced).
    CQuiDate(CLQCombo* combo, CLQCalendar* calendar);

    IQuiControl* GetInner() override { return &m_inner; }

    // CQuiControl: the value is the date as an unsigned 64-bit time; nothing for null.
    void GetWidgetValue(IBDValue* value) override;
    void SetWidgetValue(IBDValue* value) override;

    // IGPWidgetEventer
    uint64_t GetId() override { return reinterpret_cast<uintptr_t>(this); }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) override;

private:
    class CQuiDateImpl final : public CQuiControlXInner<IQuiDate>
    {
    public:
        explicit CQuiDateImpl(CQuiDate* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        uint16_t GetYear() override;
        void SetYear(uint16_t year) override;
        uint8_t GetMonth() override;
        void SetMonth(uint8_t month) override;
        uint8_t GetDay() override;
        void SetDay(uint8_t day) override;
        int64_t GetDate() override;
        void SetDate(int64_t time) override;
        IGPWidgetSeat* GetEditSeat() override;
        IQuiControl* GetYearEdit() override;
        IQuiControl* GetYearLabel() override;
        IQuiControl* GetMonthEdit() override;
        IQuiControl* GetMonthLabel() override;
        IQuiControl* GetDayEdit() override;
        IQuiControl* GetDayLabel() override;
        IGPWidgetSeat* GetButtonSeat() override;
        IQuiControl* GetButtonFace() override;
        void SetButtonFace(IQuiControl* face) override;
        IQuiControl* GetCalendar() override;
        IQuiControl* GetYearMonth() override;
        IQuiControl* GetPopupBorder() override;
        IQuiControl* GetPopupBackground() override;
        IQuiControl* GetDropdown() override;

    private:
        CQuiDate* m_owner;
    };

    ~CQuiDate() override;

    // CQuiControl: the popup closes and the popupper leaves the drop button.
    void OnDestroyNow() override;

    CLQCombo* Combo() { return dynamic_cast<CLQCombo*>(GetWidget()); }
    CDTMultiEdit* Fields();
    CLQPopup* DropButton();
    CQuiPopupper* Popupper();
    // The popup body made at creation while the popupper still shows it; null otherwise.
    IGPWidgetImpl* InitialBorder();
    IGPWidgetImpl* InitialBackground();
    // The box's child at the position (0 the calendar, 1 the year-month).
    IGPWidgetImpl* PopupChild(int32_t position);
    int FieldNumber(int32_t field);
    void SetFieldNumber(int32_t field, int number);

    CQuiDateImpl m_inner{this};
    // Kept so that the eventer leaves it before the control goes, wherever the popup's body
    // went in the meantime.
    RefPtr<CLQCalendar> m_calendar;
};
