#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiScrollBase.h"

// The "scrollbar" control: end caps, step arrows and a slider along one axis. Part controls
// are made on first request around the bar's widgets and live as long as them; answers are
// borrowed. Controls handed in are borrowed for the call. The order of the operations is
// part of the contract between separately built libraries.
class IQuiScrollBar : public IQuiScrollBase
{
public:
    // The control in the bar's first seat, in front of the start cap; none is made.
    virtual IQuiControl* GetFrontControl() = 0;
    virtual void SetFrontControl(IQuiControl* control) = 0;
    // Index 0..3: start cap, back arrow, forward arrow, end cap, as a "scrollarrow" named
    // "arrow<index>"; null for any other index.
    virtual IQuiControl* GetArrow(int32_t index) = 0;
    // The slider as a "scrollslider" named "slider".
    virtual IQuiControl* GetSlider() = 0;
    // The control in the bar's last seat, behind the end cap; none is made.
    virtual IQuiControl* GetBackControl() = 0;
    virtual void SetBackControl(IQuiControl* control) = 0;
    // The first seat of the track, the layer that also holds the slider; borrowed.
    virtual IGPWidgetSeat* GetTrackSeat() = 0;
    virtual IQuiControl* GetTrackControl() = 0;
    virtual void SetTrackControl(IQuiControl* control) = 0;
    // The state the slider is drawn in: 2 (disabled) while nothing can scroll and the bar
    // disables it then, else 0.
    virtual uint8_t GetSliderState() = 0;
    // 1 makes the slider show itself disabled while nothing can scroll; answers the option.
    virtual uint16_t SetSliderOption(uint8_t option) = 0;

protected:
    ~IQuiScrollBar() = default;
};
