#include "gui/painting/painters/CLQDropShadow.h"

#include <algorithm>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"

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

uint32_t Scale(uint32_t color, int shift, uint8_t factor)
{
    return ((((color >> shift) & 0xFFu) * factor) >> 8) << shift;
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

void CLQDropShadow::DarkenPixel(IGPSurface& surface, int32_t x, int32_t y, int32_t ring) const
{
    const uint32_t color = surface.GetPixel(x, y);
    const uint8_t* factor = m_factors[ring];
    surface.SetPixel(x, y,
                     Scale(color, 0, factor[0]) | Scale(color, 8, factor[1]) | Scale(color, 16, factor[2]) |
                         0xFF000000u);
}

void CLQDropShadow::Darken(IGPSurface& surface, const CGPRect& rect) const
{
    const int32_t d = m_depth;
    const int32_t l = rect.left;
    const int32_t t = rect.top;
    const int32_t r = rect.right;
    const int32_t b = rect.bottom;
    for (int32_t j = 0; j < d; ++j)
        for (int32_t x = l + d + 3; x <= r - d - 1; ++x)
            DarkenPixel(surface, x, b - d + j, j);
    for (int32_t j = 0; j < d; ++j)
        for (int32_t y = t + d + 3; y <= b - d - 1; ++y)
            DarkenPixel(surface, r - d + j, y, j);
    for (int32_t j = 0; j < d; ++j) {
        for (int32_t k = 0; j + k < d; ++k) {
            DarkenPixel(surface, r - d + j, b - d + k, std::max(j, k));
            DarkenPixel(surface, r - d + j, t + 2 + d - k, j);
            DarkenPixel(surface, l + d + 2 - j, b - d + k, k);
        }
    }
}
