#include "resource/images/SampleBitmapBilinear.h"

#include <cmath>

#include "GP/IGPBitmapImpl.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRect.h"
#include "resource/images/CLQImageTemporary.h"

namespace {

// The fraction of a position past its whole part, kept within 0..1 so that a caller's
// inconsistent whole part cannot push a channel out of the byte range.
float Fraction(float position, int whole)
{
    float fraction = std::fabs(position) - static_cast<float>(whole);
    return fraction > 0.0f ? (fraction < 1.0f ? fraction : 1.0f) : 0.0f;
}

uint32_t Channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

// Each channel is interpolated along the row, then between the rows: the same weights
// as (1 - fx)(1 - fy), fx(1 - fy), (1 - fx)fy and fx fy, in a form that gives a flat
// colour back exactly instead of one step darker after rounding.
float Lerp(float a, float b, float weight)
{
    return a + (b - a) * weight;
}

uint32_t Mix2(uint32_t a, uint32_t b, float weight)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float value =
            Lerp(static_cast<float>(Channel(a, shift)), static_cast<float>(Channel(b, shift)), weight);
        result |= (static_cast<uint32_t>(value) & 0xFF) << shift;
    }
    return result;
}

uint32_t Mix4(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, float fx, float fy)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float top =
            Lerp(static_cast<float>(Channel(p00, shift)), static_cast<float>(Channel(p01, shift)), fx);
        float bottom =
            Lerp(static_cast<float>(Channel(p10, shift)), static_cast<float>(Channel(p11, shift)), fx);
        result |= (static_cast<uint32_t>(Lerp(top, bottom, fy)) & 0xFF) << shift;
    }
    return result;
}

// Reads outside the bounds give 0, as GetPixelRGBA answers them.
uint32_t ReadPixel(IGPBitmapImpl& bitmap, int row, int column)
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
    bitmap.GetPixelRGBA(row, column, &red, &green, &blue, &alpha);
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | blue;
}

uint32_t OrBase(uint32_t neighbour, uint32_t base)
{
    return neighbour == NoPixel ? base : neighbour;
}

// The sampling itself over bounds and a reader of whole pixels.
template <typename Read>
uint32_t SampleWithReader(const CGPRect& bounds, Read read, float row, float column, int wholeColumn,
                          int wholeRow)
{
    int c = wholeColumn;
    int r = wholeRow;
    float fx = Fraction(column, c);
    float fy = Fraction(row, r);
    // c < right - 1 is c + 1 < right without the overflow at the top of the range.
    bool hasRight = c < bounds.right - 1;
    bool hasBelow = r < bounds.bottom - 1;
    uint32_t p00 = read(r, c);
    if (hasRight && hasBelow) {
        uint32_t p01 = OrBase(read(r, c + 1), p00);
        uint32_t p10 = OrBase(read(r + 1, c), p00);
        uint32_t p11 = OrBase(read(r + 1, c + 1), p00);
        return Mix4(p00, p01, p10, p11, fx, fy);
    }
    if (hasRight)
        return Mix2(p00, OrBase(read(r, c + 1), p00), fx);
    if (hasBelow)
        return Mix2(p00, OrBase(read(r + 1, c), p00), fy);
    return p00;
}

} // namespace

uint32_t SampleBitmapBilinear(IGPBitmapImpl& bitmap, float row, float column, int wholeColumn, int wholeRow)
{
    CGPRect bounds;
    bitmap.GetBounds(&bounds);
    return SampleWithReader(
        bounds, [&](int r, int c) { return ReadPixel(bitmap, r, c); }, row, column, wholeColumn, wholeRow);
}

uint32_t SampleBitmapBilinear(const uint32_t* pixels, int width, int height, float row, float column,
                              int wholeColumn, int wholeRow)
{
    auto read = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < height && c < width ? pixels[static_cast<size_t>(r) * width + c] : 0u;
    };
    return SampleWithReader(CGPRect(0, 0, width, height), read, row, column, wholeColumn, wholeRow);
}

uint32_t SampleBitmapBilinear(const CLQImageTemporary& view, float row, float column, int wholeColumn,
                              int wholeRow)
{
    auto& bitmap = static_cast<IGPBitmapImpl&>(const_cast<CLQImageTemporary&>(view));
    return SampleBitmapBilinear(bitmap, row, column, wholeColumn, wholeRow);
}
