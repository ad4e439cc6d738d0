#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Coordinate mapping and transformer parts of a surface (IGPSurface::GetTransformer,
// owned by the surface). A point (x, y) reaches the surface as
//   x' = trunc((x - cx) * sx + cx + ox), y' = trunc((y - cy) * sy + cy + oy)
// in single precision, with (ox, oy) the sum of the pushed origins, (cx, cy) the scale
// centre and (sx, sy) the product of the pushed zooms.
//
// Origins, zooms and parts are brackets that nest and close in reverse order. Each part
// Begin saves the pixels of its rectangle; the caller draws; the matching End redraws
// what was drawn there, transformed, over the saved background. Rectangles and matrices
// are copied.
class IGPSurfaceTransformer
{
public:
    virtual void PushOrigin(int dx, int dy) = 0;
    // Takes back the last pushed origin; nothing when none is pushed.
    virtual void PopOrigin() = 0;
    // Both out pointers may be null.
    virtual void GetScaleCentre(int* x, int* y) = 0;
    virtual void SetScaleCentre(int x, int y) = 0;
    // Each percentage is clamped to 1..1048576; the scale is multiplied by percent / 100.
    virtual void PushZoom(int xPercent, int yPercent) = 0;
    // Takes back the last pushed zoom; nothing when none is pushed.
    virtual void PopZoom() = 0;

    // Turns the drawing about the rectangle's centre, counter-clockwise in degrees.
    virtual void BeginRotate(const CGPRect* rect, float degrees) = 0;
    virtual void EndRotate() = 0;
    // Scales the drawing about the rectangle's centre; a factor of 0 removes it.
    virtual void BeginZoom(const CGPRect* rect, float xFactor, float yFactor) = 0;
    virtual void EndZoom() = 0;
    // Mirrors the drawing: mode 0 left-right, 1 top-bottom, anything else both.
    virtual void BeginFlip(const CGPRect* rect, uint8_t mode) = 0;
    virtual void EndFlip() = 0;
    // Shears by the tangents of the two angles (degrees).
    virtual void BeginShear(const CGPRect* rect, float xAngle, float yAngle) = 0;
    virtual void EndShear() = 0;
    // A linear map about the centre; a positive crop removes columns or rows on the right
    // or bottom, a negative one on the left or top.
    virtual void BeginAffine(const CGPRect* rect, float m11, float m22, float m12, float m21, int cropX,
                             int cropY) = 0;
    virtual void EndAffine() = 0;
    // A projective map about the centre.
    virtual void BeginMatrix(const CGPRect* rect, const CGPMatrix* matrix) = 0;
    virtual void EndMatrix() = 0;
    // Equalises the brightness histogram: with layerFlag of what is drawn in the bracket,
    // without it of what the surface already holds there; greyFlag gives grey output.
    virtual void BeginHistogram(const CGPRect* rect, uint8_t layerFlag, uint8_t greyFlag) = 0;
    virtual void EndHistogram() = 0;

protected:
    ~IGPSurfaceTransformer() = default;
};
