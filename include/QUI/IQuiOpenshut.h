#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CQuiRadioChooser;

// The "openshut" control: a collapsible section, a head button above a content area that
// is shown (open) or hidden (shut). The order of the operations is part of the contract
// between separately built libraries.
class IQuiOpenshut : public IQuiControlX
{
public:
    // The head button's "action_button" control, made on first use; borrowed.
    virtual IQuiControl* GetHeadControl() = 0;
    virtual IGPWidgetSeat* GetHeadSeat() = 0;
    // Borrowed; null when none was given.
    virtual CQuiRadioChooser* GetChooser() = 0;
    // The head joins the chooser's group (null: none); the control holds a reference to
    // the new chooser and lets the old one go. Sections sharing a chooser open one at a time.
    virtual void SetChooser(CQuiRadioChooser* chooser) = 0;
    // The content shown while open, borrowed; none is made.
    virtual IQuiControl* GetOpenControl() = 0;
    virtual IGPWidgetSeat* GetOpenSeat() = 0;
    // Null empties the content.
    virtual void SetOpenControl(IQuiControl* control) = 0;
    // 0 across, else one under the other.
    virtual uint8_t GetDirection() = 0;
    // The box's mode byte.
    virtual void SetBoxMode(uint8_t mode) = 0;
    virtual bool IsOpen() = 0;
    // Opening with a chooser first makes the head its current seat.
    virtual void SetOpen(bool open) = 0;
    // Whether the head's option byte is 1 (which takes the head out of any group).
    virtual bool IsHeadOptionSet() = 0;
    virtual void SetHeadOption(uint8_t option) = 0;

protected:
    ~IQuiOpenshut() = default;
};
