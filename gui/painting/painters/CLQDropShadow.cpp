#include "gui/painting/painters/CLQDropShadow.h"

#include <algorithm>
#include <cstdint>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/surface/GPShadeRuns.h"

// note [drop shadow]
// With depth d, ring j of the bottom band is row B - d + j over columns L + d + 3 ..
// R - d - 1, and ring j of the right band column R - d + j over rows T + d + 3 .. B - d - 1.
// The ends and the corner follow for every (j, k) with j + k < d, j outer: the corner pixel
// (R - d + j, B - d + k) with ring max(j, k), the upper end of the right band
// (R - d + j, T + 2 + d - k) with ring j and the left end of the bottom band
// (L + d + 2 - j, B - d + k) with ring k. So each outer ring starts one pixel further from
// the widget's corner. On sides shorter than 2 x d + 4 the ends meet the corner triangle and
// some pixels are darkened twice; callers draw thin shadows of larger widgets.

// note [drop shadow runs]
// The pixels go to the surface as shade runs. On sides longer than 2 x d + 2 no pixel is
// darkened twice, so their order does not matter and each ring is two runs: row B - d + j
// from column L + 3 + j (the left end, then the band) to R - d + min(j, d - 1 - j) (the
// corner pixels of ring j in that row), and column R - d + j from row T + 3 + j to
// B - d + min(j - 1, d - 1 - j) (the upper end, the band, the corner pixels below the row of
// ring j). Corner pixel (j, k) of ring max(j, k) thus lies in row k when j <= k and in
// column j otherwise. On shorter sides the ends meet the corner, some pixels are darkened
// twice and the order decides the bytes: there the bands are a run per ring and the corner
// and the ends a run per pixel, in the order of the note above.

namespace {

// Rings 0-2 are the shadow painter's; the outer rings fade on towards white.
constexpr uint8_t kInitialFactors[CLQDropShadow::kMaxRings][3] = {
    {217, 225, 249}, {226, 232, 251}, {236, 240, 252}, {242, 245, 253},
    {246, 248, 254}, {249, 251, 255}, {252, 253, 255}, {254, 255, 255},
};

// The bands as shade runs; see note [drop shadow runs]. Sums run in 64 bits and the runs
// are held to the coordinates a surface takes.
class ShadowRuns
{
public:
    static constexpr int32_t kMaxRuns =
        2 * CLQDropShadow::kMaxRings + 3 * CLQDropShadow::kMaxRings * (CLQDropShadow::kMaxRings + 1) / 2;

    ShadowRuns(int32_t d, const CGPRect& rect, const uint8_t (*factors)[3])
    {
        const int64_t l = rect.left;
        const int64_t t = rect.top;
        const int64_t r = rect.right;
        const int64_t b = rect.bottom;
        if (r - l > 2 * d + 2 && b - t > 2 * d + 2) {
            for (int32_t j = 0; j < d; ++j)
                Add(l + 3 + j, b - d + j, r - d + std::min(j, d - 1 - j) + 1, b - d + j + 1, factors[j]);
            for (int32_t j = 0; j < d; ++j)
                Add(r - d + j, t + 3 + j, r - d + j + 1, b - d + std::min(j - 1, d - 1 - j) + 1, factors[j]);
            return;
        }
        for (int32_t j = 0; j < d; ++j)
            Add(l + d + 3, b - d + j, r - d, b - d + j + 1, factors[j]);
        for (int32_t j = 0; j < d; ++j)
            Add(r - d + j, t + d + 3, r - d + j + 1, b - d, factors[j]);
        for (int32_t j = 0; j < d; ++j) {
            for (int32_t k = 0; j + k < d; ++k) {
                AddPixel(r - d + j, b - d + k, factors[std::max(j, k)]);
                AddPixel(r - d + j, t + 2 + d - k, factors[j]);
                AddPixel(l + d + 2 - j, b - d + k, factors[k]);
            }
        }
    }
    const GPShadeRun* Get() const { return m_runs; }
    int32_t GetCount() const { return m_count; }

private:
    static int32_t Held(int64_t value)
    {
        return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    void Add(int64_t left, int64_t top, int64_t right, int64_t bottom, const uint8_t* factors)
    {
        if (left >= right || top >= bottom)
            return;
        GPShadeRun& run = m_runs[m_count++];
        run.rect = CGPRect(Held(left), Held(top), Held(right), Held(bottom));
        std::copy(factors, factors + 3, run.factors);
    }
    void AddPixel(int64_t x, int64_t y, const uint8_t* factors) { Add(x, y, x + 1, y + 1, factors); }

    GPShadeRun m_runs[kMaxRuns];
    int32_t m_count = 0;
};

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

// In one call where the surface takes shade runs (a recording keeps one instruction), in
// memory where it hands out its pixels: two calls per pixel would cost more than the
// arithmetic.
void CLQDropShadow::Darken(IGPSurface& surface, const CGPRect& rect) const
{
    const ShadowRuns runs(m_depth, rect, m_factors);
    ShadeSurfacePixels(surface, runs.Get(), runs.GetCount());
}
