#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "group" control: a box whose items share a selection chooser, one current item (or
// several for a group made for multiple selection); only selectable items can become
// current. Seats named to the operations must be this group's own; a null seat or one of
// another layout changes nothing. The order of the operations is part of the contract
// between separately built libraries.
class IQuiGroup : public IQuiControlX
{
public:
    // The control's widget in a new last seat (InsertItem: in front of the seat, last for
    // null), selectable or not; answers the seat, borrowed; null for a null control.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, bool selectable) = 0;
    virtual IGPWidgetSeat* InsertItem(IGPWidgetSeat* before, IQuiControl* control, bool selectable) = 0;
    // The seat takes the control's widget.
    virtual void SetItemControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    virtual void RemoveItem(IGPWidgetSeat* seat) = 0;
    // Ties the control's widget to the seat in the widget registry's seat ties; answers
    // whether it is tied.
    virtual bool TieSeat(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // The control tied to the seat (isTieSeat: the seat is the tie seat itself), borrowed.
    virtual IQuiControl* GetTiedControl(IGPWidgetSeat* seat, int32_t isTieSeat) = 0;
    // Always null.
    virtual IQXVObject* GetNothing() = 0;
    // Makes a selectable seat the group's current item; null clears the choice.
    virtual void SelectItem(IGPWidgetSeat* seat) = 0;
    // 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    // The box's mode byte.
    virtual void SetBoxMode(uint8_t mode) = 0;
    virtual int16_t GetSpacing() = 0;
    virtual void SetSpacing(int16_t spacing) = 0;
    virtual bool IsAutoSize() = 0;
    virtual void SetAutoSize(bool autoSize) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    // Whether the items did not fit at the last arrangement.
    virtual bool IsOverflowing() = 0;
    // A new iterator over the items' controls, owned by the caller.
    virtual IQuiControlIterator* CreateItemIterator(int32_t flag, int32_t reserved) = 0;

protected:
    ~IQuiGroup() = default;
};
