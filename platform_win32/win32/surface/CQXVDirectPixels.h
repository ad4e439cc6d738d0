#pragma once

#include <windows.h>

#include <cstdint>

#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"
#include "platform_win32/win32/surface/CQXVDrawerDC.h"

// Single pixels of a DC drawer's buffer read and written in memory wherever GDI's GetPixel
// and SetPixelV would give the same, so that a run of pixel calls (the drop shadow's)
// costs no GDI call per pixel; see note [direct pixels] in the .cpp. The back end calls
// Forget from every operation that may draw through GDI or change the device context, its
// clip or its draw mode. Used on the window's thread.
class CQXVDirectPixels
{
public:
    // The next pixel call finishes GDI's pending drawing and checks the device context again.
    void Forget()
    {
        m_checked = false;
        m_quick = false;
    }
    // The pixel at (x, y) where the last check found the buffer reachable within a clip of
    // at most one rectangle; null otherwise, also when a check is due or the point must be
    // tested against a clip of several rectangles (Get and Set do both). Inline and without
    // calls: the back end tries it first for every pixel.
    uint32_t* Reach(HDC dc, const CQXVDrawerDC* drawer, int x, int y) const
    {
        if (!m_quick || dc != m_dc || !SameBuffer(drawer) || !Inside(x, m_bounds.left, m_bounds.right) ||
            !Inside(y, m_bounds.top, m_bounds.bottom))
            return nullptr;
        return At(x, y);
    }
    // Every pixel Reach would answer, for a painter to reach them without a call each (see
    // IGPSurfaceDirectPixels); false where none or a clip of several rectangles is in force.
    bool ReachAll(HDC dc, const CQXVDrawerDC* drawer, GPDirectPixels* out);
    // The pixel at (x, y) as GetPixel answers it; false when GDI must answer instead.
    bool Get(HDC dc, const CQXVDrawerDC* drawer, int x, int y, COLORREF& color);
    // Writes the colour at (x, y) as SetPixelV does; false when GDI must write it instead.
    bool Set(HDC dc, const CQXVDrawerDC* drawer, int x, int y, COLORREF color);
    // A pixel (blue in bits 0-7) as GetPixel answers it, alpha dropped.
    static COLORREF ColorOf(uint32_t pixel) { return GPDirectPixels::ColorOf(pixel); }
    // A colour (red in bits 0-7) as SetPixelV writes it, alpha 0.
    static uint32_t PixelOf(uint32_t color) { return GPDirectPixels::PixelOf(color); }

private:
    // The pixel GDI would read or write at (x, y), null when GDI must.
    uint32_t* Find(HDC dc, const CQXVDrawerDC* drawer, int x, int y);
    uint32_t* At(int x, int y) const
    {
        return m_pixels + static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }
    // low <= value < high, for low <= high.
    static bool Inside(int value, int low, int high)
    {
        return static_cast<uint32_t>(value) - static_cast<uint32_t>(low) <
               static_cast<uint32_t>(high) - static_cast<uint32_t>(low);
    }
    // A buffer remade since the check has at least other pixels or another size.
    bool SameBuffer(const CQXVDrawerDC* drawer) const;
    void Check(HDC dc, const CQXVDrawerDC* drawer);
    // Whether GDI's clip in force on the device context could be read.
    bool ReadClip(HDC dc);

    bool m_checked = false;
    bool m_usable = false;
    bool m_quick = false;         // checked, usable and no clip of several rectangles: Reach answers
    HDC m_dc = nullptr;           // the device context checked; not owned
    uint32_t* m_pixels = nullptr; // the buffer checked; owned by the drawer
    int m_width = 0;
    int m_height = 0;
    CGPRect m_bounds;           // where pixels may be reached: the buffer within the clip's bounds
    bool m_complexClip = false; // the clip has more than one rectangle: m_clip holds them
    CGPRectList m_clip;         // device coordinates
};

inline bool CQXVDirectPixels::SameBuffer(const CQXVDrawerDC* drawer) const
{
    return drawer != nullptr && drawer->GetPixels() == m_pixels && drawer->GetWidth() == m_width &&
           drawer->GetHeight() == m_height;
}
