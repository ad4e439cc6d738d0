#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The focuser painter kind (1014): the focus mark, outlined inside the rectangle by the
// margins. Used on the user-interface thread only.
class IGPPainterFocuser : public IGPPainter
{
public:
    // 1014.
    virtual int32_t GetKind() = 0;
    // 2 rounded rectangle, 3 ellipse, any other value rectangle.
    virtual uint16_t GetShape() = 0;
    virtual void SetShape(uint16_t shape) = 0;
    virtual uint16_t GetPenWidth() = 0;
    virtual void SetPenWidth(uint16_t width) = 0;
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t color) = 0;
    // Copied out into *margins; null does nothing.
    virtual void GetMargins(CGPEdge* margins) = 0;
    // Copied in; null does nothing.
    virtual void SetMargins(const CGPEdge* margins) = 0;

protected:
    virtual ~IGPPainterFocuser() = default;
};
