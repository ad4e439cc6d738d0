#include "gui/painting/painters/CLQBackgroundPainterDefaultProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/graphics/CGPBrush.h"
#include "gui/painting/painters/CLQPainterArgs.h"

namespace {

// The control adds to its 16-bit percent unchecked; more than the whole rectangle would
// fill over the neighbouring widgets.
constexpr uint16_t kFullPercent = 100;

// The first percent of the extent from start; the product in double precision, truncated.
// An inverted rectangle near the ends of the range could reach past them: the end stops at
// the largest coordinate.
int32_t ShortenedEnd(int32_t start, int32_t end, uint16_t percent)
{
    const double extent = std::abs(static_cast<double>(end) - start);
    const int64_t shortened = start + static_cast<int64_t>(std::trunc(percent * extent / 100.0));
    return static_cast<int32_t>(std::min<int64_t>(shortened, INT32_MAX));
}

// The same part measured back from end: a vertical bar rises from the bottom.
int32_t ShortenedStart(int32_t start, int32_t end, uint16_t percent)
{
    const double extent = std::abs(static_cast<double>(end) - start);
    const int64_t shortened = end - static_cast<int64_t>(std::trunc(percent * extent / 100.0));
    return static_cast<int32_t>(std::max<int64_t>(shortened, INT32_MIN));
}

} // namespace

void CLQBackgroundPainterDefaultProgress::Draw(IGPSurface* surface, const CGPRect* rect,
                                               PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CLQPainterArgs args(context);
    const uint16_t percent = std::min(m_percent, kFullPercent);
    CGPRect filled(*rect);
    if (m_vertical)
        filled.top = ShortenedStart(filled.top, filled.bottom, percent);
    else
        filled.right = ShortenedEnd(filled.left, filled.right, percent);
    CGPBrush brush;
    FillWithStyle(surface, args.GetState(), &filled, &brush, 0, false);
}
