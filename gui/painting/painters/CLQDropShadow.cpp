#include "gui/painting/painters/CLQDropShadow.h"

#include <algorithm>
#include <cstddef>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"

// note [drop shadow]
// With depth d, ring j of the bottom band is row B - d + j over columns L + d + 3 ..
// R - d - 1, and ring j of the right band column R - d + j over rows T + d + 3 .. B - d - 1.
// The ends and the corner follow for every (j, k) with j + k < d, j outer: the corner pixel
// (R - d + j, B - d + k) with ring max(j, k), the upper end of the right band
// (R - d + j, T + 2 + d - k) with ring j and the left end of the bottom band
// (L + d + 2 - j, B - d + k) with ring k. So each outer ring starts one pixel further from
// the widget's corner. On sides shorter than 2 x d + 4 the ends meet the corner triangle and
// some pixels are darkened twice; callers draw thin shadows of larger widgets.

namespace {

// Rings 0-2 are the shadow painter's; the outer rings fade on towards white.
constexpr uint8_t kInitialFactors[CLQDropShadow::kMaxRings][3] = {
    {217, 225, 249}, {226, 232, 251}, {236, 240, 252}, {242, 245, 253},
    {246, 248, 254}, {249, 251, 255}, {252, 253, 255}, {254, 255, 255},
};

// Each channel times its factor out of 256, alpha opaque; masked in place, which gives the
// same bytes as shifting each channel down and back.
inline uint32_t DarkenShadowColor(uint32_t color, const uint8_t* factor)
{
    const uint32_t red = (color & 0xFFu) * factor[0] >> 8;
    const uint32_t green = ((color & 0xFF00u) * factor[1] >> 8) & 0xFF00u;
    const uint32_t blue = ((color & 0xFF0000u) * factor[2] >> 8) & 0xFF0000u;
    return red | green | blue | 0xFF000000u;
}

// Inline: run for every pixel.
inline void DarkenShadowPixel(IGPSurface& surface, int32_t x, int32_t y, const uint8_t* factor)
{
    surface.SetPixel(x, y, DarkenShadowColor(surface.GetPixel(x, y), factor));
}

// A run of pixels along a row (x from first to last, inclusive, at y = at) or a column.
enum class ShadowRun
{
    Row,
    Column
};

// The pixels of a surface through its pixel calls, one pair per pixel.
class ShadowPixelCalls
{
public:
    explicit ShadowPixelCalls(IGPSurface& surface) : m_surface(surface) {}
    void Darken(int32_t x, int32_t y, const uint8_t* factor) { DarkenShadowPixel(m_surface, x, y, factor); }
    template <ShadowRun kRun> void DarkenRun(int32_t at, int32_t first, int32_t last, const uint8_t* factor)
    {
        for (int32_t i = first; i <= last; ++i)
            DarkenShadowPixel(m_surface, kRun == ShadowRun::Row ? i : at, kRun == ShadowRun::Row ? at : i,
                              factor);
    }

private:
    IGPSurface& m_surface;
};

// The pixels a surface hands out read and written in memory, the pixel calls for the rest;
// each pixel gives what its pair of calls would (see IGPSurfaceDirectPixels). A run is
// split once at the bounds, so its pixels keep their order.
class ShadowPixelsInMemory
{
public:
    ShadowPixelsInMemory(IGPSurface& surface, const GPDirectPixels& direct)
        : m_calls(surface), m_direct(direct)
    {
    }
    void Darken(int32_t x, int32_t y, const uint8_t* factor)
    {
        const CGPRect& b = m_direct.bounds;
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
            DarkenInMemory(m_direct.At(x, y), factor);
        else
            m_calls.Darken(x, y, factor);
    }
    template <ShadowRun kRun> void DarkenRun(int32_t at, int32_t first, int32_t last, const uint8_t* factor)
    {
        constexpr bool kRow = kRun == ShadowRun::Row;
        const CGPRect& b = m_direct.bounds;
        const bool atInside = kRow ? at >= b.top && at < b.bottom : at >= b.left && at < b.right;
        const int32_t from = std::max(first, kRow ? b.left : b.top);
        const int32_t to = std::min(last, (kRow ? b.right : b.bottom) - 1);
        if (!atInside || from > to) {
            m_calls.DarkenRun<kRun>(at, first, last, factor);
            return;
        }
        m_calls.DarkenRun<kRun>(at, first, from - 1, factor);
        uint32_t* pixel = kRow ? m_direct.At(from, at) : m_direct.At(at, from);
        const ptrdiff_t step = kRow ? 1 : m_direct.stride;
        for (int32_t i = from; i <= to; ++i, pixel += step)
            DarkenInMemory(pixel, factor);
        m_calls.DarkenRun<kRun>(at, to + 1, last, factor);
    }

private:
    static void DarkenInMemory(uint32_t* pixel, const uint8_t* factor)
    {
        *pixel = GPDirectPixels::PixelOf(DarkenShadowColor(GPDirectPixels::ColorOf(*pixel), factor));
    }

