#include "gui/widgets/dragging/SashDrag.h"

#include <algorithm>
#include <limits>

#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [sash drag]
// A sash is a widget seated between two seats of a layout; dragging it resizes the seat
// beside it (the seat after it with towardsNext, else the one before), unless the sash's
// seat stands for another seat, which is then the one resized.
// - SashLimitRect keeps the dragged rectangle within the range the seat allows: from the
//   seat's start plus its minimum to the settings' end, or without one the seat's start
//   plus its maximum. The rectangle moves (its size kept) so that its far edge is not
//   beyond the end and its near edge not before the start, and is then cut to the
//   settings' rectangle. Vertical layouts work on transposed rectangles.
// - SashApply makes the seat's length on the axis fixed: the distance from the seat's
//   start to the sash (or, towards the next seat, from the sash's far edge to the seat's
//   far edge), at most the settings' length when set, within the seat's minimum and
//   maximum. The seated widget drops its cached size; the layout is asked for arrangement
//   when the settings say so.
// Coordinates run through 64 bits, so seats near the ends of the range do not overflow.

namespace {

uint8_t AxisOf(const SashSettings& settings)
{
    return settings.horizontal ? 0 : 1;
}

// The seat's rectangle in the frame, moved by its origin, transposed for a vertical layout.
CGPRect SeatRectOnAxis(IGPWidgetSeatImpl* seat, ArrangeContext* frame, const SashSettings& settings)
{
    CGPRect rect;
    seat->SeatRectInContext(frame != nullptr ? &frame->origin : nullptr, frame, &rect);
    if (!settings.horizontal)
        rect.Transpose();
    return rect;
}

// The dragged rectangle along the axis: swapped edges describe the same area, and a vertical
// layout works on it transposed.
CGPRect DraggedOnAxis(const CGPRect& rect, const SashSettings& settings)
{
    CGPRect dragged = rect;
    dragged.Normalize();
    if (!settings.horizontal)
        dragged.Transpose();
    return dragged;
}

int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Moves the rectangle along x by the amount, saturating.
void ShiftX(CGPRect* rect, int64_t amount)
{
    rect->left = Saturate(rect->left + amount);
    rect->right = Saturate(rect->right + amount);
}

// The seat the dragged widget resizes in the layout, null when none or another layout's.
IGPWidgetSeatImpl* ResizedSeat(IGPWidgetImpl* layout, IGPWidgetImpl* widget, const SashSettings& settings)
{
    if (layout == nullptr || widget == nullptr)
        return nullptr;
    bool isOther = false;
    IGPWidgetSeatImpl* seat = widget->GetEffectiveSeat(&isOther);
    if (seat != nullptr && !isOther)
        seat = settings.towardsNext ? layout->GetNextSeat(seat) : layout->GetPrevSeat(seat);
    if (seat == nullptr || seat->GetOwner() != layout)
        return nullptr;
    return seat;
}

// The settings take the cross-axis edges of the layout's own rectangle and, with the span
// flag, its end on the axis.
void TakeLayoutEdges(IGPWidgetImpl* layout, SashSettings* settings)
{
    IGPWidgetSeatImpl* own = layout->GetEnclosingSeat();
    if (own == nullptr)
        return;
    CGPRect bounds;
    own->GetRect(&bounds, nullptr, layout, 0);
    if (settings->horizontal) {
        settings->rect.top = bounds.top;
        settings->rect.bottom = bounds.bottom;
        if (settings->measureSpans)
            settings->length = bounds.right;
    } else {
        settings->rect.left = bounds.left;
        settings->rect.right = bounds.right;
        if (settings->measureSpans)
            settings->length = bounds.bottom;
    }
}

} // namespace

void SashLimitRect(IGPWidgetSeatImpl* seat, ArrangeContext* frame, CGPRect* rect,
                   const SashSettings& settings)
{
    if (seat == nullptr || rect == nullptr)
        return;
    const uint8_t axis = AxisOf(settings);
    const CGPRect seatRect = SeatRectOnAxis(seat, frame, settings);
    CGPRect limited = DraggedOnAxis(*rect, settings);
    if (settings.keepCrossEdges) {
        limited.top = seatRect.top;
        limited.bottom = seatRect.bottom;
    }
    const int64_t start = int64_t{seatRect.left} + seat->GetMinSize(axis);
    const int64_t end = settings.length >= 1
                            ? settings.length
                            : std::min<int64_t>(int64_t{seatRect.left} + seat->GetMaxSize(axis),
                                                std::numeric_limits<int32_t>::max());
    if (limited.right > end)
        ShiftX(&limited, end - limited.right);
    if (limited.left < start)
        ShiftX(&limited, start - limited.left);
    if (!settings.horizontal)
        limited.Transpose();
    limited.Intersect(settings.rect);
    *rect = limited;
}

bool SashLimitRectForWidget(IGPWidgetImpl* layout, IGPWidgetImpl* widget, ArrangeContext* frame,
                            CGPRect* rect, SashSettings* settings)
{
    if (settings == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = ResizedSeat(layout, widget, *settings);
    if (seat == nullptr)
        return false;
    TakeLayoutEdges(layout, settings);
    SashLimitRect(seat, frame, rect, *settings);
    return true;
}

bool SashApply(IGPWidgetSeatImpl* seat, ArrangeContext* frame, const CGPRect* rect,
               const SashSettings& settings)
{
    if (seat == nullptr || rect == nullptr)
        return false;
    const uint8_t axis = AxisOf(settings);
    const CGPRect seatRect = SeatRectOnAxis(seat, frame, settings);
    const CGPRect dragged = DraggedOnAxis(*rect, settings);
    int64_t length = settings.towardsNext ? int64_t{seatRect.right} - dragged.right
                                          : int64_t{dragged.left} - seatRect.left;
    if (settings.length >= 1)
        length = std::min<int64_t>(length, settings.length);
    const int32_t minimum = seat->GetMinSize(axis);
    const int32_t maximum = std::max(seat->GetMaxSize(axis), minimum);
    const int32_t size = static_cast<int32_t>(std::clamp<int64_t>(length, minimum, maximum));
    if (settings.horizontal)
        seat->SetHorzMode(kModeFixed, size);
    else
        seat->SetVertMode(kModeFixed, size);
    if (IGPWidgetImpl* widget = seat->GetWidget())
        widget->DropSizeCache(true);
    if (settings.requestArrange) {
        if (IGPWidget2* owner = seat->GetOwner())
            owner->Refresh(true);
    }
    return true;
}

bool SashApplyForWidget(IGPWidgetImpl* layout, IGPWidgetImpl* widget, ArrangeContext* frame,
                        const CGPRect* rect, SashSettings* settings)
{
    if (settings == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = ResizedSeat(layout, widget, *settings);
    if (seat == nullptr)
        return false;
    if (settings->measureSpans)
        TakeLayoutEdges(layout, settings);
    return SashApply(seat, frame, rect, *settings);
}
