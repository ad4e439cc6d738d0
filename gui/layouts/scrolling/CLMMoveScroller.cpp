#include "gui/layouts/scrolling/CLMMoveScroller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [smooth scrolling]
// SetPosition(target): a running animation of the axis first jumps to its target (observers
// hear its whole move, start to target); then, with cur = the stored position truncated:
//   target == cur                         nothing more
//   smooth 1 and |target - cur| > step    the position takes one step toward the target and
//                                         the axis animates; observers hear nothing yet
//   otherwise                             the position becomes the target; observers hear cur
//                                         to target at once
// Each timer step moves every animating axis (0 first) by one step; the step that reaches the
// target tells the observers of the whole move, start to target, with the move's sender. A
// step with anything animating asks for a deferred redraw. Linked scrollers (the controller
// part) follow every ScrollTo and ScrollBy at once. While they are told, what they send back
// is their echo and moves nothing here: scrollers linked both ways neither tell each other for
// ever nor pull the first one back to where the others stand.
//
// note [panning]
// A pan of (dx, dy) scrolls by (-dx, -dy): dragging the content right shows what lies left of
// it. What the scroller could not take goes to the content's own pan, signed as the pan was:
// at an edge the content gets the rest of the drag in the drag's direction.
//
// note [wheel]
// The wheel amount (signed 16 bits) is a pixel delta. Mode 0 scrolls the horizontal axis when
// it has a range, else the vertical; mode 7 with both ranges scrolls both by the amount, or
// by the amount split in proportion to the ranges when splitWheel is set; every other mode
// (and mode 7 with one range) scrolls the vertical axis first. True when something scrolled.
//
// note [scroller ranges]
// Each pass arranges the content in the scroller's rectangle and takes the excess of the
// content over it on the pass' axis (passResult) as the range of that axis; the excess also
// widens the content when it draws. The context is left with -1 (nothing to report): the
// scroller itself fits its place. A range that changed during the pass puts the scroller on
// the window's re-request set, so that it is arranged once more after the pass with the
// parts that follow its ranges (bars, sliders) in their new state.
//
// note [content arrangement]
// A widget asking for arrangement is arranged alone in its seat's rectangle, which leaves
// the ranges as they were: rows added to a list arrange the list's body, whose overflow
// no pass of the scroller takes. So an arrangement asked by the content itself, or by a
// widget seated directly in it (a list's body, a box's item), is retargeted to the
// scroller, whose passes arrange the content and take its new excess. Deeper widgets (a
// row's text) keep their own target: their seats hold their place in the content.

namespace {

float ScrollerTruncated(float position)
{
    return static_cast<float>(
        std::trunc(std::clamp(static_cast<double>(position), -2147483648.0, 2147483647.0)));
}

float ScrollerSign(float value)
{
    return value < 0.0f ? -1.0f : 1.0f;
}

} // namespace

CLMMoveScroller::CLMMoveScroller(uint8_t flag, uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount),
      m_options(flag != 0 ? 0x0002 : 0x0000)
{
    SetOneList(false);
    SetProportional(true, 1);
    SetProportional(false, 1);
}

CLMMoveScroller::~CLMMoveScroller() = default;

template <typename Tell> void CLMMoveScroller::TellLinked(Tell tell)
{
    if (m_telling)
        return;
    m_telling = true;
    tell();
    m_telling = false;
}

void CLMMoveScroller::ScrollTo(const void* sender, int32_t axis, float position, bool redraw)
{
    if (m_telling)
        return;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    IGPScrollerImpl::ScrollTo(sender, axis, position, false);
    const IGPScroller* self = this;
    TellLinked([&] {
        if (m_proportional[ListByAxis(axis)] != 0)
            BroadcastFraction(self, axis, GetFraction(axis), true);
        else
            BroadcastScrollTo(self, axis, position, true);
    });
    if (redraw && GetInnerWidget() != nullptr)
        GetInnerWidget()->RedrawLater();
}

float CLMMoveScroller::ScrollBy(const void* sender, int32_t axis, float delta, bool redraw)
{
    if (m_telling)
        return 0.0f;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const float leftover = IGPScrollerImpl::ScrollBy(sender, axis, delta, false);
    const IGPScroller* self = this;
    TellLinked([&] { BroadcastScrollBy(self, axis, delta, true); });
    if (redraw && GetInnerWidget() != nullptr)
        GetInnerWidget()->RedrawLater();
    return leftover;
}

