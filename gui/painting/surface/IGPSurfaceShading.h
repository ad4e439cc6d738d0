#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

// A rectangle of pixels (right and bottom outside) darkened channel by channel: red, green
// and blue each times its factor out of 256, alpha opaque.
struct GPShadeRun
{
    CGPRect rect;
    uint8_t factors[3]; // red, green, blue
};

// Not part of the public contract: surfaces built with the painting library that take a
// list of shade runs in one call. A recording surface keeps the list as one instruction
// that shades its replay target, where reading back pixel by pixel would record a read
// answered 0 and a write of opaque black for every pixel. Painters reach it through
// ShadeSurfacePixels. Called on the surface's thread.
class IGPSurfaceShading
{
public:
    // Shades the runs in order, each row by row from the left, to what reading every pixel
    // with GetPixel and writing it back shaded with SetPixel gives. The runs are borrowed for
    // the call. False when nothing was done (the caller then shades pixel by pixel);
    // true for an empty list.
    virtual bool ShadePixels(const GPShadeRun* runs, int32_t count) = 0;

protected:
    ~IGPSurfaceShading() = default;
};
