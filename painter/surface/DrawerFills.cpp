#include "painter/surface/DrawerFills.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRectList.h"
#include "painter/surface/CGPBilinearRows.h"
#include "painter/surface/CGPDrawerCanvas.h"
#include "resource/images/CLQImageData.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// note [software fills]
// A two-colour brush interpolates each channel, alpha too, from its first colour c0 to its
// second c1, in single precision, clamped to 0..255 and truncated:
// | gradient parameter | value                                                           |
// |--------------------|-----------------------------------------------------------------|
// | 1 (vertical)       | c0 + (c1 - c0) / (height - 1) * (y - top)                       |
// | 2 (radial)         | c0 + (c1 - c0) / (diagonal / 2) * trunc(distance from centre)   |
// | other (horizontal) | c0 + (c1 - c0) / (width - 1) * (x - left)                       |
// The linear ones divide by one less than the extent, so the first and last rows (columns)
// take c0 and c1 exactly; a rectangle one pixel high (wide) takes c0. The geometry is that
// of the whole rectangle even where the buffer cuts it.
//
// Every pixel passes the hook when there is one; without one, rows are filled or copied
// whole, which stores the same pixels.

namespace {

struct Area
{
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    Area ClippedTo(const CGPDrawerCanvas& canvas) const
    {
        return Area{std::max<int64_t>(left, 0), std::max<int64_t>(top, 0),
                    std::min<int64_t>(right, canvas.GetWidth()),
                    std::min<int64_t>(bottom, canvas.GetHeight())};
    }
};

Area Ordered(int left, int top, int right, int bottom)
{
    return Area{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// c0 + (c1 - c0) / span * at per channel; c0 where the span is not positive.
uint32_t Interpolate(uint32_t c0, uint32_t c1, float span, float at)
{
    if (!(span > 0.0f))
        return c0;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = static_cast<float>(c0 >> shift & 0xFF);
        const float to = static_cast<float>(c1 >> shift & 0xFF);
        const float value = std::clamp(from + (to - from) / span * at, 0.0f, 255.0f);
        result |= static_cast<uint32_t>(value) << shift;
    }
    return result;
}

// count copies of the pixel from out on.
void FillPixels(uint32_t* out, size_t count, uint32_t pixel)
{
#if defined(__SSE2__)
    // Stores that cross a cache line cost about twice as much, and rows start anywhere:
    // one unaligned store covers the pixels up to a 16-byte boundary, aligned blocks follow,
    // and one unaligned store ends the row, the ends overlapping the blocks.
    if (count >= 4) {
        const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
        uint32_t* end = out + count;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
        out = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(out) + 16) & ~uintptr_t{15});
        for (; out + 16 <= end; out += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(out), four);
            _mm_store_si128(reinterpret_cast<__m128i*>(out + 4), four);
            _mm_store_si128(reinterpret_cast<__m128i*>(out + 8), four);
            _mm_store_si128(reinterpret_cast<__m128i*>(out + 12), four);
        }
        for (; out + 4 <= end; out += 4)
            _mm_store_si128(reinterpret_cast<__m128i*>(out), four);
        return;
    }
#endif
    std::fill_n(out, count, pixel);
}

// One colour over the area (already inside the buffer).
void FillSolid(CGPDrawerCanvas& canvas, const Area& area, uint32_t color)
{
    if (canvas.GetHook() == nullptr) {
        const uint32_t pixel = CGPDrawerCanvas::SwapRedBlue(color);
        for (int64_t y = area.top; y < area.bottom; ++y)
            FillPixels(canvas.Row(static_cast<int>(y)) + area.left, static_cast<size_t>(area.Width()), pixel);
        return;
    }
    for (int64_t y = area.top; y < area.bottom; ++y)
        for (int64_t x = area.left; x < area.right; ++x)
            canvas.Write(x, y, color);
}

void FillVertical(CGPDrawerCanvas& canvas, const Area& whole, const Area& area, uint32_t c0, uint32_t c1)
{
    const auto span = static_cast<float>(whole.Height() - 1);
    for (int64_t y = area.top; y < area.bottom; ++y) {
        const uint32_t color = Interpolate(c0, c1, span, static_cast<float>(y - whole.top));
        FillSolid(canvas, Area{area.left, y, area.right, y + 1}, color);
    }
}

void FillHorizontal(CGPDrawerCanvas& canvas, const Area& whole, const Area& area, uint32_t c0, uint32_t c1)
{
    const auto span = static_cast<float>(whole.Width() - 1);
    std::vector<uint32_t> row(static_cast<size_t>(area.Width()));
    for (int64_t x = area.left; x < area.right; ++x)
        row[static_cast<size_t>(x - area.left)] =
            Interpolate(c0, c1, span, static_cast<float>(x - whole.left));
    if (canvas.GetHook() != nullptr) {
        for (int64_t y = area.top; y < area.bottom; ++y)
            for (int64_t x = area.left; x < area.right; ++x)
                canvas.Write(x, y, row[static_cast<size_t>(x - area.left)]);
        return;
    }
    for (uint32_t& color : row)
        color = CGPDrawerCanvas::SwapRedBlue(color);
    for (int64_t y = area.top; y < area.bottom; ++y)
        std::memcpy(canvas.Row(static_cast<int>(y)) + area.left, row.data(), row.size() * sizeof(uint32_t));
}

