#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// What flowing content (rich text) talks to so that widgets standing in it are measured,
// arranged, moved, drawn and hit-tested by the widget tree. It keeps the list of seats
// that take part in the flow, each held with one reference from Add until it leaves the
// list. Seats, contexts and surfaces passed in are borrowed for the call. Sizes are
// pixels. Called on the user-interface thread.
class IGPWidgetPlaceAgent
{
public:
    // Appends the seat; nothing for null.
    virtual void Add(IGPWidgetSeatImpl* seat) = 0;
    // Removes the first entry, resets its ring and answers it with the list's reference,
    // now the caller's; null for an empty list.
    virtual IGPWidgetSeatImpl* TakeFirst() = 0;
    // Resets every entry's ring, then empties the list.
    virtual void ResetAll() = 0;
    // The entry at *cursor (0 for the first), moving the cursor on; null past the end.
    // Borrowed.
    virtual IGPWidgetSeatImpl* Next(uint32_t* cursor) = 0;
    // The ring operations of a text seat ring root: the seat for the next place, and the
    // next seat of the walk. Borrowed; null for a seat that is not a ring root.
    virtual IGPWidgetSeatImpl* RingAdd(IGPWidgetSeatImpl* seat) = 0;
    virtual IGPWidgetSeatImpl* RingNext(IGPWidgetSeatImpl* seat) = 0;
    // Each entry's last step (a ring root restarts its walk).
    virtual void FinishAll() = 0;
    // The flag of the external seat seated in the seat; 0 for any other seat.
    virtual uint8_t GetExternalFlag(IGPWidgetSeatImpl* seat) = 0;
    // The seat's stored rectangle; an empty one for a null seat.
    virtual void GetSeatRect(IGPWidgetSeatImpl* seat, CGPRect* out) = 0;
    virtual void CopySeatRect(IGPWidgetSeatImpl* seat, CGPRect* out) = 0;
    // Moves every entry's / the seat's stored rectangle; nothing for (0, 0).
    virtual void MoveAll(int32_t dx, int32_t dy) = 0;
    virtual void MoveSeat(IGPWidgetSeatImpl* seat, int32_t dx, int32_t dy) = 0;
    // The seat's size for a line of the flow: an axis in fixed mode takes its fixed size (as
    // it is arranged), limits (two values, may be null) bound an axis in compress mode;
    // widths and heights saturate to 0-65,535; the baseline is the seat's vertical tag. The
    // seat's rectangle becomes (0, 0, width, height - baseline).
    virtual void Measure(IGPWidgetSeatImpl* seat, ArrangeContext* context, const int32_t* limits,
                         uint16_t* width, uint16_t* height, uint8_t* baseline) = 0;
    // Arranges the seat at its stored rectangle; false for an external seat, which
    // re-arranges from its snapshot instead.
    virtual bool Arrange(IGPWidgetSeatImpl* seat, ArrangeContext* context) = 0;
    // When the seat holds an external seat: sets its span [start, end) and adds the seat.
    virtual void Attach(IGPWidgetSeatImpl* seat, int32_t a, int32_t start, int32_t end) = 0;
    // The seat's drawing with the agent's rectangle and draw context; the seat's answer.
    virtual bool Draw(IGPSurface* surface, IGPWidgetSeatImpl* seat) = 0;
    virtual bool DrawItem(IGPSurface* surface, IGPWidgetSeatImpl* seat) = 0;
    // Draws the seat with its corner at (x, y); it stands at the position pair moved by
    // (x, y) less the agent's corner, where input finds it, or at (0, 0) without a pair.
    // pair is borrowed.
    virtual bool DrawAt(IGPSurface* surface, IGPWidgetSeatImpl* seat, int32_t x, int32_t y,
                        const CGPPoint* pair) = 0;
    virtual ~IGPWidgetPlaceAgent() = default;
};
