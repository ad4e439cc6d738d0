#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CGPUnitLength;

// The "splitter" control: two items with a draggable bar between them; a third item
// turns the second place into a nested splitter of the same direction, and so on. "first"
// chooses the first item (true) or the second (false). The order of the operations is
// part of the contract between separately built libraries.
class IQuiSplitter : public IQuiControlX
{
public:
    // 0 horizontal, else vertical.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    // Copies into the caller's value.
    virtual void GetPosition(CGPUnitLength* position) = 0;
    // Copies the value (borrowed); null changes nothing.
    virtual void SetPosition(const CGPUnitLength* position) = 0;
    virtual void GetLimits(CGPUnitLength* minimum, CGPUnitLength* maximum) = 0;
    virtual void SetLimits(const CGPUnitLength* minimum, const CGPUnitLength* maximum) = 0;
    // Borrowed; null when the item's widget has no control.
    virtual IQuiControl* GetItem(bool first) = 0;
    // Seats the control's widget (null empties the seat); answers whether it stands there.
    virtual bool SetItem(bool first, IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetItemSeat(bool first) = 0;
    // The bar's "dragger" control named "splitter", made on first use; borrowed.
    virtual IQuiControl* GetBar() = 0;
    virtual IGPWidgetSeat* GetBarSeat() = 0;
    virtual bool IsItemShown(bool first) = 0;
    // Shows a hidden item, hides a shown one, and requests arrangement.
    virtual void ToggleItem(bool first) = 0;
    // The control's widget in the next free place of the chain; answers its seat, borrowed;
    // null for a null control.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control) = 0;

protected:
    ~IQuiSplitter() = default;
};
