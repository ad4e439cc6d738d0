#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// A cursor over the break points of a wrapping layout's trial arrangement: each break point
// names the seat at which a row starts and keeps that seat's spans and measured size for
// the trial, so that the seats themselves stay untouched. Seats are borrowed. Lives with
// the layout's trial. User-interface thread only.
class IGPArrangeBreakPoint
{
public:
    // Appends a break point at the seat; nothing without a list.
    virtual void AddBreakPoint(IGPWidgetSeatImpl* seat) = 0;
    // The same operation in a second slot, as the interface's table has it.
    virtual void AddSeatBreakPoint(IGPWidgetSeatImpl* seat) = 0;
    // The current break point's seat position, plus 1 unless exact; 0 without a current
    // break point. Unless peeking the cursor moves on.
    virtual int32_t NextValue(bool exact, bool peek) = 0;
    // The current break point's seat, or with useFollowing (and not at the last break point)
    // the seat after it in the layout; null without a current break point. Unless peeking
    // the cursor moves on.
    virtual IGPWidgetSeatImpl* NextSeat(bool useFollowing, bool peek) = 0;
    virtual ~IGPArrangeBreakPoint() = default;
};
