#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The blinking caret painter kind (1008). Its Draw does nothing: the owner calls Flash on
// each blink, and two calls with one rectangle leave the surface as it was. Arguments are
// borrowed; used on the user-interface thread only.
class IGPPainterFlash : public IGPPainter
{
public:
    // 1008.
    virtual int32_t GetKind() = 0;
    virtual uint32_t GetCaretColor() = 0;
    virtual void SetCaretColor(uint32_t color) = 0;
    // Toggles the caret at the right edge of the rectangle (or draws the underline caret).
    virtual void Flash(IGPSurface* surface, uintptr_t unused1, const CGPRect* rect, uintptr_t unused2) = 0;

protected:
    ~IGPPainterFlash() = default;
};
