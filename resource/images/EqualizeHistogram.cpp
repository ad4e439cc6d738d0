/*
 * Spreads the levels of a picture according to how often they occur, with a strategy object
 * deciding which pixels count, what their level is and how a colour is remapped. The passes must
 * run in order: the counts feed the cumulative shares, and the shares must reach the strategy
 * before it maps a colour.
 */
#include "resource/images/EqualizeHistogram.h"

#include <cstdint>

#include "resource/images/CLQHistogramStrategy.h"
#include "resource/images/CLQImageTemporary.h"

namespace {

struct Rgba
{
    uint8_t red, green, blue, alpha;
};

Rgba Read(const CLQImageTemporary& image, int row, int column)
{
    Rgba c;
    image.GetPixelRGBA(row, column, &c.red, &c.green, &c.blue, &c.alpha);
    return c;
}

// Pass 1: answers the number of accepted pixels and fills their counts per level.
uint32_t CountLevels(const CLQImageTemporary& source, CLQHistogramStrategy& strategy, uint32_t counts[256])
{
    const CGPRect& b = source.GetBounds();
    uint32_t total = 0;
    for (int row = b.top; row < b.bottom; ++row) {
        for (int column = b.left; column < b.right; ++column) {
            // At does no check of its own; the loops stay within the bounds, so the position is
            // valid.
            if (!strategy.Accept(source.At(row, column)))
                continue;
            Rgba c = Read(source, row, column);
            // The level indexes counts directly, so the strategy must answer 0 to 255.
            ++counts[strategy.Level(c.red, c.green, c.blue)];
            ++total;
        }
    }
    return total;
}

// Pass 2.
void SetMappings(CLQHistogramStrategy& strategy, const uint32_t counts[256], uint32_t total)
{
    uint32_t cumulative = 0;
    for (int level = 0; level < 256; ++level) {
        cumulative += counts[level];
        // With 25 pixels at level 10 and 75 at level 200, levels 0-9 get 0, levels 10-199 get 0.25
        // and the rest get 1.
        strategy.SetMapping(level, static_cast<float>(cumulative) / static_cast<float>(total));
    }
}

// Pass 3.
void Remap(const CLQImageTemporary& source, CLQHistogramStrategy& strategy, CLQImageTemporary& destination)
{
    const CGPRect& from = source.GetBounds();
    const CGPRect& to = destination.GetBounds();
    for (int row = from.top; row < from.bottom; ++row) {
        for (int column = from.left; column < from.right; ++column) {
            // The same test as in pass 1; a refused pixel is not written, so a separate
            // destination keeps what it had there.
            if (!strategy.Accept(source.At(row, column)))
                continue;
            Rgba c = Read(source, row, column);
            strategy.MapColour(&c.red, &c.green, &c.blue);
            // Working in place is fine: the counts are complete, and each pixel is read before it
            // is overwritten and not visited again.
            destination.SetPixel(to.top + (row - from.top), to.left + (column - from.left), c.red, c.green,
                                 c.blue, c.alpha);
        }
    }
}

} // namespace

void EqualizeHistogram(CLQImageTemporary& source, CLQHistogramStrategy& strategy,
                       CLQImageTemporary* destination)
{
    if (source.GetBounds().IsEmpty())
        return;
    uint32_t counts[256] = {};
    uint32_t total = CountLevels(source, strategy, counts);
    // Also keeps SetMappings from dividing by 0.
    if (total == 0)
        return;
    SetMappings(strategy, counts, total);
    Remap(source, strategy, destination != nullptr ? *destination : source);
}
