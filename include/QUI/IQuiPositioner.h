#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlY.h"

// The "positioner" control: the positioned control sits in a private position seat over
// the wrapped control at a stored offset, and the user moves it with the mouse. The order of
// the operations is part of the contract between separately built libraries.
class IQuiPositioner : public IQuiControlY
{
public:
    // The position seat's child's control, borrowed; none is made.
    virtual IQuiControl* GetPositionedControl() = 0;
    // The control's widget becomes the seat's child; null empties the seat.
    virtual void SetPositionedControl(IQuiControl* control) = 0;
    // The private position seat, borrowed.
    virtual IGPWidgetSeat* GetPositionSeat() = 0;
    virtual uint8_t GetDirection() = 0;
    // Sets or clears the seat's mode bits together.
    virtual void SetSizeAxis(bool set) = 0;
    // The margins between the positioner and its content (left, top, right, bottom).
    virtual void SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom) = 0;
    virtual void SetOptionsHV(int8_t horizontal, int8_t vertical) = 0;
    // The largest int for both values while no offset is set (drawing counts it as 0).
    virtual void GetOffset(int32_t* x, int32_t* y) = 0;
    // Asks for no arrangement.
    virtual void SetOffset(int32_t x, int32_t y) = 0;
    // Live move: a drag moves the positioned control at once.
    virtual bool IsLiveMove() = 0;
    virtual void SetLiveMove(bool live) = 0;
    // Grab anywhere: a drag may start outside the positioned control.
    virtual bool IsGrabAnywhere() = 0;
    virtual void SetGrabAnywhere(bool anywhere) = 0;

protected:
    ~IQuiPositioner() = default;
};
