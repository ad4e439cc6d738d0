#pragma once

#include <cstdint>

#include "GP/IGPAnimatorX.h"

// An animator that shows its piece through a growing clip. Shapes: 0 rectangle, 1 round
// rectangle, 2 pie, 3 ellipse. User-interface thread only.
class IGPClipper : public IGPAnimatorX
{
public:
    virtual uint8_t GetShape() = 0;
    // A byte with bit 7 set gives 0, above 3 gives 3.
    virtual void SetShape(uint8_t shape) = 0;
    // Turns the piece's rectangle into this frame's clip rectangle, in place.
    virtual void ComputeClip(CGPRect* rect) = 0;

protected:
    ~IGPClipper() = default;
};
