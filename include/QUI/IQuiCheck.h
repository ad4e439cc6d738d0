#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class IQuiActionButtonBinding;

// The "check" control: an action button that toggles a state part (a flip of two pages, or
// a layer whose bottom shows when checked) in a row with a label seat on each side. A side
// whose follow option is on shows its label with visibility 1 when checked and 3 when not.
// The order of the operations is part of the contract between separately built libraries.
//
// Names some callers use for these operations: AddStateControl is AddState; GetState (1
// ticked) is IsChecked; SetTicked is SetChecked.
class IQuiCheck : public IQuiControlX
{
public:
    // The control's widget becomes a state child of the state part; answers its seat
    // (borrowed), null for a null control.
    virtual IGPWidgetSeat* AddState(IQuiControl* state) = 0;
    // The row's first seat, borrowed.
    virtual IGPWidgetSeat* GetFirstSeat() = 0;
    // The control in the first seat, borrowed; null when the seat is empty.
    virtual IQuiControl* GetFirstControl() = 0;
    // The control's widget goes into the first seat; null empties it.
    virtual void SetFirstControl(IQuiControl* control) = 0;
    virtual bool GetFirstFollows() = 0;
    // On: the first seat follows the checked state at once; off: it gets visibility 1.
    virtual void SetFirstFollows(bool follows) = 0;
    virtual IGPWidgetSeat* GetLastSeat() = 0;
    virtual IQuiControl* GetLastControl() = 0;
    virtual void SetLastControl(IQuiControl* control) = 0;
    virtual bool GetLastFollows() = 0;
    virtual void SetLastFollows(bool follows) = 0;
    // The row's effective direction.
    virtual uint8_t GetDirection() = 0;
    // The row's size-mode selector.
    virtual void SetBoxMode(uint8_t mode) = 0;
    // The spacing between the row's seats, 3 when made.
    virtual int16_t GetSpacing() = 0;
    virtual void SetSpacing(int16_t spacing) = 0;
    // The row's seats-arrange setting, made when missing; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual bool IsChecked() = 0;
    // The button's binding value, the state part, then the following side seats.
    virtual void SetChecked(bool checked) = 0;
    // 0..3: 0 the value is the first control's while checked, 2 the last control's; 1 and
    // 3 the checked state.
    virtual uint8_t GetAlignment() = 0;
    virtual void SetAlignment(uint8_t alignment) = 0;
    // The binding mix-in, borrowed: it lives as long as the control.
    virtual IQuiActionButtonBinding* GetActionBinding() = 0;

protected:
    ~IQuiCheck() = default;
};
