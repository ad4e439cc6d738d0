#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "time" control: hour, minute and optionally second edit fields, a label after each,
// in a spin box whose buttons step the focused field (the last one when none has the
// focus) with wrap-around. The fields' texts are the only store of the time. Sub-controls
// answered are made on first use, named, and live as long as their widgets. Getters answer
// 0 or null without widget. The order of the operations is part of the contract between
// separately built libraries. User-interface thread only.
class IQuiTime : public IQuiControlX
{
public:
    // The fields read as decimal numbers; the setters write "%02d", clamped to 0 .. 23 for
    // the hour and 0 .. 59 for minute and second.
    virtual uint8_t GetHour() = 0;
    virtual void SetHour(int32_t hour) = 0;
    virtual uint8_t GetMinute() = 0;
    virtual void SetMinute(int32_t minute) = 0;
    virtual uint8_t GetSecond() = 0;
    virtual void SetSecond(int32_t second) = 0;
    // "edit" and "static" controls of the fields and labels; the second's are null without
    // seconds.
    virtual IQuiControl* GetHourEdit() = 0;
    virtual IQuiControl* GetHourStatic() = 0;
    virtual IQuiControl* GetMinuteEdit() = 0;
    virtual IQuiControl* GetMinuteStatic() = 0;
    virtual IQuiControl* GetSecondEdit() = 0;
    virtual IQuiControl* GetSecondStatic() = 0;
    // The spin box's seat of its buttons, and the seats of the two buttons.
    virtual IGPWidgetSeat* GetButtonsSeat() = 0;
    virtual IGPWidgetSeat* GetUpButtonSeat() = 0;
    // The "button" controls of the up ("up_button") and down ("down_button") buttons.
    virtual IQuiControl* GetUpButton() = 0;
    virtual IGPWidgetSeat* GetDownButtonSeat() = 0;
    virtual IQuiControl* GetDownButton() = 0;

protected:
    ~IQuiTime() = default;
};
