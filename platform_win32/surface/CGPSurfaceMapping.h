#pragma once

#include <cstdint>

#include "common/containers/CCallbackStack.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CGPRectList;

// The coordinate mapping of the surface front: a point (x, y) becomes
//   x' = trunc((x - cx) * sx + cx + ox), y' = trunc((y - cy) * sy + cy + oy)
// in single precision, truncated toward zero and held to the 32-bit range. The origin
// (ox, oy) is the sum of the pushed origins, the scale (sx, sy) the product of the pushed
// zooms, and (cx, cy) the scale centre.
class CGPSurfaceMapping
{
public:
    // Each zoom percentage is clamped to this range before it is applied and pushed.
    static constexpr int kMinZoomPercent = 1;
    static constexpr int kMaxZoomPercent = 0x100000;

    CGPSurfaceMapping();
    CGPSurfaceMapping(const CGPSurfaceMapping&) = delete;
    CGPSurfaceMapping& operator=(const CGPSurfaceMapping&) = delete;

    // A pair that cannot be pushed for want of memory changes nothing.
    void PushOrigin(int dx, int dy);
    // Subtracts the last pushed pair; nothing when none is pushed.
    void PopOrigin();
    void GetScaleCentre(int* x, int* y) const;
    void SetScaleCentre(int x, int y);
    void PushZoom(int xPercent, int yPercent);
    // Divides by the last pushed pair; nothing when none is pushed.
    void PopZoom();

    // Inline: pixel-by-pixel callers map every point.
    CGPPoint Map(int x, int y) const
    {
        if (m_scaleX == 1.0f && m_scaleY == 1.0f && AddsExactly(x, m_centreX, m_originX) &&
            AddsExactly(y, m_centreY, m_originY))
            return CGPPoint(x + m_originX, y + m_originY);
        return MapScaled(x, y);
    }
    // When unscaled and every point p of the rectangle that device minus the origin gives
    // maps to p plus the origin, out becomes that rectangle; false otherwise. Device must
    // not be empty.
    [[nodiscard]] bool UnmapMoved(const CGPRect& device, CGPRect* out) const;
    // A length scaled without the centre: trunc(length * sx) and trunc(length * sy).
    int ScaleWidth(int width) const;
    int ScaleHeight(int height) const;
    // Scaled about the centre, then moved by the origin.
    CGPRect MapRect(const CGPRect& rect) const;
    // Both scale factors are exactly 1.
    bool IsUnscaled() const { return m_scaleX == 1.0f && m_scaleY == 1.0f; }
    // out becomes a copy of the region, in its order, with the stored bounds and every
    // rectangle scaled about the centre, without the origin. False, with out empty, when
    // memory runs out.
    [[nodiscard]] bool ScaleRegion(const CGPRectList& region, CGPRectList& out) const;

private:
    // Whether, unscaled, single precision gives value + origin exactly: every term and sum
    // then stays within 2^24.
    static bool AddsExactly(int32_t value, int32_t centre, int32_t origin)
    {
        constexpr uint32_t kHalf = 1u << 22;
        return static_cast<uint32_t>(value) + kHalf <= 2 * kHalf &&
               static_cast<uint32_t>(centre) + kHalf <= 2 * kHalf &&
               static_cast<uint32_t>(origin) + kHalf <= 2 * kHalf;
    }
    CGPPoint MapScaled(int x, int y) const;

    int32_t m_originX = 0;
    int32_t m_originY = 0;
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    // Pairs as (x in the object slot, y in the value slot); nothing to release.
    CCallbackStack m_origins;
    CCallbackStack m_zooms;
};
