#include "gui/widgets/scrolling/IGPScrollerImpl.h"

#include <algorithm>
#include <cmath>

#include "GP/IGPScrollController.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"

namespace {

// Ranges below 1 count as this in a rescale, so a range that drops to 0 and comes back
// brings the position back.
constexpr double kLeastRangeRatio = 0.000001;

// Scroll amounts are narrowed to floats within this, so that none overflows.
constexpr double kLargestScrollAmount = 3.0e38;

// A double narrowed to a float without overflow; the caller has kept NaN out.
float NarrowScrollAmount(double value)
{
    return static_cast<float>(std::clamp(value, -kLargestScrollAmount, kLargestScrollAmount));
}

} // namespace

float IGPScrollerImpl::ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw)
{
    const double delta = static_cast<double>(m_range[AxisIndex(axis)]) * scale * part;
    return ScrollBy(sender, axis, std::isnan(delta) ? 0.0f : NarrowScrollAmount(delta), redraw);
}

float IGPScrollerImpl::ScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    const int32_t index = AxisIndex(axis);
    const double range = m_range[index]; // never negative
    const double wanted = static_cast<double>(m_position[index]) + (std::isnan(delta) ? 0.0 : delta);
    // Clamped without branches (each comparison below is one min or max instruction): a
    // broadcast's steps take its scrollers past either end at random. The part not taken
    // is the excess past the end or the shortfall before the start.
    const double above = wanted > 0.0 ? wanted : 0.0;
    const double clamped = above < range ? above : range;
    const double notTaken = std::fabs(wanted - clamped);
    SetPosition(sender, axis, static_cast<float>(clamped));
    // Broadcasts move many scrollers without redraw: they skip the call.
    if (redraw)
        RequestRedraw(nullptr, nullptr, true);
    return static_cast<float>(notTaken < kLargestScrollAmount ? notTaken : kLargestScrollAmount);
}

void IGPScrollerImpl::ScrollToScaled(const void* sender, int32_t axis, float part, float scale, bool redraw)
{
    const double position = static_cast<double>(m_range[AxisIndex(axis)]) * scale * part;
    ScrollTo(sender, axis, std::isnan(position) ? 0.0f : NarrowScrollAmount(position), redraw);
}

void IGPScrollerImpl::ScrollTo(const void* sender, int32_t axis, float position, bool redraw)
{
    SetPosition(sender, axis, position);
    if (redraw)
        RequestRedraw(nullptr, nullptr, true);
}

void IGPScrollerImpl::ScrollToFraction(const void* sender, int32_t axis, float fraction, bool redraw)
{
    const double position = static_cast<double>(m_range[AxisIndex(axis)]) * fraction;
    ScrollTo(sender, axis, std::isnan(position) ? 0.0f : NarrowScrollAmount(position), redraw);
}

void IGPScrollerImpl::QueueArrange(ArrangeContext* context)
{
    IGPWidgetImpl* widget = GetScrolledWidget(nullptr, true);
    if (widget == nullptr || context == nullptr || context->windowContext == nullptr ||
        !context->windowContext->arrangeBatches)
        return;
    context->windowContext->arrangeBatches->AddReRequest(widget, context->flag != 0);
}

bool IGPScrollerImpl::HasRange(int32_t axis)
{
    return m_range[AxisIndex(axis)] > 0;
}

int32_t IGPScrollerImpl::GetRange(int32_t axis)
{
    return m_range[AxisIndex(axis)];
}

float IGPScrollerImpl::GetFraction(int32_t axis)
{
    const int32_t index = AxisIndex(axis);
    if (m_range[index] <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(m_position[index]) / m_range[index]);
}

float IGPScrollerImpl::GetPosition(int32_t axis)
{
    return m_position[AxisIndex(axis)];
}

void IGPScrollerImpl::SplitStep(int16_t step, float* horizontal, float* vertical)
{
    const double whole = step;
    double across = whole;
    double down = whole;
    if (m_range[0] > 0 && m_range[1] > 0 && m_range[0] != m_range[1]) {
        if (m_range[0] > m_range[1])
            down = whole * m_range[1] / m_range[0];
        else
            across = whole * m_range[0] / m_range[1];
    }
    if (horizontal != nullptr)
        *horizontal = static_cast<float>(across);
    if (vertical != nullptr)
        *vertical = static_cast<float>(down);
}

void IGPScrollerImpl::RequestRedraw(void*, void*, bool redraw)
{
    if (!redraw)
        return;
    if (IGPWidgetImpl* widget = GetScrolledWidget(nullptr, false))
        widget->Redraw(true);
}

void IGPScrollerImpl::NotifyRewind(const void* sender, int32_t axis, bool redraw)
{
    const int32_t position = GetPositionInt(axis);
    if (position > 0)
        NotifyPositionChanged(sender, axis, static_cast<float>(std::max(position - 8, 0)), 0.0f);
    RequestRedraw(nullptr, nullptr, redraw);
}

