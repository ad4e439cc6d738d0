#pragma once

#include "GP/IGPWindowObject.h"

class CGPRect;

// What a window's content needs of the window object it serves, beyond the window root's
// named queries: the window's event objects told around a size change, and the native
// window minimised and restored for the main sash. Not counted: the window object outlives
// its content. User-interface thread only.
class QuiContentWindow : public IGPWindowObject
{
public:
    virtual void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) = 0;
    // drawn: false after the arrangement, true after the drawing.
    virtual void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) = 0;
    virtual void MinimizeWindow() = 0;
    virtual void RestoreWindow() = 0;

protected:
    ~QuiContentWindow() = default;
};
