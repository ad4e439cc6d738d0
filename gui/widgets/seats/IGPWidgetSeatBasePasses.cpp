#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatArrangeInfo.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [taking part]
// A seat takes no part in a pass while it is not shown (its display state, or the state
// record's display byte, is 2, or the widget says it is not displayable), while a seated
// external seat takes the pass over, or while it is collapsed or hidden on the axis. Pass
// mode 3 takes part only in the first run of a layout hook, and in it, when counting, asks
// for the repeat run (the context's repeat requests grow by one). Pass mode 2 takes part
// only while the pointer is over the widget (the state's hover byte); when counting and it
// is not, the second hover counter grows. Counters are written only where the context has
// them: a context without a hover-counter pair counts nothing.
//
// note [measuring a seat]
// A seat measures 0 x 0 when its display state (after the widget's adjustment) is 2, and
// when its pass mode is 2 and the pointer is not over it (with a state record). With a
// context, the context's percent pair takes the seat's scale bytes first, so that the
// widget scales its content by them. A seated widget measures itself with the widget state
// filled from the seat, then each axis is adjusted by its mode (mode 4 scales by the value
// per ten thousand, mode 8 adds it); a seat without a widget measures its fixed sizes
// (mode 1) clamped to its bounds. A collapsed axis measures 0.
//
// note [the pass step]
// The seat's part of each pass, the same for both axes:
//   1. When the pass' recorder says the seat need not run, the horizontal step ends; the
//      vertical step first lets the content widget add its stored hover level to the
//      context's hover counters.
//   2. The widget state is filled from the seat (display, selected, mark; the state
//      override sets the enabled byte) for the duration.
//   3. A seat without a widget, or whose display byte is 2, is passed over: its rectangle,
//      its marks and its widget stay untouched. Otherwise the inherited adjuster is hidden
//      unless the seat passes it on, the context's rectangle becomes the seat's recorded
//      spans, the accumulators are saved and cleared, and the widget's pass entry runs.
//   4. The saved accumulators come back; with accumulate mode 2 the child's first, with
//      mode 3 the sum of its first two, when positive, is added to the third and grows the
//      end of the seat's span (without marking).
//   5. The alert widget watching the seat runs the same pass.
//   6. Rectangle and adjuster are restored; the horizontal step marks the seat for the
//      vertical pass and clears its own mark, the vertical step clears the vertical mark.
//   7. The widget state bytes are restored.

namespace {

IGPSeatRecorder* RecorderOf(ArrangeContext* context, bool vertical)
{
    return vertical ? context->recorders.vertical : context->recorders.horizontal;
}

} // namespace

IGPWidgetSeatImpl* IGPWidgetSeatBase::AsPlaced()
{
    return static_cast<IGPWidgetSeatImpl*>(this);
}

bool IGPWidgetSeatBase::TakesPartRules(uint8_t axis, const CGPRect* rect, ArrangeContext* context, bool count)
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    if (!IsShown(state))
        return false;
    const bool external = count ? HandOverToExternal(axis, rect, context) : ExternalMatchesAxis(axis);
    if (external || IsCollapsed(axis) || IsHidden(axis == 0))
        return false;
    const uint8_t mode = GetPassMode();
    if (mode == 3) {
        if (context != nullptr && context->repeatFlag != 0)
            return false;
        if (count && context != nullptr)
            context->repeatRequests = AddCoord(context->repeatRequests, 1);
        return true;
    }
    if (mode == 2 && (state == nullptr || state->hover == 0)) {
        if (count && context != nullptr && context->hoverCounters != nullptr)
            context->hoverCounters[1] = AddCoord(context->hoverCounters[1], 1);
        return false;
    }
    return true;
}

bool IGPWidgetSeatBase::TakesPartInFlow(uint8_t axis, const CGPRect* rect, ArrangeContext* context,
                                        bool count)
{
    return TakesPartRules(axis, rect, context, count);
}

