#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/Win32Handles.h"
#include "platform_win32/win32/gdi/GdiObjectLedger.h"

// White as a pixel of the test DC's DIB section: its RGB bits.
constexpr uint32_t kDibWhite = 0xFFFFFF;

// The rows of the rectangle of a pixel buffer, each pixel printed by the key of its low 24
// bits ('?' for one not in the key), rows ended by '/'. Pending GDI drawing is done first.
std::string PixelPicture(const uint32_t* pixels, int width, const CGPRect& rect,
                         const std::vector<std::pair<uint32_t, char>>& key);
// The bounds of the pixels whose low 24 bits differ from the value; null when none do.
CGPRect PixelBoundsNot(const uint32_t* pixels, int width, int height, uint32_t rgb);

// A memory device context holding a 32-bit top-down DIB section of the given size, whose
// pixels (blue in bits 0-7) the test reads and writes directly. Counted by the ledger
// like the objects of the code under test, made and deleted with the test DC.
class GdiTestDC
{
public:
    GdiTestDC(int width, int height, uint32_t fill);
    ~GdiTestDC();
    GdiTestDC(const GdiTestDC&) = delete;
    GdiTestDC& operator=(const GdiTestDC&) = delete;

    HDC Get() const { return m_dc.Get(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t* GetPixels() const { return m_pixels; }
    // GDI writes lazily: the pixels are read after GdiFlush.
    uint32_t& At(int x, int y);
    void Fill(uint32_t pixel);
    std::string Picture(const CGPRect& rect, const std::vector<std::pair<uint32_t, char>>& key)
    {
        return PixelPicture(m_pixels, m_width, rect, key);
    }
    CGPRect BoundsNot(uint32_t rgb) { return PixelBoundsNot(m_pixels, m_width, m_height, rgb); }

private:
    int m_width;
    int m_height;
    MemoryDC m_dc;
    uint32_t* m_pixels = nullptr;
    GdiBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
};

// The state of a device context that a bracket or drawing operation must leave as it
// found it: the selected objects, the clip region's rectangles and the SaveDC depth.
struct DCState
{
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    HGDIOBJ bitmap;
    int saveDepth;
    bool hasClip;
    std::vector<RECT> clip;
};
DCState CaptureDCState(HDC dc);
// EXPECTs that both states are the same, naming the part that differs.
void ExpectSameDCState(const DCState& before, const DCState& after);

// The ledger's count of live objects when made; Leaked answers how many more live now.
// Fonts the font cache keeps for reuse are not counted: the cache is bounded and lets them
// go itself.
class GdiLeakCheck
{
public:
    GdiLeakCheck() : m_start(Alive()) {}
    int64_t Leaked() const { return Alive() - m_start; }
    // Objects made since the check started, whether deleted or not.
    int64_t Made() const { return GetGdiObjectCounts().made - m_made; }

private:
    static int64_t Alive()
    {
        GdiObjectCounts counts = GetGdiObjectCounts();
        return counts.made - counts.deleted - counts.kept;
    }

    int64_t m_start;
    int64_t m_made = GetGdiObjectCounts().made;
};

// A colour value (red in bits 0-7) as the RGB bits of a DIB pixel (red in bits 16-23).
uint32_t RgbPixel(uint32_t color);
