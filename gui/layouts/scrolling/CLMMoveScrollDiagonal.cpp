#include "gui/layouts/scrolling/CLMMoveScrollDiagonal.h"

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

namespace {

constexpr uint8_t kDiagonalDirection = 7;

} // namespace

CLMMoveScrollDiagonal::CLMMoveScrollDiagonal() : CLMMoveScrollArrow(kArrowDiagonal, kDiagonalDirection) {}

void CLMMoveScrollDiagonal::OnRangeChanged(IGPScroller*, const void*, int32_t axis, int32_t, int32_t newRange)
{
    if (!IsAutoDisable())
        return;
    if (axis != 1) {
        m_bothScrollable = newRange > 0 ? 1 : 0;
        return;
    }
    const bool scrollable = m_bothScrollable != 0 && newRange > 0;
    if (scrollable == IsScrollable())
        return;
    SetScrollable(scrollable);
    QueueRearrange();
}

int16_t CLMMoveScrollDiagonal::Classify(const CGPRect& rect, const CGPPoint& point)
{
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || !rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive)) {
        m_quadrant = -1;
        return m_quadrant;
    }
    const int64_t line = rect.bottom - (static_cast<int64_t>(point.x) - rect.left) * height / width;
    m_quadrant = point.y < line ? 0 : 1;
    return m_quadrant;
}

void CLMMoveScrollDiagonal::StepOnce()
{
    if (m_quadrant < 0)
        return;
    float across = m_step;
    float down = m_step;
    if (IsSplitStep()) {
        const int32_t wide = MaxRange(0, 0, nullptr);
        const int32_t tall = MaxRange(1, 0, nullptr);
        if (wide >= 1 && tall >= 1 && wide != tall) {
            if (tall < wide)
                down = static_cast<float>(static_cast<double>(m_step) * tall / wide);
            else
                across = static_cast<float>(static_cast<double>(m_step) * wide / tall);
        }
    }
    const float sign = m_quadrant == 0 ? -1.0f : 1.0f;
    BroadcastScrollBy(nullptr, 0, sign * across, false);
    BroadcastScrollBy(nullptr, 1, sign * down, true);
}