    ShadowPixelCalls m_calls;
    const GPDirectPixels& m_direct;
};

// See note [drop shadow]: the bands ring by ring, then the corner and the ends.
template <typename Pixels>
void DarkenShadowBands(Pixels& pixels, int32_t d, const CGPRect& rect, const uint8_t (*factors)[3])
{
    const int32_t l = rect.left;
    const int32_t t = rect.top;
    const int32_t r = rect.right;
    const int32_t b = rect.bottom;
    for (int32_t j = 0; j < d; ++j)
        pixels.template DarkenRun<ShadowRun::Row>(b - d + j, l + d + 3, r - d - 1, factors[j]);
    for (int32_t j = 0; j < d; ++j)
        pixels.template DarkenRun<ShadowRun::Column>(r - d + j, t + d + 3, b - d - 1, factors[j]);
    for (int32_t j = 0; j < d; ++j) {
        for (int32_t k = 0; j + k < d; ++k) {
            pixels.Darken(r - d + j, b - d + k, factors[std::max(j, k)]);
            pixels.Darken(r - d + j, t + 2 + d - k, factors[j]);
            pixels.Darken(l + d + 2 - j, b - d + k, factors[k]);
        }
    }
}

} // namespace

CLQDropShadow::CLQDropShadow(int32_t depth) : m_depth(std::clamp(depth, 3, kMaxRings))
{
    std::copy(&kInitialFactors[0][0], &kInitialFactors[0][0] + sizeof(kInitialFactors), &m_factors[0][0]);
}

void CLQDropShadow::SetRingFactors(int32_t ring, uint32_t rgb)
{
    if (ring < 0 || ring >= kMaxRings)
        return;
    for (int channel = 0; channel < 3; ++channel)
        m_factors[ring][channel] = static_cast<uint8_t>(rgb >> (8 * channel));
}

uint32_t CLQDropShadow::GetRingFactors(int32_t ring) const
{
    if (ring < 0 || ring >= kMaxRings)
        return 0;
    return m_factors[ring][0] | (m_factors[ring][1] << 8) | (m_factors[ring][2] << 16);
}

// Through the surface's pixels in memory where it hands them out: two calls per pixel
// would cost more than the arithmetic.
void CLQDropShadow::Darken(IGPSurface& surface, const CGPRect& rect) const
{
    GPDirectPixels direct;
    auto* reach = dynamic_cast<IGPSurfaceDirectPixels*>(&surface);
    if (reach != nullptr && reach->ReachPixels(&direct)) {
        ShadowPixelsInMemory pixels(surface, direct);
        DarkenShadowBands(pixels, m_depth, rect, m_factors);
    } else {
        ShadowPixelCalls pixels(surface);
        DarkenShadowBands(pixels, m_depth, rect, m_factors);
    }
}
