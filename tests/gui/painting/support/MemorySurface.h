#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/painting/pieces/CGPPixelPieces.h"
#include "gui/painting/support/NullSurface.h"

// A back end over a plain pixel buffer: SetPixel and FillRect write pixels (FillRect in
// the ink pixel, whatever the brush), GetPixel reads them back as colours, and the pieces
// are the shared pixel-buffer pieces. Everything else draws nothing.
class MemorySurface : public NullSurface
{
public:
    MemorySurface(int width, int height, uint32_t fill);

    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, uint32_t color) override;
    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    IGPSurfacePieces* GetPieces() override { return &m_pieces; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * m_width + x]; }
    // The rows of a rectangle, each pixel printed by the key ('.' for a pixel not in it).
    std::string Picture(const CGPRect& rect, const std::vector<std::pair<uint32_t, char>>& key);

    uint32_t ink = 0xFF000000;
    std::vector<uint32_t> pixels;

private:
    int m_width;
    int m_height;
    CGPPixelPieces m_pieces;
};

// A colour (red in bits 0-7) as an opaque pixel (red in bits 16-23), and back.
uint32_t ColorToPixel(uint32_t color);
uint32_t PixelToColor(uint32_t pixel);
