#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// How IGPSurface::DrawText lays a text out in its rectangle. Callers always pass one,
// with a font. Recording surfaces copy the record whole.
struct CGPTextFormat
{
    uint8_t singleLine;
    // Letter spacing counts as 0 during the call.
    uint8_t resetSpacing;
    // Wraps at words without the edit-control rules.
    uint8_t plainWrap;
    // 2 centre, 3 right, anything else left.
    int8_t horizontalAlign;
    // 2 middle, 3 bottom, anything else top.
    int8_t verticalAlign;
    // Borrowed for the call; surfaces may store measured metrics in it.
    CGPFont* font;
};
