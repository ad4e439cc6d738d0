#pragma once

#include <cstdint>
#include <random>

#include "common/graphics/CGPRect.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"

// A memory surface over irregular pixels that hands out the pixels of a window
// (IGPSurfaceDirectPixels) when reachable is set. Inside the window its pixel calls keep
// that contract; outside it, inside the buffer, GetPixel answers the colour with its low
// bits flipped and SetPixel marks the pixel with alpha 1, so that a painter reaching past
// the window in memory leaves other bytes than its pixel calls would. Outside the buffer
// GetPixel answers 0xFFFFFFFF and SetPixel does nothing. Counts the pixel calls.
class DirectMemorySurface : public MemorySurface, public IGPSurfaceDirectPixels
{
public:
    DirectMemorySurface(int width, int height, const CGPRect& window, uint32_t seed)
        : MemorySurface(width, height, 0), m_window(window)
    {
        m_window.IntersectWith(0, 0, width, height);
        std::mt19937 random(seed);
        for (uint32_t& pixel : pixels)
            pixel = static_cast<uint32_t>(random());
    }

    uint32_t GetPixel(int x, int y) override
    {
        ++pixelCalls;
        if (!InBuffer(x, y))
            return 0xFFFFFFFFu;
        const uint32_t color = GPDirectPixels::ColorOf(At(x, y));
        return InWindow(x, y) ? color : color ^ 0x010101u;
    }
    void SetPixel(int x, int y, uint32_t color) override
    {
        ++pixelCalls;
        if (InBuffer(x, y))
            At(x, y) = GPDirectPixels::PixelOf(color) | (InWindow(x, y) ? 0u : 0x01000000u);
    }
    bool ReachPixels(GPDirectPixels* out) override
    {
        if (!reachable || out == nullptr || m_window.IsEmpty())
            return false;
        out->topLeft = &At(m_window.left, m_window.top);
        out->stride = GetWidth();
        out->bounds = m_window;
        return true;
    }

    bool reachable = true;
    int pixelCalls = 0;

private:
    bool InBuffer(int x, int y) const { return x >= 0 && y >= 0 && x < GetWidth() && y < GetHeight(); }
    bool InWindow(int x, int y) const
    {
        return x >= m_window.left && x < m_window.right && y >= m_window.top && y < m_window.bottom;
    }

    CGPRect m_window;
};
