/*
 * Reads, stores and blends single pixels for the drawing routines, checking bounds before the
 * buffer or the hook is touched. Blend goes through Read and Write, so it works on colours and the
 * hook sees the blended result.
 */
#include "painter/surface/CGPDrawerCanvas.h"

#include "GP/IGPPixelHook.h"

CGPDrawerCanvas::CGPDrawerCanvas(uint32_t* pixels, int width, int height, IGPPixelHook* hook)
    : m_pixels(pixels), m_width(width), m_height(height), m_hook(hook)
{
}

bool CGPDrawerCanvas::Write(int64_t x, int64_t y, uint32_t color)
{
    if (!Holds(x, y))
        return false;
    // Called before the exchange, so the hook is handed red in bits 0-7 here, but blue there in
    // WritePixel.
    if (m_hook != nullptr)
        m_hook->OnPixel(&color, static_cast<int>(x), static_cast<int>(y));
    Row(static_cast<int>(y))[x] = SwapRedBlue(color);
    return true;
}

bool CGPDrawerCanvas::WritePixel(int64_t x, int64_t y, uint32_t pixel)
{
    if (!Holds(x, y))
        return false;
    if (m_hook != nullptr)
        m_hook->OnPixel(&pixel, static_cast<int>(x), static_cast<int>(y));
    Row(static_cast<int>(y))[x] = pixel;
    return true;
}

uint32_t CGPDrawerCanvas::Read(int64_t x, int64_t y) const
{
    return Holds(x, y) ? SwapRedBlue(Row(static_cast<int>(y))[x]) : 0;
}

bool CGPDrawerCanvas::Blend(int64_t x, int64_t y, uint32_t pen, float weight)
{
    if (!Holds(x, y))
        return false;
    // A weight that is not a number (a routine's degenerate division) keeps nothing.
    if (!(weight > 0.0f))
        weight = 0.0f;
    else if (weight > 1.0f)
        weight = 1.0f;
    const uint32_t existing = Read(x, y);
    uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const float p = static_cast<float>(pen >> shift & 0xFF);
        const float e = static_cast<float>(existing >> shift & 0xFF);
        // With pen 200, existing 100 and weight 0.25 the channel becomes 200 - 25 = 175; weight 0
        // gives the plain pen.
        out |= static_cast<uint32_t>(p + (e - p) * weight) << shift;
    }
    return Write(x, y, out);
}
