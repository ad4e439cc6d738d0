#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CSeatsArrangeSetting;

// The "toolbar" control: a row of tools whose tools that do not fit are cut off behind an
// overflow button at the end, which opens a menu of copies of them. Seats named to the
// operations must be the toolbar's own; others change nothing. User-interface thread only.
// The order of the operations is part of the contract between separately built libraries.
class IQuiToolbar : public IQuiControlX
{
public:
    // The new seat after the last tool (with a user value when userValue is set); null for
    // a null control.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) = 0;
    // Counted from 0; null below 0 or past the last tool.
    virtual IGPWidgetSeat* GetItemSeat(int32_t index) = 0;
    virtual void RemoveItem(IGPWidgetSeat* seat) = 0;
    // 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    virtual void SetBoxMode(uint8_t mode) = 0;
    virtual int16_t GetSpacing() = 0;
    virtual void SetSpacing(int16_t spacing) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // The seat of the overflow button; borrowed.
    virtual IGPWidgetSeat* GetOverflowSeat() = 0;
    // The overflow button's "dropdown" control (named "popuper"), made on first request;
    // borrowed; null without overflow button.
    virtual IQuiControl* GetOverflowControl() = 0;
    // The overflow popup fills the control's widget from now on (referenced; the previous
    // one released); null for none.
    virtual void SetOverflowContent(IQuiControl* content) = 0;
    // Every tool seat from the first (null: the first tool) up to and including the last, in
    // arranging order, gets the show mode (below 0 gives 0, above 2 gives 2); the walk also
    // ends at the last tool. No seat moves.
    virtual void SetShowModeRange(int32_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) = 0;
    // The same by index: nothing when the first index has no seat.
    virtual void SetShowModeRangeByIndex(int32_t mode, int32_t first, int32_t last) = 0;

protected:
    ~IQuiToolbar() = default;
};
