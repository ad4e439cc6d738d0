#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPLayouterSlider;

// The "slider" control: a track with a thumb; the track before the thumb, the thumb and the
// track after it are seats that can each hold a control. The position is kept in pixels
// and in scale units; a scale position set before the first arrangement is what that
// arrangement shows. The order of the operations is part of the contract between
// separately built libraries.
class IQuiSlider : public IQuiControlX
{
public:
    // Made on first use, owned by the slider; borrowed.
    virtual IGPLayouterSlider* GetLayouter() = 0;
    // Replaces it (an owned one is destroyed) and asks for arrangement; borrowed, it must
    // outlive the slider.
    virtual void SetLayouter(IGPLayouterSlider* layouter) = 0;
    // The part seats 0, 1 and 2, borrowed.
    virtual IGPWidgetSeat* GetBeforeSeat() = 0;
    virtual IGPWidgetSeat* GetThumbSeat() = 0;
    virtual IGPWidgetSeat* GetAfterSeat() = 0;
    // The control of the part's inner widget, borrowed; null when none (none is made).
    virtual IQuiControl* GetBeforeControl() = 0;
    virtual IQuiControl* GetThumbControl() = 0;
    virtual IQuiControl* GetAfterControl() = 0;
    // The control's widget becomes the part's inner widget.
    virtual void SetBeforeControl(IQuiControl* control) = 0;
    virtual void SetThumbControl(IQuiControl* control) = 0;
    virtual void SetAfterControl(IQuiControl* control) = 0;
    // The effective direction: 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    // The slider's own direction byte (2 takes the parent's).
    virtual void SetDirection(uint8_t direction) = 0;
    virtual int16_t GetScale() = 0;
    // Each marks the scale for the next arrangement.
    virtual void SetScale(int16_t scale) = 0;
    virtual int16_t GetScalePos() = 0;
    virtual void SetScalePos(int16_t scalePos) = 0;
    virtual int16_t GetPageSize() = 0;
    virtual void SetPageSize(int16_t pageSize) = 0;

protected:
    ~IQuiSlider() = default;
};
