#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "date" control: year, month and day edit fields, each followed by a label, and a drop
// button whose popup holds a month calendar and a year-month selector. The fields' texts
// are the only store of the date and accept any text. Sub-controls answered are made on
// first use, named, and live as long as their widgets (the caller gets no reference).
// Getters answer 0 or null without widget. The order of the operations is part of the
// contract between separately built libraries. User-interface thread only.
class IQuiDate : public IQuiControlX
{
public:
    // The fields read as decimal numbers (0 when not a number); the year written with "%d",
    // month and day with "%02d".
    virtual uint16_t GetYear() = 0;
    virtual void SetYear(uint16_t year) = 0;
    virtual uint8_t GetMonth() = 0;
    virtual void SetMonth(uint8_t month) = 0;
    virtual uint8_t GetDay() = 0;
    virtual void SetDay(uint8_t day) = 0;
    // The fields' date at 00:00:01 local time, in seconds since 1970-01-01 00:00 UTC; -1
    // when the fields make no date.
    virtual int64_t GetDate() = 0;
    // The local date of the time into the fields; 0, 00 and 00 when it cannot be converted.
    virtual void SetDate(int64_t time) = 0;
    // The seat of the field editor.
    virtual IGPWidgetSeat* GetEditSeat() = 0;
    // "edit" and "static" controls of the fields and labels.
    virtual IQuiControl* GetYearEdit() = 0;
    virtual IQuiControl* GetYearLabel() = 0;
    virtual IQuiControl* GetMonthEdit() = 0;
    virtual IQuiControl* GetMonthLabel() = 0;
    virtual IQuiControl* GetDayEdit() = 0;
    virtual IQuiControl* GetDayLabel() = 0;
    // The seat of the drop button.
    virtual IGPWidgetSeat* GetButtonSeat() = 0;
    // The public control of the drop button's face; null when the face has none.
    virtual IQuiControl* GetButtonFace() = 0;
    // The control's widget (borrowed) becomes the drop button's face.
    virtual void SetButtonFace(IQuiControl* face) = 0;
    // The popup's "calendar" ("calendar") and "yearmonth" ("ym") controls; null when the
    // drop button has no popupper or its body was replaced.
    virtual IQuiControl* GetCalendar() = 0;
    virtual IQuiControl* GetYearMonth() = 0;
    // The popup body's border ("border") and the background inside it ("background"); null
    // when the drop button has no popupper or its body was replaced.
    virtual IQuiControl* GetPopupBorder() = 0;
    virtual IQuiControl* GetPopupBackground() = 0;
    // The drop button's "dropdown" control ("popuper").
    virtual IQuiControl* GetDropdown() = 0;

protected:
    ~IQuiDate() = default;
};