void FillRadial(CGPDrawerCanvas& canvas, const Area& whole, const Area& area, uint32_t c0, uint32_t c1)
{
    const auto width = static_cast<float>(whole.Width());
    const auto height = static_cast<float>(whole.Height());
    const float half = std::sqrt(width * width + height * height) / 2.0f;
    const int64_t cx = whole.left + whole.Width() / 2;
    const int64_t cy = whole.top + whole.Height() / 2;
    for (int64_t y = area.top; y < area.bottom; ++y) {
        const auto dy = static_cast<float>(y - cy);
        for (int64_t x = area.left; x < area.right; ++x) {
            const auto dx = static_cast<float>(x - cx);
            canvas.Write(x, y, Interpolate(c0, c1, half, std::trunc(std::sqrt(dx * dx + dy * dy))));
        }
    }
}

constexpr uint32_t kTwoColourKind = 2;
constexpr uint32_t kVertical = 1;
constexpr uint32_t kRadial = 2;

// The area (inside the buffer) filled with the brush, a two-colour brush by the geometry
// of the whole.
void FillArea(CGPDrawerCanvas& canvas, const Area& whole, const Area& area, const CGPBrush& brush)
{
    if (area.IsEmpty() || canvas.Row(0) == nullptr)
        return;
    if (brush.GetKind() != kTwoColourKind) {
        FillSolid(canvas, area, brush.GetColor());
        return;
    }
    switch (brush.GetParam()) {
    case kVertical:
        FillVertical(canvas, whole, area, brush.GetColor(), brush.GetColor2());
        break;
    case kRadial:
        FillRadial(canvas, whole, area, brush.GetColor(), brush.GetColor2());
        break;
    default:
        FillHorizontal(canvas, whole, area, brush.GetColor(), brush.GetColor2());
        break;
    }
}

} // namespace

void FillDrawerRect(CGPDrawerCanvas& canvas, int left, int top, int right, int bottom, const CGPBrush& brush)
{
    const Area whole = Ordered(left, top, right, bottom);
    FillArea(canvas, whole, whole.ClippedTo(canvas), brush);
}

void FillDrawerRegion(CGPDrawerCanvas& canvas, const CGPRectList& region, const CGPBrush& brush)
{
    CGPRect bounds;
    region.GetBounds(bounds);
    const Area whole = Ordered(bounds.left, bounds.top, bounds.right, bounds.bottom);
    for (const CGPRectList::Node* node = region.GetHead(); node != nullptr; node = node->next) {
        const CGPRect& r = node->rect;
        FillArea(canvas, whole, Ordered(r.left, r.top, r.right, r.bottom).ClippedTo(canvas), brush);
    }
}

void DrawDrawerBitmap(CGPDrawerCanvas& canvas, IGPBitmap* bitmap, int x, int y)
{
    if (bitmap == nullptr || canvas.Row(0) == nullptr)
        return;
    const Area area =
        Area{x, y, int64_t{x} + bitmap->GetWidth(), int64_t{y} + bitmap->GetHeight()}.ClippedTo(canvas);
    if (area.IsEmpty())
        return;
    // A picture of this library's own class is read straight from its pixels.
    auto* picture = dynamic_cast<CLQImageData*>(bitmap);
    const uint32_t* source = picture != nullptr ? picture->GetPixels() : nullptr;
    for (int64_t row = area.top; row < area.bottom; ++row) {
        const auto sourceRow = static_cast<int>(row - y);
        const auto sourceColumn = static_cast<int>(area.left - x);
        if (source != nullptr && canvas.GetHook() == nullptr) {
            std::memmove(canvas.Row(static_cast<int>(row)) + area.left,
                         source + static_cast<int64_t>(sourceRow) * picture->GetWidth() + sourceColumn,
                         static_cast<size_t>(area.Width()) * sizeof(uint32_t));
            continue;
        }
        for (int64_t column = area.left; column < area.right; ++column)
            canvas.WritePixel(column, row, bitmap->GetPixel(sourceRow, static_cast<int>(column - x)));
    }
}

void DrawDrawerBitmapScaled(CGPDrawerCanvas& canvas, IGPBitmap* bitmap, int x, int y, int width, int height)
{
    if (bitmap == nullptr || canvas.Row(0) == nullptr || width <= 0 || height <= 0)
        return;
    const Area area = Area{x, y, int64_t{x} + width, int64_t{y} + height}.ClippedTo(canvas);
    if (area.IsEmpty())
        return;
    const int sourceWidth = bitmap->GetWidth();
    const int sourceHeight = bitmap->GetHeight();
    const float stepX = static_cast<float>(sourceWidth) / static_cast<float>(area.Width());
    const float stepY = static_cast<float>(sourceHeight) / static_cast<float>(area.Height());
    auto* picture = dynamic_cast<CLQImageData*>(bitmap);
    if (picture != nullptr && picture->GetPixels() != nullptr) {
        // A picture of this library's own class is sampled a row at a time from its pixels.
        CGPBilinearRows sampler(picture->GetPixels(), sourceWidth, sourceHeight);
        sampler.SetColumns(stepX, static_cast<int>(area.Width()));
        std::vector<uint32_t> line(static_cast<size_t>(area.Width()));
        float sourceRow = 0.0f;
        for (int64_t row = area.top; row < area.bottom; ++row, sourceRow += stepY) {
            if (canvas.GetHook() == nullptr) {
                sampler.SampleRow(sourceRow, canvas.Row(static_cast<int>(row)) + area.left);
                continue;
            }
            sampler.SampleRow(sourceRow, line.data());
            for (int64_t column = area.left; column < area.right; ++column)
                canvas.WritePixel(column, row, line[static_cast<size_t>(column - area.left)]);
        }
        return;
    }
    float sourceRow = 0.0f;
    for (int64_t row = area.top; row < area.bottom; ++row, sourceRow += stepY) {
        float sourceColumn = 0.0f;
        for (int64_t column = area.left; column < area.right; ++column, sourceColumn += stepX)
            canvas.WritePixel(column, row, bitmap->SamplePixel(sourceRow, sourceColumn));
    }
}
