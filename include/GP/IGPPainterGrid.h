#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The grid painter: up to two families of parallel lines, each at an angle in degrees
// (255: none; 180 and more count as the value less 180), spacing pixels apart. Arguments
// are borrowed; used on the user-interface thread only.
class IGPPainterGrid : public IGPPainter
{
public:
    virtual uint16_t GetSpacing() = 0;
    virtual void SetSpacing(uint16_t spacing) = 0;
    virtual uint8_t GetFirstAngle() = 0;
    virtual void SetFirstAngle(uint8_t angle) = 0;
    virtual uint8_t GetSecondAngle() = 0;
    virtual void SetSecondAngle(uint8_t angle) = 0;
    // The pen style's normal pen, belonging to the style; null without a style.
    virtual CGPPen* GetPen() = 0;
    // Borrowed; null when none is set.
    virtual IGPPenStyle* GetPenStyle() = 0;
    // Counted replace; null drops the style.
    virtual void SetPenStyle(IGPPenStyle* style) = 0;

protected:
    ~IGPPainterGrid() = default;
};
