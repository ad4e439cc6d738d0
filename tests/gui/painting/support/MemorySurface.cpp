/*
 * Implements the pixel buffer surface, whose drawing, reading back and printing all work on one
 * shared array of rows. Colours are converted on the way in by SetPixel and on the way out by
 * GetPixel, while FillRect and Picture handle stored pixels directly.
 */
#include "gui/painting/support/MemorySurface.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"

uint32_t ColorToPixel(uint32_t color)
{
    // Swaps the outer bytes and forces full alpha: 0x00112233 becomes 0xFF332211.
    return 0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

uint32_t PixelToColor(uint32_t pixel)
{
    return (pixel & 0xFF) << 16 | (pixel & 0xFF00) | (pixel >> 16 & 0xFF);
}

// pixels is declared before m_pieces, so the buffer exists when its address is passed on.
MemorySurface::MemorySurface(int width, int height, uint32_t fill)
    : pixels(static_cast<size_t>(width) * height, fill), m_width(width), m_height(height),
      m_pieces(pixels.data(), width, height)
{
}

uint32_t MemorySurface::GetPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return PixelToColor(At(x, y));
}

void MemorySurface::SetPixel(int x, int y, uint32_t color)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        At(x, y) = ColorToPixel(color);
}

void MemorySurface::FillRect(int left, int top, int right, int bottom, const CGPBrush*)
{
    // Right and bottom are exclusive and the range is cut to the surface: left -3 and right 2
    // write columns 0 and 1.
    for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, m_width); ++x)
            At(x, y) = ink;
}

std::string MemorySurface::Picture(const CGPRect& rect, const std::vector<std::pair<uint32_t, char>>& key)
{
    std::string text;
    // Picture does not clip, so rect must lie within the surface.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            char c = '?';
            for (const auto& [pixel, letter] : key)
                if (At(x, y) == pixel)
                    c = letter;
            text += c;
        }
        text += '\n';
    }
    return text;
}
