#pragma once

#include <cstdint>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Where one seat stands while input or a request descends through it: the origin its
// rectangle is offset by, the rectangle, and two words of the pass. The words are
// pointer-sized since the passes may keep pointers there. Copied by value.
struct SeatStackRecord
{
    CGPPoint origin;
    CGPRect rect;
    uintptr_t words[2] = {0, 0};
};
