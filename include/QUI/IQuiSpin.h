#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IGPSpinner;
class IQuiSpinner;

// The "spin" control: a content field and two step buttons; the control is its spin box's
// listener for the box's whole life and keeps the value, the step and the bounds. The
// order of the operations is part of the contract between separately built libraries.
class IQuiSpin : public IQuiControlX
{
public:
    // The control's own listener, borrowed: it lives as long as the control.
    virtual IQuiSpinner* GetSpinner() = 0;
    // At the head of the box's list; a listener added twice is told twice per step. The
    // listener is not counted and removes itself before it goes. Null is ignored.
    virtual void AddSpinner(IGPSpinner* spinner) = 0;
    // The first list entry for the listener leaves; nothing when it is not there.
    virtual void RemoveSpinner(IGPSpinner* spinner) = 0;
    // The seat of the buttons box, and the first and last seats of that box; borrowed.
    virtual IGPWidgetSeat* GetButtonsSeat() = 0;
    virtual IGPWidgetSeat* GetFirstButtonSeat() = 0;
    virtual IGPWidgetSeat* GetLastButtonSeat() = 0;
    // The button's control, borrowed; made on first request as a "button" named
    // "first_button" or "last_button".
    virtual IQuiControl* GetFirstButton() = 0;
    virtual IQuiControl* GetLastButton() = 0;
    virtual uint8_t GetButtonsDirection() = 0;
    // The buttons box's own direction byte (1 when made).
    virtual void SetButtonsDirection(uint8_t direction) = 0;
    // In layout mode 4 the buttons' middle seat, else the spin's first seat; borrowed.
    virtual IGPWidgetSeat* GetContentSeat() = 0;
    // The content's control, borrowed; null when none (none is made).
    virtual IQuiControl* GetContent() = 0;
    virtual void SetContent(IQuiControl* content) = 0;
    virtual uint8_t GetLayoutMode() = 0;
    // 4 puts the content between the buttons; leaving 4 puts it back in front of them;
    // 0..3 choose the buttons' side; other values change nothing.
    virtual void SetLayoutMode(int8_t mode) = 0;

protected:
    ~IQuiSpin() = default;
};
