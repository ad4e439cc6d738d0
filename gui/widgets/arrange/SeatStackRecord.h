#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Where one seat stands while input or a request descends through it: the origin its
// rectangle is offset by, the rectangle, and two words that the mouse behaviours and
// draggers give meaning to; pointer-sized, since they may keep pointers there. Seat
// geometry is computed from it through a temporary arrange frame. Copied by value.
struct SeatStackRecord
{
    CGPPoint origin;
    CGPRect rect;
    uintptr_t words[2] = {0, 0};
};
