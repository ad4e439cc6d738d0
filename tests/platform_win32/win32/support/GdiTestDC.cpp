/*
 * Gives tests a memory DC over a 32-bit bitmap, and the means to check what was drawn and whether
 * the DC was left as found. Pixels are read straight from the bitmap's memory, so GDI's batched
 * drawing has to be flushed first. For the state check, capture the DC before and after the
 * drawing and compare the two.
 */
#include "platform_win32/win32/support/GdiTestDC.h"

#include <algorithm>

#include "platform_win32/win32/gdi/GdiObjects.h"

#include <gtest/gtest.h>

std::string PixelPicture(const uint32_t* pixels, int width, const CGPRect& rect,
                         const std::vector<std::pair<uint32_t, char>>& key)
{
    ::GdiFlush();
    std::string text;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // The top byte is masked off, so alpha never affects the match, and a key colour with
            // bits there never matches.
            uint32_t rgb =
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
                0x00FFFFFF;
            auto found =
                std::find_if(key.begin(), key.end(), [&](const auto& entry) { return entry.first == rgb; });
            text += found != key.end() ? found->second : '?';
        }
        text += '/';
    }
    return text;
}

CGPRect PixelBoundsNot(const uint32_t* pixels, int width, int height, uint32_t rgb)
{
    ::GdiFlush();
    // Grows by one 1x1 rectangle per differing pixel: hits at (2, 3) and (5, 4) give left 2, top
    // 3, right 6, bottom 5.
    CGPRect bounds;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
                 0x00FFFFFF) != rgb)
                bounds.Union(CGPRect(x, y, x + 1, y + 1));
    return bounds;
}

GdiTestDC::GdiTestDC(int width, int height, uint32_t fill)
    : m_width(width), m_height(height), m_dc(CountMade(::CreateCompatibleDC(nullptr))),
      m_bitmap(CreateTopDownDib(m_dc.Get(), width, height, &m_pixels)),
      m_oldBitmap(::SelectObject(m_dc.Get(), m_bitmap.Get()))
{
    Fill(fill);
}

// GDI can't delete a bitmap that is selected into a DC, so the old one goes back in before the
// members are freed.
GdiTestDC::~GdiTestDC()
{
    ::SelectObject(m_dc.Get(), m_oldBitmap);
}

uint32_t& GdiTestDC::At(int x, int y)
{
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void GdiTestDC::Fill(uint32_t pixel)
{
    ::GdiFlush();
    // Flushed first, or drawing still queued could land on top of the new value.
    std::fill_n(m_pixels, static_cast<size_t>(m_width) * static_cast<size_t>(m_height), pixel);
}

DCState CaptureDCState(HDC dc)
{
    DCState state{::GetCurrentObject(dc, OBJ_PEN),
                  ::GetCurrentObject(dc, OBJ_BRUSH),
                  ::GetCurrentObject(dc, OBJ_FONT),
                  ::GetCurrentObject(dc, OBJ_BITMAP),
                  0,
                  false,
                  {}};
    // SaveDC answers the number of the level it saved, 1 on a fresh DC, so one less is the depth
    // before this call; the restore takes the extra level off again.
    state.saveDepth = ::SaveDC(dc) - 1;
    ::RestoreDC(dc, -1);
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 only when a clip region is set; 0 means none and -1 an error.
    state.hasClip = ::GetClipRgn(dc, clip) == 1;
    if (state.hasClip) {
        // The first call only asks for the size, as the region may consist of many rectangles,
        // stored behind the header.
        DWORD size = ::GetRegionData(clip, 0, nullptr);
        std::vector<uint8_t> block(size);
        ::GetRegionData(clip, size, reinterpret_cast<RGNDATA*>(block.data()));
        const auto* data = reinterpret_cast<const RGNDATA*>(block.data());
        const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
        state.clip.assign(rects, rects + data->rdh.nCount);
    }
    ::DeleteObject(clip);
    return state;
}

void ExpectSameDCState(const DCState& before, const DCState& after)
{
    EXPECT_EQ(after.pen, before.pen) << "selected pen";
    EXPECT_EQ(after.brush, before.brush) << "selected brush";
    EXPECT_EQ(after.font, before.font) << "selected font";
    EXPECT_EQ(after.bitmap, before.bitmap) << "selected bitmap";
    EXPECT_EQ(after.saveDepth, before.saveDepth) << "SaveDC depth";
    EXPECT_EQ(after.hasClip, before.hasClip) << "clip region";
    bool sameClip = after.clip.size() == before.clip.size() &&
                    std::equal(after.clip.begin(), after.clip.end(), before.clip.begin(),
                               [](const RECT& a, const RECT& b) {
                                   return a.left == b.left && a.top == b.top && a.right == b.right &&
                                          a.bottom == b.bottom;
                               });
    EXPECT_TRUE(sameClip) << "clip rectangles";
}

uint32_t RgbPixel(uint32_t color)
{
    // Swaps red and blue between a COLORREF and a DIB pixel: 0x00332211 becomes 0x00112233. The
    // top byte is dropped.
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}
