#include "gui/layouts/scrolling/CLMMoveScrollArrow.h"

#include <algorithm>

#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"

// note [arrow]
//   kind          | a step            | the look it keeps from its scrollers
//   0 start cap   | nothing           | disabled at the start (range changes only)
//   1 forward     | +step             | disabled at the end
//   2 back        | -step             | disabled at the start
//   3, 4 inert    | nothing           | none (a bar without step arrows)
//   5 end cap     | nothing           | disabled at the end (range changes only)
//   6 diagonal    | its own           | whether both axes scroll
// A press steps once at once and starts the repeat timer at the repeat interval; each tick
// and each move of the held pointer steps again until the press ends. Only changes on the
// arrow's own axis count: its scrollers report both axes to it (one list), and a range
// change of the other axis says nothing about whether this one can scroll.

namespace {

constexpr int32_t kArrowLeastRepeat = 100;
constexpr int32_t kArrowMostRepeat = 15000;

} // namespace

CLMMoveScrollArrow::CLMMoveScrollArrow(uint8_t kind, uint8_t direction)
    : CLQMouser(static_cast<IGPWidgetImpl*>(nullptr), 1u, kMouserEnabled),
      m_arrowFlags(static_cast<uint16_t>((kind & 0x7F) | ((direction & 0x3F) << 7)))
{
    SetOneList(true);
    SetIgnorePresses(false);
    SetCursorSuppressed(false, true);
    SetCursorSuppressed(true, true);
}

bool CLMMoveScrollArrow::IsTimerRunning(uint16_t timerId)
{
    if (timerId != kArrowRepeatTimer)
        return CLQMouser::IsTimerRunning(timerId);
    return (m_arrowFlags & kTimerRunning) != 0;
}

void CLMMoveScrollArrow::SetTimerRunning(uint16_t timerId, bool running)
{
    if (timerId != kArrowRepeatTimer)
        CLQMouser::SetTimerRunning(timerId, running);
    else
        PutArrowFlag(kTimerRunning, running);
}

void CLMMoveScrollArrow::OnTimer(uint16_t timerId, uint64_t tick)
{
    if (timerId != kArrowRepeatTimer) {
        CLQMouser::OnTimer(timerId, tick);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    StepOnce();
}

void CLMMoveScrollArrow::OnMouseStateChanged(uint8_t oldState, uint8_t newState)
{
    if (newState == kMousePressedIn && oldState != kMousePressedIn && oldState != kMousePressedOut) {
        RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
        StepOnce();
        (void)StartTimer(nullptr, m_repeatInterval, kArrowRepeatTimer);
    } else if (newState != kMousePressedIn && newState != kMousePressedOut) {
        StopTimer(nullptr, kArrowRepeatTimer);
    }
}

bool CLMMoveScrollArrow::Move(IGPWindow* window, const CGPPoint& previous, const CGPPoint& point,
                              const CGPPoint& start, uintptr_t value1, uintptr_t value2)
{
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const bool handled = CLQMouser::Move(window, previous, point, start, value1, value2);
    StepOnce();
    return handled;
}

void CLMMoveScrollArrow::StepOnce()
{
    const int32_t axis = GetArrowDirection();
    if (GetKind() == kArrowForward)
        BroadcastScrollBy(nullptr, axis, static_cast<float>(m_step), true);
    else if (GetKind() == kArrowBack)
        BroadcastScrollBy(nullptr, axis, -static_cast<float>(m_step), true);
}

void CLMMoveScrollArrow::QueueRearrange()
{
    WindowWidgetContext* context = GetWindowContext();
    if (context != nullptr && context->arrangeBatches)
        context->arrangeBatches->AddReRequest(this, false);
    else
        (void)RequestArrange();
}

// See note [arrow].
void CLMMoveScrollArrow::OnRangeChanged(IGPScroller*, ArrangeContext*, int32_t axis, int32_t,
                                        int32_t newRange)
{
    if (!IsAutoDisable() || axis != GetArrowDirection())
        return;
    const bool scrollable = newRange > 0;
    if (IsScrollable() == scrollable)
        return;
    const uint8_t kind = GetKind();
    const bool atStart = (kind == kArrowStartCap || kind == kArrowBack) && IsAtStart(axis);
    const bool atEnd = (kind == kArrowForward || kind == kArrowEndCap) && IsAtEnd(axis, newRange);
    if (atStart || atEnd)
        m_seatState = kArrowSeatDisabled;
    SetScrollable(scrollable);
    QueueRearrange();
}

void CLMMoveScrollArrow::OnPositionChanged(IGPScroller*, int32_t axis, float, float, bool)
{
    const uint8_t kind = GetKind();
    if (axis != GetArrowDirection() || (kind != kArrowForward && kind != kArrowBack))
        return;
    FollowScrollers();
}

void CLMMoveScrollArrow::Follow()
{
    const int32_t axis = GetArrowDirection();
    const bool reached = GetKind() == kArrowForward ? IsAtEnd(axis, 0) : IsAtStart(axis);
    if (reached == (m_seatState == kArrowSeatDisabled))
        return;
    m_seatState = reached ? kArrowSeatDisabled : kArrowSeatNormal;
    RedrawLater();
}

void CLMMoveScrollArrow::CountForAxis(int32_t axis, int32_t* count)
{
    if (count != nullptr && axis == GetArrowDirection())
        ++*count;
}

uint8_t CLMMoveScrollArrow::OverrideState(uint8_t state)
{
    if (!IsAutoDisable())
        return state;
    return IsScrollable() ? 0 : 2;
}

void CLMMoveScrollArrow::SetRepeatInterval(int32_t interval)
{
    m_repeatInterval = static_cast<uint16_t>(std::clamp(interval, kArrowLeastRepeat, kArrowMostRepeat));
}

uint16_t CLMMoveScrollArrow::SetSplitStep(bool split)
{
    const uint16_t others = static_cast<uint16_t>(m_arrowFlags & ~kSplitStep);
    PutArrowFlag(kSplitStep, split);
    return others;
}
