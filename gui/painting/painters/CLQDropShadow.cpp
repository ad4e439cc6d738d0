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

// Each channel times its factor out of 256, alpha opaque; masked in place, which gives the
// same bytes as shifting each channel down and back. Inline: run for every pixel.
inline void DarkenShadowPixel(IGPSurface& surface, int32_t x, int32_t y, const uint8_t* factor)
{
    const uint32_t color = surface.GetPixel(x, y);
    const uint32_t red = (color & 0xFFu) * factor[0] >> 8;
    const uint32_t green = ((color & 0xFF00u) * factor[1] >> 8) & 0xFF00u;
    const uint32_t blue = ((color & 0xFF0000u) * factor[2] >> 8) & 0xFF0000u;
    surface.SetPixel(x, y, red | green | blue | 0xFF000000u);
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

void CLQDropShadow::Darken(IGPSurface& surface, const CGPRect& rect) const
{
    const int32_t d = m_depth;
    const int32_t l = rect.left;
    const int32_t t = rect.top;
    const int32_t r = rect.right;
    const int32_t b = rect.bottom;
    for (int32_t j = 0; j < d; ++j) {
        const uint8_t* factor = m_factors[j];
        const int32_t y = b - d + j;
        for (int32_t x = l + d + 3; x <= r - d - 1; ++x)
            DarkenShadowPixel(surface, x, y, factor);
    }
    for (int32_t j = 0; j < d; ++j) {
        const uint8_t* factor = m_factors[j];
        const int32_t x = r - d + j;
        for (int32_t y = t + d + 3; y <= b - d - 1; ++y)
            DarkenShadowPixel(surface, x, y, factor);
    }
    for (int32_t j = 0; j < d; ++j) {
        for (int32_t k = 0; j + k < d; ++k) {
            DarkenShadowPixel(surface, r - d + j, b - d + k, m_factors[std::max(j, k)]);
            DarkenShadowPixel(surface, r - d + j, t + 2 + d - k, m_factors[j]);
            DarkenShadowPixel(surface, l + d + 2 - j, b - d + k, m_factors[k]);
        }
    }
}
