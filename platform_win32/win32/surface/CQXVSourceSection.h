#pragma once

#include <windows.h>

#include <cstdint>

#include "platform_win32/win32/Win32Handles.h"

// A top-down 32-bit DIB section selected into a memory device context, kept between the
// bitmap draws of a DC drawer as the source they blend or stretch from. Making a section
// per draw costs more than the draw itself (the system maps and unmaps its memory), so
// the one made for a size serves every later draw of that size; another size makes a new
// one. The pixels are the caller's to fill before each use. Used on the window's thread.
class CQXVSourceSection
{
public:
    CQXVSourceSection() = default;
    ~CQXVSourceSection() { Release(); }
    CQXVSourceSection(const CQXVSourceSection&) = delete;
    CQXVSourceSection& operator=(const CQXVSourceSection&) = delete;

    // The device context holding a section of the size, its pixels in *pixels (width
    // pixels a row, GDI's pending drawing finished); null when it cannot be made. compatible:
    // what a new memory device context is made compatible with.
    HDC Get(HDC compatible, int width, int height, uint32_t** pixels);
    // Deletes the device context and the section.
    void Release();
    // The GDI objects kept: the device context and the section, or none.
    int KeptObjects() const { return m_dc ? 2 : 0; }

private:
    MemoryDC m_dc;
    GdiBitmap m_bitmap;                // selected into m_dc while both exist
    HGDIOBJ m_initialBitmap = nullptr; // what m_dc held before m_bitmap
    uint32_t* m_pixels = nullptr;      // owned by m_bitmap
    int m_width = 0;
    int m_height = 0;
};