// See note [smooth scrolling].
void CLMMoveScroller::SetPosition(const void* sender, int32_t axis, float target)
{
    const int32_t index = AxisIndex(axis);
    if (std::isnan(target))
        target = 0.0f;
    else if (std::isinf(target))
        target = target > 0.0f ? static_cast<float>(std::max(m_range[index], 0)) : 0.0f;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    if (target == ScrollerTruncated(m_position[index]))
        return;
    // A new move finishes the running one first.
    FinishAnimation(index);
    const float current = ScrollerTruncated(m_position[index]);
    if (target == current)
        return;
    const double distance = std::fabs(static_cast<double>(target) - current);
    if (m_smooth == 1 && m_smoothStep > 0 && distance > m_smoothStep) {
        m_animation[index] = std::make_unique<Animation>(
            Animation{static_cast<int8_t>(target > current ? 1 : -1), current, target, sender});
        StorePosition(index, current);
        (void)StepAnimation(index);
        return;
    }
    const float old = m_position[index];
    StorePosition(index, target);
    NotifyPositionChanged(sender, axis, old, target);
}

void CLMMoveScroller::FinishAnimation(int32_t axis)
{
    std::unique_ptr<Animation> running = std::move(m_animation[AxisIndex(axis)]);
    if (!running)
        return;
    StorePosition(axis, running->target);
    NotifyPositionChanged(running->sender, axis, running->start, running->target);
}

bool CLMMoveScroller::StepAnimation(int32_t axis)
{
    const int32_t index = AxisIndex(axis);
    Animation* running = m_animation[index].get();
    if (running == nullptr)
        return false;
    const double moved =
        static_cast<double>(m_position[index]) + static_cast<double>(m_smoothStep) * running->direction;
    const bool reached = running->direction > 0 ? moved >= running->target : moved <= running->target;
    if (!reached) {
        StorePosition(index, static_cast<float>(moved));
        return false;
    }
    const std::unique_ptr<Animation> done = std::move(m_animation[index]);
    StorePosition(index, done->target);
    NotifyPositionChanged(done->sender, axis, done->start, done->target);
    return true;
}

void CLMMoveScroller::OnTimer(uint16_t, uint64_t)
{
    if (m_smooth != 1)
        return;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const bool animating = m_animation[0] != nullptr || m_animation[1] != nullptr;
    for (int32_t axis = 0; axis < 2; ++axis)
        (void)StepAnimation(axis);
    if (animating)
        RedrawLater();
}

void CLMMoveScroller::SetTimerRunning(uint16_t, bool running)
{
    m_options = static_cast<uint16_t>(running ? (m_options | kTimerRunning) : (m_options & ~kTimerRunning));
}

void CLMMoveScroller::SetSplitWheel(bool split)
{
    m_options = static_cast<uint16_t>(split ? (m_options | kSplitWheel) : (m_options & ~kSplitWheel));
}

void CLMMoveScroller::SetRole(uint32_t role)
{
    m_options = static_cast<uint16_t>((m_options & ~(0x0F << kRoleShift)) | ((role & 0x0F) << kRoleShift));
}

IGPWidgetImpl* CLMMoveScroller::GetScrolledWidget(int32_t* seatIndex, bool mark)
{
    if (seatIndex != nullptr || mark) {
        IGPWidgetSeatImpl* seat = GetSeat(true);
        if (seat != nullptr && mark)
            seat->MarkScrolled(true);
        if (seatIndex != nullptr)
            *seatIndex = seat != nullptr ? seat->GetPosition() : -1;
    }
    return dynamic_cast<IGPWidgetImpl*>(GetParent());
}

IGPGridding* CLMMoveScroller::GetGridding(uint8_t* overScroller)
{
    if (overScroller != nullptr)
        *overScroller = 1;
    return CLQWidgetIncarnate::GetGridding(overScroller);
}

void CLMMoveScroller::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    // The scroller's own requests are in its own coordinates already.
    if (request != nullptr && request->sender != static_cast<IGPWidget2*>(this)) {
        const int32_t x = GetPositionInt(0);
        const int32_t y = GetPositionInt(1);
        if (code == kRequestFindRect) {
            request->point.Offset(-x, -y);
        } else if (code == kRequestRedraw) {
            request->rect.Offset(-x, -y);
            request->seatRect.Offset(-x, -y);
        } else if (code == kRequestArrange) {
            TakeContentArrangement(request);
        }
    }
    CLQWidgetIncarnate::BubbleRequest(code, request);
}

// See note [content arrangement].
void CLMMoveScroller::TakeContentArrangement(CWidgetRequest* request)
{
    IGPWidgetImpl* content = GetInnerWidget();
    auto* target = dynamic_cast<IGPWidgetImpl*>(request->target);
    if (content == nullptr || target == nullptr)
        return;
    IGPWidgetSeatImpl* seat = target == content ? nullptr : target->GetSeat(true);
    if (target == content || (seat != nullptr && seat->GetOwner() == static_cast<IGPWidget2*>(content)))
        request->target = static_cast<IGPWidget2*>(this);
}

