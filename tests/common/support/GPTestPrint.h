/*
 * Streams a rectangle as (left,top,right,bottom) and a point as (x,y), through the PrintTo
 * overloads that GoogleTest picks up when it prints a value.
 */
#pragma once

#include <ostream>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// Readable failure messages for the geometry values.
inline void PrintTo(const CGPRect& r, std::ostream* out)
{
    *out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

inline void PrintTo(const CGPPoint& p, std::ostream* out)
{
    *out << "(" << p.x << "," << p.y << ")";
}
