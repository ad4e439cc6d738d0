#pragma once

#include <cstddef>
#include <cstdint>

#include "common/graphics/CGPRect.h"

// The pixels of a surface that its pixel calls read and write in memory: for every point
// (x, y) inside bounds, GetPixel answers ColorOf(*At(x, y)) and SetPixel(x, y, color)
// stores PixelOf(color) there, and nothing else happens. Pixels carry blue in bits 0-7,
// colours red. Outside bounds the pixel calls answer for themselves.
struct GPDirectPixels
{
    uint32_t* topLeft = nullptr; // the pixel of (bounds.left, bounds.top); owned by the surface
    ptrdiff_t stride = 0;        // pixels from one row to the next
    CGPRect bounds;

    uint32_t* At(int32_t x, int32_t y) const
    {
        return topLeft + (y - bounds.top) * stride + (x - bounds.left);
    }
    // A pixel as GetPixel answers it: red and blue swapped, alpha dropped.
    static uint32_t ColorOf(uint32_t pixel)
    {
        return (pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16;
    }
    // A colour as SetPixel stores it: red and blue swapped, alpha 0.
    static uint32_t PixelOf(uint32_t color)
    {
        return (color >> 16 & 0xFF) | (color & 0xFF00) | (color & 0xFF) << 16;
    }
};

// Not part of the public contract: surfaces built with the painting library that can hand
// out their pixels, so that a painter touching thousands of single pixels (the drop
// shadow) skips two calls per pixel. Painters find it with dynamic_cast on an IGPSurface
// and use GetPixel and SetPixel where it is missing or answers false, and outside the
// bounds. Called on the surface's thread.
class IGPSurfaceDirectPixels
{
public:
    // True with out filled when some pixels are reachable; out stays valid until any call
    // on the surface other than GetPixel and SetPixel. False (out untouched) where a pixel
    // call does more than read or write memory: mirrored or recorded calls, a scaled
    // mapping, a clip of several rectangles, no buffer. A null out answers false.
    virtual bool ReachPixels(GPDirectPixels* out) = 0;

protected:
    ~IGPSurfaceDirectPixels() = default;
};
