#pragma once

#include <cstdint>

// Four edge widths (border, padding, frame) laid out like a rectangle and read from the
// rectangle text form. Widths are small: consumers pass each on as a byte.
class CGPEdge
{
public:
    CGPEdge() = default;
    CGPEdge(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

static_assert(sizeof(CGPEdge) == 16, "an edge has the layout of a rectangle");
