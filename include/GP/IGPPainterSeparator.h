#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The separator painter kind (1007): two lines across the rectangle, in a first and a
// second colour (32-bit, alpha in bits 24-31). Used on the user-interface thread only.
class IGPPainterSeparator : public IGPPainter
{
public:
    // 1007.
    virtual int32_t GetKind() = 0;
    virtual uint32_t GetFirstColor() = 0;
    virtual void SetFirstColor(uint32_t color) = 0;
    virtual uint32_t GetSecondColor() = 0;
    virtual void SetSecondColor(uint32_t color) = 0;

protected:
    virtual ~IGPPainterSeparator() = default;
};
