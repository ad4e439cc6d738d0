/*
 * Keeps drawn lines as a map of pixels: DrawLine hands each point to Touch, which stores or XORs
 * it by the mode last set.
 */
#include "painter/support/XorCanvas.h"

#include <algorithm>

#include "common/graphics/CGPPen.h"

void XorCanvas::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    // Counts slanted lines too, though they touch no pixel.
    ++lines;
    // Opaque alpha keeps a black pen from being 0, which Touch would erase.
    const uint32_t color = pen != nullptr ? pen->color | 0xFF000000 : 0xFF000000;
    if (x1 == x2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            Touch(x1, y, color);
    } else if (y1 == y2) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            Touch(x, y1, color);
    }
}

int XorCanvas::SetDrawMode(int newMode)
{
    const int previous = mode;
    mode = newMode;
    return previous;
}

void XorCanvas::Touch(int x, int y, uint32_t color)
{
    // A pixel not yet in the map starts at 0, so the same line drawn twice in mode 1 cancels out.
    uint32_t& pixel = pixels[{x, y}];
    pixel = mode == 1 ? pixel ^ color : color;
    if (pixel == 0)
        pixels.erase({x, y});
}
