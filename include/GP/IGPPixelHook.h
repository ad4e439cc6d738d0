#pragma once

#include <cstdint>

// Sees each pixel a software drawing surface is about to store, and may change it. Not
// counted: whoever sets the hook keeps it alive while it is set. Called on the drawing
// thread only.
class IGPPixelHook
{
public:
    // value points at what is about to be stored at column x, row y of the surface's
    // buffer (borrowed for the call): a colour, red in bits 0-7, for the surface's own
    // drawing; the source pixel, unchanged, for bitmap copies. Only pixels inside the
    // buffer are seen.
    virtual void OnPixel(uint32_t* value, int x, int y) = 0;

protected:
    ~IGPPixelHook() = default;
};
