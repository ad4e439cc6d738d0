#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiScrollBase.h"

// The "scrollslider" control: a scroll bar's track and thumb. For each of its three parts
// (before the thumb, the thumb, after it) the part's seat (borrowed), the public control
// of the part's picture (none is made) and its setter. The order of the operations is part
// of the contract between separately built libraries.
class IQuiScrollSlider : public IQuiScrollBase
{
public:
    virtual IGPWidgetSeat* GetBeforeSeat() = 0;
    virtual IQuiControl* GetBeforeControl() = 0;
    virtual void SetBeforeControl(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetThumbSeat() = 0;
    virtual IQuiControl* GetThumbControl() = 0;
    virtual void SetThumbControl(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetAfterSeat() = 0;
    virtual IQuiControl* GetAfterControl() = 0;
    virtual void SetAfterControl(IQuiControl* control) = 0;
    // What a click before or after the thumb does: the mode and its step.
    virtual void SetPageBack(uint8_t mode, int16_t step) = 0;
    virtual void SetPageForward(uint8_t mode, int16_t step) = 0;
    // Pixels the thumb may reach past each end of the track.
    virtual void SetOverhang(int8_t start, int8_t end) = 0;
    // Bit 6 of the slider widget's option word; the setter answers the whole word.
    virtual bool GetLayoutOption() = 0;
    virtual uint16_t SetLayoutOption(bool option) = 0;

protected:
    ~IQuiScrollSlider() = default;
};