bool IGPWidgetSeatBase::TakesPart(uint8_t axis, ArrangeContext* context)
{
    return TakesPartRules(axis, nullptr, context, false);
}

void IGPWidgetSeatBase::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    int32_t size[2] = {0, 0};
    uint8_t display = GetDisplay();
    RefPtr<IGPWidgetImpl> widget = GetWidget();
    if (widget)
        widget->AdjustDisplay(&display);
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    if (context != nullptr)
        std::copy_n(m_scales, 2, context->scale);
    const bool unhovered = state != nullptr && GetPassMode() == 2 && state->hover == 0;
    if (display != kDisplayHidden && !unhovered) {
        if (widget) {
            WidgetStateRecord saved;
            const uint8_t enabled = FillStateForSeat(state, &saved);
            widget->MeasureSize(context, &size[0], &size[1]);
            RestoreStateForSeat(state, &saved, enabled);
            AdjustByMode(0, &size[0]);
            AdjustByMode(1, &size[1]);
        } else {
            GetFixedModeSizes(&size[0], &size[1]);
            ClampSizeToBounds(&size[0], &size[1]);
        }
    }
    for (uint8_t axis = 0; axis < 2; ++axis) {
        if (IsCollapsed(axis))
            size[axis] = 0;
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

int32_t IGPWidgetSeatBase::GetMeasuredSize(ArrangeContext* context, bool vertical)
{
    int32_t size[2] = {0, 0};
    MeasureSeat(context, &size[0], &size[1]);
    return size[vertical ? 1 : 0];
}

int32_t IGPWidgetSeatBase::GetExtent(ArrangeContext* context, bool vertical)
{
    const uint8_t axis = vertical ? 1 : 0;
    if (m_arrangeInfo == nullptr || !m_arrangeInfo->HasAxis(vertical))
        return GetMeasuredSize(context, vertical);
    int32_t current = m_arrangeInfo->GetCurrent(vertical);
    IGPWidgetImpl* widget = GetWidget();
    if (widget != nullptr && GetArrangeType(axis) == kModeFixed)
        widget->OnSeatClamp(&current, axis, false);
    return current;
}

int32_t IGPWidgetSeatBase::GetConsultSize(ArrangeContext* context, uint8_t axis)
{
    if (IsModeShared(axis) || m_arrangeInfo == nullptr)
        return 0;
    return m_arrangeInfo->ConsultValue(context, axis != 0, this);
}

IGPWidgetSeatBase* IGPWidgetSeatBase::GetConsultedSeat(uint8_t axis)
{
    if (IsModeShared(axis) || m_arrangeInfo == nullptr)
        return nullptr;
    return m_arrangeInfo->ConsultedSeat(axis != 0);
}

int32_t IGPWidgetSeatBase::GetConsultSizeAt(uint8_t axis, int32_t length)
{
    if (IsModeShared(axis) || m_arrangeInfo == nullptr)
        return 0;
    return m_arrangeInfo->CompareConsulted(axis != 0, length, this);
}

int32_t IGPWidgetSeatBase::GetConsultMeasure(uint8_t axis)
{
    if (IsModeShared(axis) || m_arrangeInfo == nullptr)
        return 0;
    return m_arrangeInfo->ConsultSize(axis != 0);
}

void IGPWidgetSeatBase::PlaceOnAxis(bool vertical, int32_t start, ArrangeContext* context)
{
    if (context == nullptr)
        return;
    IGPSeatRecorder* recorder = RecorderOf(context, vertical);
    if (recorder == nullptr)
        return;
    CGPRect rect;
    GetRect(&rect, context, nullptr, 0);
    recorder->Place(AsPlaced(), start, vertical ? rect.Height() : rect.Width());
}

void IGPWidgetSeatBase::ComputeSeatRect(ArrangeContext* context, CGPRect* saved)
{
    if (context == nullptr)
        return;
    if (saved != nullptr)
        *saved = context->rect;
    if (context->recorders.horizontal != nullptr)
        context->recorders.horizontal->GetSpan(AsPlaced(), &context->rect.left, &context->rect.right);
    if (context->recorders.vertical != nullptr)
        context->recorders.vertical->GetSpan(AsPlaced(), &context->rect.top, &context->rect.bottom);
}

void IGPWidgetSeatBase::KeepPassAccumulators(ArrangeContext* context, const int32_t saved[3], bool vertical)
{
    int32_t child[3];
    std::copy_n(context->accumulators, 3, child);
    std::copy_n(saved, 3, context->accumulators);
    int64_t amount = 0;
    if (const uint8_t mode = GetAccumulateMode(); mode == 2)
        amount = child[0];
    else if (mode == 3)
        amount = static_cast<int64_t>(child[0]) + child[1];
    if (amount <= 0)
        return;
    const int32_t grown = ClampToCoord(amount);
    context->accumulators[2] = AddCoord(context->accumulators[2], grown);
    if (IGPSeatRecorder* recorder = RecorderOf(context, vertical))
        recorder->Shift(AsPlaced(), grown, false, false);
}

void IGPWidgetSeatBase::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPassStep(context, parent, false);
}

