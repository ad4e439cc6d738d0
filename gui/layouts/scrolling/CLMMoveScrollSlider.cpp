#include "gui/layouts/scrolling/CLMMoveScrollSlider.h"

#include <algorithm>
#include <cmath>

#include "GP/IGPScroller.h"
#include "common/graphics/GPCoord.h"

// note [scroll thumb]
// With L the slider's length along its direction and d = max(L - base thumb length, 0):
//   d >= range + 18   the thumb grows by the whole excess (thumbExtra = d - range) and one
//                     thumb pixel is one scroll pixel
//   otherwise         thumbExtra = trunc(trunc(d * 10 / range) / 100 * d), at most 18, and
//                     pixelsPerUnit = (d - thumbExtra) / range (range counted as at least 1)
// So a 200-pixel track over a range of 1000 gets a 4-pixel longer thumb and 0.196 thumb
// pixels per scroll pixel; over a range of 50 the thumb grows by 150.
// A user's move of the thumb (the position hook) scrolls every scroller to the thumb's place
// over pixelsPerUnit (the whole range at the end); a scroller's move puts the thumb there
// without telling anybody.

namespace {

constexpr int32_t kThumbMostExtra = 18;
constexpr int16_t kDefaultPageStep = 10;

int32_t ThumbTrunc(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}

} // namespace

CLMMoveScrollSlider::CLMMoveScrollSlider(uint8_t direction) : CLMMoveSlider(direction, 1)
{
    SetOneList(true);
}

int32_t CLMMoveScrollSlider::Along()
{
    return Axis();
}

// See note [scroll thumb].
int32_t CLMMoveScrollSlider::ComputeThumb(int32_t range)
{
    const int32_t length = GetAvailableLength();
    m_range = std::max(range, 0);
    if (length <= 0) {
        m_thumbExtra = -1;
        return length;
    }
    bool changed = false;
    const int64_t d =
        std::max<int64_t>(static_cast<int64_t>(length) - CLMMoveSlider::GetThumbLength(&changed), 0);
    if (d >= static_cast<int64_t>(m_range) + kThumbMostExtra) {
        m_thumbExtra = static_cast<int32_t>(d - m_range);
        m_pixelsPerUnit = 1.0f;
        return length;
    }
    const double units = std::max(m_range, 1);
    const double share = std::trunc(static_cast<double>(d) * 10.0 / units) / 100.0 * static_cast<double>(d);
    m_thumbExtra = std::min(ThumbTrunc(share), kThumbMostExtra);
    m_pixelsPerUnit = static_cast<float>((static_cast<double>(d) - m_thumbExtra) / units);
    return length;
}

int32_t CLMMoveScrollSlider::GetThumbLength(bool* changed)
{
    const int32_t base = CLMMoveSlider::GetThumbLength(changed);
    if (m_thumbExtra < 0) {
        (void)ComputeThumb(m_range);
        if (changed != nullptr)
            *changed = true;
    }
    return m_thumbExtra < 0 ? base : ClampToCoord(static_cast<int64_t>(base) + m_thumbExtra);
}

void CLMMoveScrollSlider::MoveToPoint(const CWidgetInputEvent* event, const CGPPoint* point)
{
    if (m_pageBackMode != 1) {
        CLMMoveSlider::MoveToPoint(event, point);
        return;
    }
    const int16_t step = m_pageBackStep > 0 ? m_pageBackStep : kDefaultPageStep;
    (void)SetPos(ClampToCoord(static_cast<int64_t>(GetPos()) - step), true);
}

void CLMMoveScrollSlider::MoveToPointAfter(const CWidgetInputEvent* event, const CGPPoint* point)
{
    if (m_pageForwardMode != 1) {
        CLMMoveSlider::MoveToPoint(event, point);
        return;
    }
    const int16_t step = m_pageForwardStep >= 1 ? m_pageForwardStep : kDefaultPageStep;
    (void)SetPos(ClampToCoord(static_cast<int64_t>(GetPos()) + step), true);
}

void CLMMoveScrollSlider::OnPosChanged(int32_t, int32_t newPos, bool atEnd, bool byUser)
{
    const double target =
        atEnd ? m_range
              : (m_pixelsPerUnit > 0.0f ? std::trunc(newPos / static_cast<double>(m_pixelsPerUnit)) : 0.0);
    BroadcastScrollTo(nullptr, Along(), static_cast<float>(target), byUser);
}

int32_t CLMMoveScrollSlider::FollowRange(int32_t range)
{
    if (m_autoDisable == 0 || IsScrollable() == (range > 0))
        return 0;
    SetScrollable(range > 0);
    if (range <= 0) {
        (void)SetPos(0, false);
        OnPosChanged(0, 0, false, false);
    }
    return 1;
}

void CLMMoveScrollSlider::OnRangeChanged(IGPScroller* scroller, ArrangeContext* context, int32_t axis,
                                         int32_t, int32_t newRange)
{
    if (axis != Along())
        return;
    // Told before the scroller stores its new range: the largest of the others and the new
    // one is the range to come.
    const int32_t before = MaxRange(axis, 0, nullptr);
    const int32_t largest = MaxRange(axis, std::max(newRange, 0), scroller);
    int32_t changes = before != largest ? 1 : 0;
    changes += FollowRange(largest);
    m_range = largest;
    m_thumbExtra = -1;
    if (changes > 0)
        (void)RequestArrange();
    // The range and the scrollable state both changed: what the scroller's place shows
    // (bar, corner) changes with it, so the scroller is arranged again after this pass.
    if (changes == 2 && scroller != nullptr)
        scroller->QueueArrange(context);
}

void CLMMoveScrollSlider::OnPositionChanged(IGPScroller*, int32_t axis, float, float, bool isSender)
{
    if (isSender || axis != Along())
        return;
    FollowScrollers();
}

void CLMMoveScrollSlider::Follow()
{
    const double position = MaxPosition(Along());
    if (ThumbTrunc(position + 0.5) >= m_range)
        (void)SetPos(GetTrackLength(), false);
    else
        (void)SetPos(ThumbTrunc(std::trunc(position) * m_pixelsPerUnit), false);
}

void CLMMoveScrollSlider::SyncPosition(const void*, int32_t axis, float position, int32_t range)
{
    if (axis != Along())
        return;
    if (range != m_range) {
        (void)FollowRange(range);
        (void)ComputeThumb(range);
    }
    if (!SetPos(ThumbTrunc(static_cast<double>(m_pixelsPerUnit) * position), false))
        (void)RequestArrange();
}

void CLMMoveScrollSlider::CountForAxis(int32_t axis, int32_t* count)
{
    if (count != nullptr && axis == Along())
        ++*count;
}

void CLMMoveScrollSlider::OnScrollersChanged(bool horizontal)
{
    const int32_t largest = MaxRange(horizontal ? 0 : 1, 0, nullptr);
    if (largest == m_range)
        return;
    (void)FollowRange(largest);
    (void)ComputeThumb(largest);
    (void)RequestArrange();
}

uint8_t CLMMoveScrollSlider::OverrideState(uint8_t state)
{
    if (m_autoDisable == 0)
        return state;
    return IsScrollable() ? 0 : 2;
}

void CLMMoveScrollSlider::SetPageBack(uint8_t mode, int16_t step)
{
    m_pageBackMode = mode;
    m_pageBackStep = step;
}

void CLMMoveScrollSlider::SetPageForward(uint8_t mode, int16_t step)
{
    m_pageForwardMode = mode;
    m_pageForwardStep = step;
}
