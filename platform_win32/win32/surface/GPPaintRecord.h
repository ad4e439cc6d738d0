#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

// What a native window hands its back end with each paint.
struct GPPaintRecord
{
    enum : int32_t
    {
        kPaint = 0,
        kMoved = 1, // the position changed, the size did not
        kResized = 2,
        kActivation = 3,
    };

    CGPRect window;  // screen coordinates
    CGPRect monitor; // the primary monitor's rectangle
    int32_t reason = kPaint;
    // The bounds of what the paint's device context lets through (a WM_PAINT's invalid
    // region), in its coordinates, so only that much is presented; empty for all of it.
    CGPRect presented;
};
