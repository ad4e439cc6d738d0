#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiBoxBase.h"

// The "rich_box" control: a box whose children flow like words and wrap into rows. Wrap
// modes: 0 one row, 1 a fixed number of children a row, 2 wrap at a length, 3 wrap at a
// length asking a child that does not fit whether it can split. The setters ask for no
// arrangement. The order of the operations is part of the contract between separately
// built libraries.
class IQuiRichBox : public IQuiBoxBase
{
public:
    // The gap between neighbouring children.
    virtual int16_t GetHorzInterval() = 0;
    virtual void SetHorzInterval(int16_t interval) = 0;
    // The gap between wrapped rows.
    virtual int16_t GetVertInterval() = 0;
    virtual void SetVertInterval(int16_t interval) = 0;
    // Either pointer may be null.
    virtual void GetWrap(uint8_t* mode, int32_t* count) = 0;
    // count: children a row in mode 1; the row length in modes 2 and 3 (below 1: the length
    // the box is given).
    virtual void SetWrap(uint8_t mode, int32_t count) = 0;
    // Option bit 1 (spread the spare height over the rows) and bit 2 (over the gaps between
    // them only); the other bits stay.
    virtual void SetWrapOptions(bool first, bool second) = 0;
    virtual void SetIntervals(int16_t horizontal, int16_t vertical) = 0;
    // Option bit 5 of one of the box's own child seats; nothing for another seat.
    virtual void SetSeatOption(IGPWidgetSeat* seat, bool on) = 0;
    // The box's two ellipsis pairs, chosen with first.
    virtual uint8_t GetEllipsisByte(bool first) = 0;
    virtual void SetEllipsisByte(bool first, uint8_t mode) = 0;
    // Borrowed; null when none was made.
    virtual IGPWidgetSeat* GetEllipsisSeat(bool first) = 0;
    // The control of the ellipsis seat's widget (none is made), borrowed; null without seat.
    virtual IQuiControl* GetEllipsisControl(bool first) = 0;
    // Seats the control's widget, making the seat on first use; null empties it.
    virtual void SetEllipsisControl(bool first, IQuiControl* control) = 0;

protected:
    ~IQuiRichBox() = default;
};
