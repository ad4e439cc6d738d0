#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Where a seat stands during input descent: the origin its owner is offset by, its
// rectangle and two words that the mouse behaviours and draggers give meaning to. Seat
// geometry is computed from it through a temporary arrange frame.
struct SeatStackRecord
{
    CGPPoint origin;
    CGPRect rect;
    int32_t words[2] = {0, 0};
};
