#pragma once

#include <cstdint>

class IGPPixelHook;

// The pixel buffer a software surface draws into, as its drawing routines write it: the
// buffer holds pixels (blue in bits 0-7), the routines hand colours (red in bits 0-7),
// and every store passes the hook first. Coordinates are 64-bit so that routines may step
// past the 32-bit range without overflowing; anything outside the buffer is neither
// stored nor shown to the hook. Borrows buffer and hook; lives on the caller's stack.
class CGPDrawerCanvas
{
public:
    CGPDrawerCanvas(uint32_t* pixels, int width, int height, IGPPixelHook* hook);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    IGPPixelHook* GetHook() const { return m_hook; }
    uint32_t* Row(int y) const { return m_pixels + static_cast<int64_t>(y) * m_width; }

    bool Holds(int64_t x, int64_t y) const
    {
        return m_pixels != nullptr && x >= 0 && y >= 0 && x < m_width && y < m_height;
    }
    // Stores the colour, after the hook, with red and blue exchanged; false outside.
    bool Write(int64_t x, int64_t y, uint32_t color);
    // Stores the pixel unchanged, after the hook; false outside.
    bool WritePixel(int64_t x, int64_t y, uint32_t pixel);
    // The colour at the position; 0 outside.
    uint32_t Read(int64_t x, int64_t y) const;
    // Each of red, green and blue becomes pen + (existing - pen) * weight, truncated, where
    // weight is the share the existing pixel keeps (clamped to 0..1); alpha becomes 255.
    bool Blend(int64_t x, int64_t y, uint32_t pen, float weight);

    // Exchanges bits 0-7 and 16-23: colour to pixel and back.
    static uint32_t SwapRedBlue(uint32_t value)
    {
        return (value & 0xFF00FF00) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
    }

private:
    uint32_t* m_pixels; // borrowed; null for a surface without pixels
    int m_width;
    int m_height;
    IGPPixelHook* m_hook; // borrowed; null for none
};
