#pragma once

#include <cstdint>

// What draws a line: style, end cap, width in pixels and colour. The surfaces give the style
// and end-cap numbers their meaning. A plain value, copied by assignment.
class CGPPen
{
public:
    CGPPen() = default;

    void Set(uint8_t style, uint16_t width, uint32_t color, uint8_t endCap);
    // Copies the four fields of the other pen; null or the pen itself leaves it unchanged.
    void Assign(const CGPPen* other);

    uint8_t style = 1;
    uint8_t endCap = 0;
    uint16_t width = 1;
    uint32_t color = 0;
};

static_assert(sizeof(CGPPen) == 8, "pens cross library boundaries as style, end cap, width and colour");
