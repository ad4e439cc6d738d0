#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CQuiSelectionChooser;

// The box kinds: a row or column of items, each in a seat. Seats named to the operations
// must be this box's own; a seat of another box, or a null control, changes nothing and
// answers null. The order of the operations is part of the contract between separately
// built libraries.
class IQuiBoxBase : public IQuiControlX
{
public:
    // Made with single selection on first request; borrowed.
    virtual CQuiSelectionChooser* GetChooser() = 0;
    // Holds the chooser (null for none) and hands its widget chooser to the box; answers 0.
    virtual int32_t SetChooser(CQuiSelectionChooser* chooser) = 0;
    // The new seat after the last one (AddItemFront: before the first; InsertItem: right
    // after the seat, first for null); with userValue a seat with a user value.
    virtual IGPWidgetSeat* AddItem(IQuiControl* control, bool userValue) = 0;
    virtual IGPWidgetSeat* AddItemFront(IQuiControl* control, bool userValue) = 0;
    virtual IGPWidgetSeat* InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue) = 0;
    virtual IQuiControl* GetSeatControl(IGPWidgetSeat* seat) = 0;
    // The seat takes the control's widget; answers that widget, null when nothing changed.
    virtual IQXVObject* ReplaceSeatControl(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // Ties the control's widget to the seat; answers 1 when tied, else 0.
    virtual int32_t TieSeat(IGPWidgetSeat* seat, IQuiControl* control) = 0;
    // isTieSeat: the seat is the tie seat itself.
    virtual IQuiControl* GetTiedControl(IGPWidgetSeat* seat, bool isTieSeat) = 0;
    // Counted from 0 in arranging order; null below 0 or past the last seat.
    virtual IGPWidgetSeat* GetSeatAt(int32_t index) = 0;
    // Removes one of the box's seats (a slot of its own: IQuiControl::RemoveSeat has the
    // same arguments).
    virtual void RemoveItemSeat(IGPWidgetSeat* seat) = 0;
    virtual void RemoveAllItems() = 0;
    // 0 horizontal, 1 vertical.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetArrangeSetting() = 0;
    virtual int8_t GetItemPercent(bool horizontal) = 0;
    // A value with bit 7 set gives 0, one above 100 gives 100.
    virtual void SetItemPercent(bool horizontal, uint8_t value) = 0;
    // Every seat from the first (null: the box's first) up to and including the last, in
    // arranging order, gets the show mode (bit 7 set gives 0, above 2 gives 2); the walk also
    // ends at the end of the box. No seat moves.
    virtual void SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last) = 0;
    // The same by index: nothing when the first index has no seat; a last index without
    // seat runs the walk to the end.
    virtual void SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last) = 0;

protected:
    ~IQuiBoxBase() = default;
};
