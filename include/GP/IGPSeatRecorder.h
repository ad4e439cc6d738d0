#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The recorder of seat spans on one axis during an arrange or draw pass: layouts place their
// child seats through it, and a seat asks it for its own rectangle so that a pass sees the
// positions it recorded itself. The arrange and draw contexts carry one recorder per axis.
// Recorders live on the stack of the pass (or with their owner); seats are borrowed for
// each call. Lengths and positions are pixels in the owner's coordinates. Called on the
// user-interface thread.
class IGPSeatRecorder
{
public:
    // The seat's recorded span on the recorder's axis; (0, 0) for no seat.
    virtual void GetSpan(IGPWidgetSeatImpl* seat, int32_t* start, int32_t* end) = 0;
    // End minus start.
    virtual int32_t GetLength(IGPWidgetSeatImpl* seat) = 0;
    // Records (start, start + length).
    virtual void Place(IGPWidgetSeatImpl* seat, int32_t start, int32_t length) = 0;
    // Places the seat after its gap on the axis with its current length; answers its end.
    virtual int32_t PlaceNext(IGPWidgetSeatImpl* seat, int32_t start, int32_t value) = 0;
    // Moves the start (atStart) or the end of the span by the amount; with mark and a
    // non-zero amount the seat must run the pass again.
    virtual void Shift(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) = 0;
    // Moves the whole span; with mark both pass marks of the seat are set.
    virtual void MoveBy(IGPWidgetSeatImpl* seat, int32_t delta, bool mark) = 0;
    // Cuts a longer seat to the length from its start and pulls every following seat of the
    // layout back by the difference; answers the difference (0 when nothing was cut).
    virtual int32_t ShrinkAndPull(IGPWidgetSeatImpl* seat, int32_t newLength) = 0;
    // Whether the seat runs in this pass.
    virtual bool ShouldArrange(IGPWidgetSeatImpl* seat) = 0;
    // Stores the seat's must-run mark for the recorder's axis.
    virtual void MarkArranged(IGPWidgetSeatImpl* seat, bool mustRun) = 0;
    // True when the recorder keeps positions apart from the seats.
    virtual bool KeepsPositions() = 0;
    // Only the break-point recorder uses it; the object is borrowed.
    virtual void SetBreakPoint(IGPArrangeBreakPoint* breakPoint) = 0;
    virtual ~IGPSeatRecorder() = default;
    // Record a horizontal / vertical span.
    virtual void SetSpanH(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) = 0;
    virtual void SetSpanV(IGPWidgetSeatImpl* seat, int32_t start, int32_t end) = 0;
    // Shift on a given axis.
    virtual void ShiftH(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) = 0;
    virtual void ShiftV(IGPWidgetSeatImpl* seat, int32_t amount, bool mark, bool atStart) = 0;
};
