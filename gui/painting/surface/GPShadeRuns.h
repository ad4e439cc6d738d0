#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "gui/painting/surface/IGPSurfaceShading.h"

// A colour (red in bits 0-7) with each channel times its factor out of 256, alpha opaque.
uint32_t ShadeColor(uint32_t color, const uint8_t* factors);

// Shades the runs on the surface in order (see GPShadeRun): in one call where the surface
// takes them (IGPSurfaceShading), else in memory where it hands out its pixels
// (IGPSurfaceDirectPixels) and through GetPixel and SetPixel elsewhere. Either way each
// pixel ends as its pair of pixel calls would leave it.
void ShadeSurfacePixels(IGPSurface& surface, const GPShadeRun* runs, int32_t count);
