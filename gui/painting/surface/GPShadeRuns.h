#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "gui/painting/surface/IGPSurfaceShading.h"

// A colour (red in bits 0-7) with each channel times its factor out of 256, alpha opaque.
uint32_t ShadeColor(uint32_t color, const uint8_t* factors);

// Shades the runs on the surface in order (see GPShadeRun): in memory where the surface
// hands out its pixels (IGPSurfaceDirectPixels), else in one call where it takes runs
// (IGPSurfaceShading), and through GetPixel and SetPixel for the rest. Either way each pixel
// ends as its pair of pixel calls would leave it.
void ShadeSurfacePixels(IGPSurface& surface, const GPShadeRun* runs, int32_t count);
