#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The shadow painter ("shadow"): darkens the pixels along the right and bottom sides of a
// decoration ring by ring. Used on the user-interface thread only.
class IGPPainterShadow : public IGPPainter
{
public:
    // 1004.
    virtual int32_t GetKind() = 0;
    // The red, green and blue factors (out of 256) of a ring, from bits 0-7, 8-15 and 16-23
    // of rgb; ring 0 lies next to the widget. A ring above 7 is ignored.
    virtual void SetRingFactors(int32_t ring, uint32_t rgb) = 0;

protected:
    ~IGPPainterShadow() = default;
};
