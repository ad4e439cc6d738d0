#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPImage.h"

// A raster picture: width x height 32-bit pixels, blue in bits 0-7, green 8-15, red 16-23,
// alpha 24-31, storage row 0 at the top. Positions are (row, column) from the top left;
// reads outside answer 0 and writes outside are ignored unless an operation says otherwise.
class IGPBitmap : public IGPImage
{
public:
    // The pixel buffer, owned by the bitmap and valid until it changes size; null when empty.
    virtual uint32_t* GetPixels() = 0;
    // The rectangle's rows, clipped to the bitmap, one after the other into destination,
    // which must hold them.
    virtual void CopyPixels(uint32_t* destination, const CGPRect* rect) = 0;
    // A new bitmap holding a copy of the rectangle, owned by the caller; null when empty.
    virtual IGPBitmap* CreateSubBitmap(int x, int y, int width, int height) = 0;
    // Bilinear sample at a fractional position.
    virtual uint32_t SamplePixel(float row, float column) = 0;
    virtual uint32_t GetPixel(int row, int column) = 0;
    // Holds its place; does nothing.
    virtual void Reserved1(int first, int second) = 0;
    // mode 1: pixels of the colour (a colour value, red in bits 0-7) become transparent;
    // mode 2: only the runs of it that touch an edge; other modes: all opaque.
    virtual void SetTransparentColor(int mode, uint32_t color) = 0;
    // A 1-bit mask as stored in icon files (borrowed): set bits give alpha 0.
    virtual void ApplyMask(const uint8_t* mask, int rowBytes, int rows) = 0;
    // While set, surfaces treat the bitmap as opaque.
    virtual bool GetIgnoreAlpha() = 0;
    virtual void SetIgnoreAlpha(bool ignore) = 0;
    // Holds its place; does nothing.
    virtual void Reserved2(int first, int second) = 0;
    // Reallocates the pixels at the size, opaque black.
    virtual void Reset(int width, int height) = 0;

protected:
    ~IGPBitmap() = default;
};