IGPWidgetImpl* IGPScrollerImpl::GetScrolledWidget(int32_t* seatIndex, bool)
{
    if (seatIndex != nullptr)
        *seatIndex = -1;
    return nullptr;
}

void IGPScrollerImpl::SetPosition(const void* sender, int32_t axis, float position)
{
    const int32_t index = AxisIndex(axis);
    // Positions that are no number stay inside the range; finite ones are stored as given.
    if (!std::isfinite(position))
        position = position > 0.0f ? static_cast<float>(std::max(m_range[index], 0)) : 0.0f;
    const float old = m_position[index];
    if (position == old)
        return;
    m_position[index] = position;
    NotifyPositionChanged(sender, axis, old, position);
}

int32_t IGPScrollerImpl::GetPositionInt(int32_t axis) const
{
    // Positions may be any finite float; keep the cast defined, and the negation the
    // content's offset takes.
    const double position = m_position[AxisIndex(axis)];
    return static_cast<int32_t>(std::clamp(position, -2147483647.0, 2147483647.0));
}

void IGPScrollerImpl::SetRange(ArrangeContext* context, int32_t axis, int32_t range, int32_t)
{
    const int32_t index = AxisIndex(axis);
    range = std::max(range, 0);
    const int32_t old = m_range[index];
    if (range == old)
        return;
    TellObservers([&](IGPScrollController* o) { o->OnRangeChanged(this, context, axis, old, range); });
    int32_t seatIndex = -1;
    if (IGPScroller* supplied = FindSuppliedScroller(&seatIndex))
        supplied->OnChildRangeChanged(this, context, axis, old, range, seatIndex);
    m_range[index] = range;
    const double ratio = (range < 1 ? kLeastRangeRatio : range) / (old < 1 ? kLeastRangeRatio : old);
    const double scaled = static_cast<double>(m_position[index]) * ratio;
    m_position[index] =
        static_cast<float>(std::clamp(scaled, 0.0, static_cast<double>(range < 1 ? 1.0 : range)));
}

void IGPScrollerImpl::SetRanges(ArrangeContext* context, int32_t pending[2], const int32_t extras[2])
{
    for (int32_t axis = 0; axis < 2; ++axis) {
        if (pending[axis] < 0)
            continue;
        SetRange(context, axis, pending[axis], extras != nullptr ? extras[axis] : 0);
        pending[axis] = -1;
    }
}

void IGPScrollerImpl::NotifyPositionChanged(const void* sender, int32_t axis, float oldPosition,
                                            float newPosition)
{
    IGPWidgetImpl* widget = GetScrolledWidget(nullptr, false);
    // A broadcast moves scrollers that scroll no widget of their own and are watched by the
    // one controller that drives them: their one call is made straight away, holding nothing
    // for after it.
    IGPScrollController* only = widget == nullptr ? OnlyObserver() : nullptr;
    if (only != nullptr) {
        only->OnPositionChanged(this, axis, oldPosition, newPosition,
                                static_cast<const void*>(only) == sender);
        return;
    }
    NotifyEveryone(widget, sender, axis, oldPosition, newPosition);
}

// Kept out of line, so that the path above saves no registers for it.
[[gnu::noinline]] void IGPScrollerImpl::NotifyEveryone(IGPWidgetImpl* widget, const void* sender,
                                                       int32_t axis, float oldPosition, float newPosition)
{
    int32_t seatIndex = -1;
    IGPScroller* supplied = widget != nullptr ? FindSuppliedScrollerOf(widget, &seatIndex) : nullptr;
    TellObservers([this, sender, axis, oldPosition, newPosition](IGPScrollController* o) {
        o->OnPositionChanged(this, axis, oldPosition, newPosition, static_cast<const void*>(o) == sender);
    });
    if (supplied != nullptr)
        supplied->OnChildPositionChanged(this, axis, oldPosition, newPosition, sender, seatIndex);
}

IGPScroller* IGPScrollerImpl::FindSuppliedScroller(int32_t* seatIndex)
{
    *seatIndex = -1;
    // Most scrollers move no widget's content of their own: the rest stays out of line.
    IGPWidgetImpl* widget = GetScrolledWidget(nullptr, false);
    return widget != nullptr ? FindSuppliedScrollerOf(widget, seatIndex) : nullptr;
}

IGPScroller* IGPScrollerImpl::FindSuppliedScrollerOf(IGPWidgetImpl* widget, int32_t* seatIndex)
{
    IGPScroller* supplied = widget->GetSuppliedScroller();
    // The seat index may take a walk over the layout's seats: only a supplied scroller
    // is told it.
    if (supplied != nullptr)
        (void)GetScrolledWidget(seatIndex, false);
    return supplied;
}
