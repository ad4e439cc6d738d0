#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "platform_win32/surface/IGPSurfaceImpl.h"
#include "platform_win32/win32/support/WindowDouble.h"
#include "platform_win32/win32/surface/CQXVSurfaceGDI.h"

// The GDI memory surface: the surface front over a GDI back end whose device context is
// a memory device context holding a 32-bit top-down DIB section of the given size (the
// back end's own DC drawer, so alpha layers work), cleared to 0. Tests draw through the
// front (or the back end) and read the pixels back: blue in bits 0-7, alpha in 24-31,
// alpha 0 where GDI drew.
class GdiMemorySurface
{
public:
    GdiMemorySurface(int width, int height);
    ~GdiMemorySurface();
    GdiMemorySurface(const GdiMemorySurface&) = delete;
    GdiMemorySurface& operator=(const GdiMemorySurface&) = delete;

    IGPSurfaceImpl& Front() { return *m_front; }
    CQXVSurfaceGDI& BackEnd() { return m_backEnd; }
    HDC GetDC() const { return m_backEnd.GetDC(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The pixel, read after pending GDI drawing is done; 0xDEADBEEF outside the buffer.
    uint32_t Pixel(int x, int y) const;
    // Every pixel becomes the value.
    void Fill(uint32_t pixel);
    // The rows of the rectangle, each pixel printed by the key of its low 24 bits ('?' for
    // one not in the key), rows ended by '/'.
    std::string Picture(const CGPRect& rect, const std::vector<std::pair<uint32_t, char>>& key) const;
    // The bounds of the pixels whose low 24 bits differ from the value; null when none do.
    CGPRect BoundsNot(uint32_t rgb) const;
    // Saves the pixels as <name>.png in the test results folder, for a person to look at;
    // false when it could not be written.
    bool SavePng(const char* name) const;

private:
    int m_width;
    int m_height;
    WindowDouble m_window;
    CQXVSurfaceGDI m_backEnd{&m_window};
    IGPSurfaceImpl* m_front;
};
