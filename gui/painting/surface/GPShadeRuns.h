#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "gui/painting/surface/IGPSurfaceShading.h"

// A colour (red in bits 0-7) with each channel times its factor out of 256, alpha opaque.
// Masked in place, which gives the same bytes as shifting each channel down and back;
// inline, as surfaces that shade in their own memory call it for every pixel.
inline uint32_t ShadeColor(uint32_t color, const uint8_t* factors)
{
    const uint32_t red = (color & 0xFFu) * factors[0] >> 8;
    const uint32_t green = ((color & 0xFF00u) * factors[1] >> 8) & 0xFF00u;
    const uint32_t blue = ((color & 0xFF0000u) * factors[2] >> 8) & 0xFF0000u;
    return red | green | blue | 0xFF000000u;
}

// Shades the runs on the surface in order (see GPShadeRun): in memory where the surface
// hands out its pixels (IGPSurfaceDirectPixels), else in one call where it takes runs
// (IGPSurfaceShading), and through GetPixel and SetPixel for the rest. Either way each pixel
// ends as its pair of pixel calls would leave it.
void ShadeSurfacePixels(IGPSurface& surface, const GPShadeRun* runs, int32_t count);
