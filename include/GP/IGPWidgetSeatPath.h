#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// An ordered list of seats: a request records in it the seats it climbed through, input
// and draw contexts carry one, and layouts compare paths. Counted; made with one reference
// for its maker. Listed seats and the two owner objects are counted by the path. A cursor
// walks the list. Seats are passed as objects (seats answer kind 13). Arguments are
// borrowed; answers are borrowed. User-interface thread only.
class IGPWidgetSeatPath : public IQXVObject
{
public:
    // True when the other path lists the same number of seats, the same seats in the same
    // order; false for null. The value is kept for the order of the arguments; paths of
    // seats compare whole.
    virtual bool Compare(uint32_t value, IGPWidgetSeatPath* other) = 0;
    // Takes the other path's two owner references and a copy of its seats, the cursor on
    // the first seat; null does nothing.
    virtual void CopyPath(IGPWidgetSeatPath* other) = 0;
    // A new path with the same owners and seats, cursor on the first seat, one reference for
    // the caller; null when memory runs out.
    virtual IGPWidgetSeatPath* ClonePath() = 0;
    // Appends the seat (null is ignored); the cursor goes back to the first seat.
    virtual void Add(IQXVObject* seat) = 0;
    // The seat at the index, null out of range.
    virtual IQXVObject* GetAt(int32_t index) = 0;
    // Cursor moves; Next and Previous stop at the ends.
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    virtual void Last() = 0;
    // True without a cursor or when it stands past the last seat.
    virtual bool IsAtEnd() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool Contains(IQXVObject* seat) = 0;
    // The seat at the cursor, or null.
    virtual IQXVObject* GetCurrent() = 0;
    // Releases the first owner reference and every seat; no cursor.
    virtual void Clear() = 0;

protected:
    ~IGPWidgetSeatPath() = default;
};