void CLMMoveScroller::GetScrollOffset(int32_t* x, int32_t* y)
{
    if (x != nullptr)
        *x = -GetPositionInt(0);
    if (y != nullptr)
        *y = -GetPositionInt(1);
}

bool CLMMoveScroller::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const CGPPoint savedOrigin = event->origin;
    const CGPPoint savedOffset = event->scrollOffset;
    event->scrollOffset = CGPPoint(GetPositionInt(0), GetPositionInt(1));
    event->origin.Offset(-GetPositionInt(0), -GetPositionInt(1));
    const bool handled = CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    event->origin = savedOrigin;
    event->scrollOffset = savedOffset;
    // A wheel step the content did not take scrolls here; see note [wheel].
    if (!handled && event->kind == kInputWheel)
        return OnWheel(point, event);
    return handled;
}

// See note [panning].
bool CLMMoveScroller::ScrollBy(float dx, float dy, bool flag)
{
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    LockRedraw();
    const float restX = ScrollBy(nullptr, 0, -dx, false) * ScrollerSign(dx);
    const float restY = ScrollBy(nullptr, 1, -dy, true) * ScrollerSign(dy);
    IGPWidgetImpl* inner = GetInnerWidget();
    const bool handled = inner != nullptr && inner->ScrollBy(restX, restY, flag);
    UnlockRedraw();
    return handled;
}

bool CLMMoveScroller::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (context == nullptr)
        return CLQWidgetIncarnate::Draw(surface, context);
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const CGPPoint savedOrigin = context->origin;
    const CGPRect savedSeatRect = context->seatRect;
    const CGPPoint savedOffset = context->scrollOffset;
    context->scrollOffset = CGPPoint(GetPositionInt(0), GetPositionInt(1));
    context->origin.Offset(-GetPositionInt(0), -GetPositionInt(1));
    context->seatRect.right = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(context->seatRect.right) + m_contentExcess[0], INT32_MAX));
    context->seatRect.bottom = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(context->seatRect.bottom) + m_contentExcess[1], INT32_MAX));
    const bool drawn = CLQWidgetIncarnate::Draw(surface, context);
    context->origin = savedOrigin;
    context->seatRect = savedSeatRect;
    context->scrollOffset = savedOffset;
    if (m_smooth == 1 && m_timerInterval > 0)
        (void)StartTimer(context->windowContext, static_cast<uint32_t>(m_timerInterval), kScrollerTimer);
    return drawn;
}

// See note [scroller ranges].
void CLMMoveScroller::ArrangePass(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    if (context == nullptr) {
        vertical ? CLQWidgetIncarnate::DoVertArrange(context, parent)
                 : CLQWidgetIncarnate::DoHorzArrange(context, parent);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const int32_t axis = vertical ? 1 : 0;
    context->passResult[0] = context->passResult[1] = -1;
    m_contentExcess[axis] = 0;
    if (vertical)
        CLQWidgetIncarnate::DoVertArrange(context, parent);
    else
        CLQWidgetIncarnate::DoHorzArrange(context, parent);
    const int32_t excess = std::max(context->passResult[axis], 0);
    m_contentExcess[axis] = excess;
    int32_t pending[2] = {-1, -1};
    pending[axis] = excess;
    const int32_t before = m_range[axis];
    SetRanges(context, pending, nullptr);
    context->passResult[0] = context->passResult[1] = -1;
    if (m_range[axis] != before && context->windowContext != nullptr &&
        context->windowContext->arrangeBatches)
        context->windowContext->arrangeBatches->AddReRequest(this, context->flag != 0);
}

void CLMMoveScroller::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
}

void CLMMoveScroller::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangePass(context, parent, false);
}

void CLMMoveScroller::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    ArrangePass(context, parent, true);
}

// See note [wheel].
bool CLMMoveScroller::OnWheel(const CGPPoint*, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return false;
    RefPtr<IGPWidgetImpl> protector(static_cast<IGPWidgetImpl*>(this));
    const float amount = static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(event->wheelDelta)));
    const bool across = HasRange(0);
    const bool down = HasRange(1);
    if (m_wheelMode == kWheelBothAxes && across && down) {
        float dx = amount;
        float dy = amount;
        if (GetSplitWheel())
            SplitStep(static_cast<int16_t>(amount), &dx, &dy);
        (void)ScrollBy(nullptr, 0, dx, false);
        (void)ScrollBy(nullptr, 1, dy, false);
        return true;
    }
    const int32_t first = m_wheelMode == kWheelHorizontalFirst ? 0 : 1;
    if (HasRange(first)) {
        (void)ScrollBy(nullptr, first, amount, false);
        return true;
    }
    if (HasRange(1 - first)) {
        (void)ScrollBy(nullptr, 1 - first, amount, false);
        return true;
    }
    return false;
}
