#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/gdi/GdiObjectLedger.h"

// A memory device context holding a 32-bit top-down DIB section of the given size, whose
// pixels (blue in bits 0-7) the test reads and writes directly. Made outside the ledger:
// it does not count as an object the code under test made.
class GdiTestDC
{
public:
    GdiTestDC(int width, int height, uint32_t fill);
    ~GdiTestDC();
    GdiTestDC(const GdiTestDC&) = delete;
    GdiTestDC& operator=(const GdiTestDC&) = delete;

    HDC Get() const { return m_dc; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t* GetPixels() const { return m_pixels; }
    // GDI writes lazily: the pixels are read after GdiFlush.
    uint32_t& At(int x, int y);
    void Fill(uint32_t pixel);
    // Every pixel's low 24 bits.
    std::vector<uint32_t> Rgb();
    // The rows of the rectangle, each pixel printed by the key of its low 24 bits ('?' for
    // one not in the key), rows ended by '/'.
    std::string Picture(const CGPRect& rect, const std::vector<std::pair<uint32_t, char>>& key);
    // The pixels whose low 24 bits differ from the colour, as rectangles' bounds.
    CGPRect BoundsNot(uint32_t rgb);

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_pixels = nullptr;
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
        return counts.made - counts.deleted;
    }

    int64_t m_start;
    int64_t m_made = GetGdiObjectCounts().made;
};

// A colour value (red in bits 0-7) as the RGB bits of a DIB pixel (red in bits 16-23).
uint32_t RgbPixel(uint32_t color);
