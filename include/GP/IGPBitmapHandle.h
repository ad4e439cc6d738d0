#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

class IGPBitmap;

// The image operations of the image registry: rotation, scaling, gray conversion and
// histogram enhancement of any bitmap, a frame set frame by frame. Bitmaps are borrowed for
// the call and must be the system's own bitmap classes. Every result variable receives a new
// picture (a frame set for a frame set) with one reference for the caller and keeps its value
// when the answer is false. The whole picture is (0, 0, width, height) of the bitmap as
// passed. Pixel values are 0xAARRGGBB. A size is a point: x the width, y the height. The
// user-interface thread only. The order of the operations is part of the contract between
// separately built libraries.
class IGPBitmapHandle
{
public:
    // Turns the rectangle (clipped to the picture) by the angle in radians, counter-clockwise
    // as displayed; pixels outside the turned rectangle take fill. False for an empty
    // rectangle, a missing result variable or a result that cannot be made.
    virtual bool Rotate(IGPBitmap* bitmap, const CGPRect& rect, float angle, uint32_t fill,
                        IGPBitmap** result) = 0;
    virtual bool Rotate(IGPBitmap* bitmap, float angle, uint32_t fill, IGPBitmap** result) = 0;
    // The same by degrees (the remainder of degrees / 360 keeping its sign); with reverse the
    // angle is 360 minus that.
    virtual bool RotateDegrees(IGPBitmap* bitmap, const CGPRect& rect, int16_t degrees, uint8_t reverse,
                               uint32_t fill, IGPBitmap** result) = 0;
    virtual bool RotateDegrees(IGPBitmap* bitmap, int16_t degrees, uint8_t reverse, uint32_t fill,
                               IGPBitmap** result) = 0;
    // Scales the rectangle (clipped to the picture) to the size. False for an empty
    // rectangle or one outside the picture, a size below 1, a missing result variable or a
    // result that cannot be made.
    virtual bool Zoom(IGPBitmap* bitmap, const CGPRect& rect, const CGPPoint& size, IGPBitmap** result) = 0;
    virtual bool Zoom(IGPBitmap* bitmap, const CGPPoint& size, IGPBitmap** result) = 0;
    virtual bool Zoom(IGPBitmap* bitmap, const CGPRect& rect, int32_t width, int32_t height,
                      IGPBitmap** result) = 0;
    virtual bool Zoom(IGPBitmap* bitmap, int32_t width, int32_t height, IGPBitmap** result) = 0;
    // Gray conversion or tinting by a colour effect (the low 8 bits of effect) and factor.
    // False without a result variable or when the result cannot be made.
    virtual bool Gray(IGPBitmap* bitmap, int8_t factor, uint32_t effect, IGPBitmap** result) = 0;
    // Equalises the brightness histogram in place; with gray the pixels become gray levels.
    virtual void Enhance(IGPBitmap* bitmap, uint8_t gray) = 0;

protected:
    ~IGPBitmapHandle() = default;
};
