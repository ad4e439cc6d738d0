#pragma once

#include <cstdint>

#include "QUI/IQuiControlX.h"

// The "yearmonth" control: a year and a month edit with step buttons and a today button;
// the full layout adds year steps. Its buttons change the edits and raise the value events
// (20, 21) with "old_y", "old_m", "y", "m", "d". Sub-controls answered are made on first
// use, named, and live as long as their widgets. Getters answer 0 or null without widget.
// The order of the operations is part of the contract between separately built
// libraries. User-interface thread only.
class IQuiYearMonth : public IQuiControlX
{
public:
    virtual uint16_t GetYear() = 0;
    // Writes "%d".
    virtual void SetYear(uint16_t year) = 0;
    virtual uint8_t GetMonth() = 0;
    // Writes "%02d", without range check.
    virtual void SetMonth(uint8_t month) = 0;
    // The year-back (true) or year-forward "button" ("year_button"); null in the compact
    // layout.
    virtual IQuiControl* GetYearButton(bool back) = 0;
    // The "edit" ("year_edit") over an edit mouse behaviour put around the year edit in its
    // place on first use.
    virtual IQuiControl* GetYearEdit() = 0;
    virtual IQuiControl* GetYearStatic() = 0;
    // The month-back (true) or month-forward "button" ("month_button").
    virtual IQuiControl* GetMonthButton(bool back) = 0;
    // The same for the month edit ("month_edit").
    virtual IQuiControl* GetMonthEdit() = 0;
    virtual IQuiControl* GetMonthStatic() = 0;
    // The "button" of today ("today_button").
    virtual IQuiControl* GetTodayButton() = 0;

protected:
    ~IQuiYearMonth() = default;
};
