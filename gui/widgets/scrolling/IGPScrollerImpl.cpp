#include "gui/widgets/scrolling/IGPScrollerImpl.h"

#include <algorithm>
#include <cmath>

#include "GP/IGPScrollController.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"

// note [plain moves]
// A broadcast moves every scroller of a list on each step. Through the interface a move is a
// chain of calls (the scaled move, the move, the stored position, the scrolled widget, the
// redraw) around telling the observers, and each link may be overridden: the scroller widget
// overrides the move and the stored position to drag its linked scrollers along and to
// scroll smoothly. A scroller whose class overrides none of these links (HasPlainMoves) is
// moved by the controller through MoveBy instead, one inline step that clamps, stores and
// tells the observers only when the position changed; every other scroller, and every other
// implementation of the interface, is moved through the interface as before. Whether a link
// is overridden is read by comparing the function the object's table holds with this class's
// own, which GCC gives from a member function pointer; elsewhere every scroller takes the
// interface. A scroller is classified when a controller adds it, so it is added once built.

namespace {

// Ranges below 1 count as this in a rescale, so a range that drops to 0 and comes back
// brings the position back.
constexpr double kLeastRangeRatio = 0.000001;

} // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
namespace {

// True when the scroller's table holds this class's own Method: GCC converts a bound member
// function pointer to the function the table holds, and a constant one to the function.
template <auto Method> bool KeepsOwn(IGPScrollerImpl* scroller)
{
    return reinterpret_cast<void*>(scroller->*Method) == reinterpret_cast<void*>(Method);
}

} // namespace

bool IGPScrollerImpl::HasPlainMoves()
{
    return KeepsOwn<&IGPScrollerImpl::ScrollByScaled>(this) && KeepsOwn<&IGPScrollerImpl::ScrollBy>(this) &&
           KeepsOwn<&IGPScrollerImpl::SetPosition>(this) &&
           KeepsOwn<&IGPScrollerImpl::GetScrolledWidget>(this) &&
           KeepsOwn<&IGPScrollerImpl::GetRange>(this) && KeepsOwn<&IGPScrollerImpl::RequestRedraw>(this);
}
#pragma GCC diagnostic pop
#else
// No portable way reads an object's table: every scroller is moved through the interface.
bool IGPScrollerImpl::HasPlainMoves()
{
    return false;
}
#endif

float IGPScrollerImpl::ScrollByScaled(const void* sender, int32_t axis, float part, float scale, bool redraw)
{
    return ScrollBy(sender, axis, ScaledStep(axis, part, scale), redraw);
}

float IGPScrollerImpl::ScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    const int32_t index = AxisIndex(axis);
    const float step = std::isnan(delta) ? 0.0f : delta;
    // The part not taken is the excess past the end or the shortfall before the start.
    const double wanted = static_cast<double>(m_position[index]) + step;
    const double above = wanted > 0.0 ? wanted : 0.0;
    const double range = m_range[index];
    const double notTaken = std::fabs(wanted - (above < range ? above : range));
    SetPosition(sender, axis, ClampedPosition(m_position[index] + step, m_range[index]));
    // Broadcasts move many scrollers without redraw: they skip the call.
    if (redraw)
        RequestRedraw(nullptr, nullptr, true);
    return static_cast<float>(notTaken < kLargestScrollAmount ? notTaken : kLargestScrollAmount);
}

void IGPScrollerImpl::ScrollToScaled(const void* sender, int32_t axis, float part, float scale, bool redraw)
{
    ScrollTo(sender, axis, ScaledStep(axis, part, scale), redraw);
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
