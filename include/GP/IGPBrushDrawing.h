#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A drawing attached to a brush (an image or a painter): surfaces that fill with the
// brush ask it afterwards to paint the figure's rectangle, clipped to the figure. Counted;
// the surface and rectangle are borrowed for the call. Called on the thread of the
// surface.
class IGPBrushDrawing : public IQXVObject
{
public:
    virtual uint8_t GetFlag() = 0;
    virtual void SetFlag(uint8_t flag) = 0;
    // The drawing's natural size on the surface.
    virtual void GetSize(IGPSurface* surface, int* width, int* height) = 0;
    virtual void DrawAt(IGPSurface* surface, int x, int y) = 0;
    virtual void DrawInRect(IGPSurface* surface, const CGPRect* rect) = 0;

protected:
    ~IGPBrushDrawing() = default;
};
