#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The link painter ("link"): one line between the facing sides of two linked widgets'
// rectangles, given as "rect1" and "rect2" in the parameters. User-interface thread only.
class IGPPainterLink : public IGPPainter
{
public:
    // 1006.
    virtual int32_t GetKind() = 0;
    // The line colour; 0 by default.
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t color) = 0;

protected:
    virtual ~IGPPainterLink() = default;
};