void IGPWidgetSeatBase::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RunPassStep(context, parent, true);
}

// See note [the pass step].
void IGPWidgetSeatBase::RunPassStep(ArrangeContext* context, ArrangeContext* parent, bool vertical)
{
    if (context == nullptr)
        return;
    IGPSeatRecorder* recorder = RecorderOf(context, vertical);
    IGPWidgetSeatImpl* self = AsPlaced();
    RefPtr<IGPWidgetImpl> widget = GetWidget();
    if (recorder != nullptr && !recorder->ShouldArrange(self)) {
        IGPWidgetImpl* content = widget ? widget->GetContentWidget() : nullptr;
        if (vertical && content != nullptr)
            content->AddHoverLevel(context);
        return;
    }
    // The child's pass may make its layout let go of this seat.
    RefPtr<IGPWidgetSeatBase> protector(this);
    WidgetStateRecord* state = context->state;
    WidgetStateRecord saved;
    const uint8_t enabled = FillStateForSeat(state, &saved);
    const uint8_t display = state != nullptr ? state->display : GetDisplay();
    if (widget && display != kDisplayHidden) {
        IQXVObject* adjuster = context->inheritedAdjuster;
        if (!GetPassAdjuster())
            context->inheritedAdjuster = nullptr;
        CGPRect rect;
        ComputeSeatRect(context, &rect);
        int32_t accumulators[3];
        std::copy_n(context->accumulators, 3, accumulators);
        std::fill_n(context->accumulators, 3, 0);
        if (vertical)
            widget->DoVertArrange(context, parent);
        else
            widget->DoHorzArrange(context, parent);
        KeepPassAccumulators(context, accumulators, vertical);
        // Asked after the widget's pass, which may add either; most programs have neither.
        CWidgetRegistry* registry = GetWidgetRegistry();
        CGPAlertManager* alerts = registry != nullptr ? registry->PeekAlertManager() : nullptr;
        if (alerts != nullptr && !alerts->IsEmpty())
            alerts->NotifyArrange(!vertical, this, context, parent);
        CGPEmergerManager* emergers = registry != nullptr ? registry->PeekEmergerManager() : nullptr;
        if (emergers != nullptr && !emergers->IsEmpty())
            emergers->Arrange(vertical ? 1 : 0, this, context);
        context->rect = rect;
        context->inheritedAdjuster = adjuster;
        if (!vertical && context->recorders.vertical != nullptr)
            context->recorders.vertical->MarkArranged(self, true);
        if (recorder != nullptr)
            recorder->MarkArranged(self, false);
    }
    RestoreStateForSeat(state, &saved, enabled);
}
