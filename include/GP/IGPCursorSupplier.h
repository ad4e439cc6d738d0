#pragma once

#include <cstdint>

class CGPCursor;

// Gives the cursors a window shows for its widgets: each cursor is filed under a key of two
// signed bytes and a 32-bit number. The mouse behaviours ask it with (0, cursor kind,
// widget id) for hover and presses, (1, 0, widget id) for the drag cursor and (2, sizing
// number 1-10, widget id) for the sizing cursors of draggers. Counted, not atomically;
// user-interface thread only. The out cursor is borrowed for the call.
class IGPCursorSupplier
{
public:
    // The cursor filed under (a, b, 0) is copied into *cursor: true; false, *cursor
    // untouched, when there is none or cursor is null.
    virtual bool FindCursor(int8_t a, int8_t b, CGPCursor* cursor) = 0;
    // The same with the key (a, b, c).
    virtual bool FindCursorEx(int8_t a, int8_t b, uint32_t c, CGPCursor* cursor) = 0;
    virtual void AddRef() = 0;
    // Frees the supplier when the count goes from 1 to 0; answers the count left.
    virtual int Release() = 0;

protected:
    virtual ~IGPCursorSupplier() = default;
};
