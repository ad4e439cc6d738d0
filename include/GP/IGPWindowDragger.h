#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Follows the mouse for IGPWindow::TrackDrag, which calls it on the user-interface
// thread while it holds the mouse capture. Points are client coordinates, borrowed for
// the call; value1 and value2 are the caller's, handed through.
class IGPWindowDragger
{
public:
    // Before the capture is taken; false: no moves, no end call.
    virtual bool Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2) = 0;
    // true: the drag stops (the end call follows at the previous point).
    virtual bool Move(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                      const CGPPoint& start, uintptr_t value1, uintptr_t value2) = 0;
    virtual void End(IGPWindow* window, const CGPPoint& last, const CGPPoint& end, const CGPPoint& start,
                     uintptr_t value1, uintptr_t value2) = 0;

protected:
    ~IGPWindowDragger() = default;
};
