#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRect.h"

// A bitmap view over a pixel buffer it does not own: width x height pixels, rows top to
// bottom, of which only the clip rectangle is reachable. Positions (row, column) are
// absolute buffer positions; reads outside the clip answer NoPixel (GetPixel) or zeros
// (GetPixelRGBA), writes outside are ignored. The caller keeps the buffer alive.
class CLQImageTemporary
{
public:
    // The clip is (0, 0, width, height) intersected with the given rectangle; a null
    // buffer or a size <= 0 leaves nothing reachable.
    CLQImageTemporary(uint32_t* pixels, int width, int height, const CGPRect& clip);

    int GetWidth() const { return m_clip.right - m_clip.left; }
    int GetHeight() const { return m_clip.bottom - m_clip.top; }
    const CGPRect& GetBounds() const { return m_clip; }
    // The address of the clip's top-left pixel; rows are the buffer's width apart. Null
    // when nothing is reachable.
    uint32_t* GetPixels() const;
    // Right and bottom edges excluded.
    bool Holds(int row, int column) const
    {
        return row >= m_clip.top && row < m_clip.bottom && column >= m_clip.left && column < m_clip.right;
    }
    uint32_t GetPixel(int row, int column) const { return Holds(row, column) ? At(row, column) : NoPixel; }
    // The four bytes of the pixel; all 0 outside.
    void GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* alpha) const;
    void SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Unchecked: callers test Holds first.
    uint32_t At(int row, int column) const
    {
        return m_pixels[static_cast<size_t>(row) * static_cast<size_t>(m_width) +
                        static_cast<size_t>(column)];
    }

private:
    uint32_t* m_pixels; // not owned
    int m_width;        // row length in pixels
    CGPRect m_clip;
};
