#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Darkens the right and bottom bands of a rectangle, ring 0 (next to the widget, darkest)
// outwards; see note [drop shadow] in the .cpp. Meant for thin bands only: about
// (width + height + depth) x depth pixels per call. The bands go to the surface as shade
// runs (ShadeSurfacePixels): in memory where the surface hands out its pixels, else in one
// call where the surface takes runs, so that a recording surface keeps one instruction and
// its replay darkens the target's pixels, and pixel by pixel through GetPixel and SetPixel
// elsewhere, to the same bytes.
class CLQDropShadow
{
public:
    static constexpr int32_t kMaxRings = 8;

    // The depth is held to 3..8 rings.
    explicit CLQDropShadow(int32_t depth);

    int32_t GetDepth() const { return m_depth; }
    // Bits 0-7 red, 8-15 green, 16-23 blue, each out of 256; a ring outside 0..7 is ignored.
    void SetRingFactors(int32_t ring, uint32_t rgb);
    uint32_t GetRingFactors(int32_t ring) const;
    // Darkens the bands inside the rectangle (left, top, right, bottom).
    void Darken(IGPSurface& surface, const CGPRect& rect) const;

private:
    int32_t m_depth;
    uint8_t m_factors[kMaxRings][3]; // red, green, blue per ring
};
