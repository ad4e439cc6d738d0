#include "gui/widgets/dragging/FlipDragState.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

// note [page drag]
// Nothing happens (answer 0) unless dragging is enabled. The page is the widget's measured
// size along the axis; the axis' delta is added to the offset, which stays within
// [-page, page]. Without finish the answer is 0. With finish the offset is taken and reset
// to 0: below -page / 2 answers -1, above page / 2 answers 1, else 0. A page measured as
// negative counts as 0, and the sum is taken in 64 bits, so no delta overflows the offset.

void FlipDragState::Reset()
{
    m_flags |= kFlipDragHorizontal | kFlipDragEnabled | kFlipDragMovesDrawing;
    m_offset = 0;
}

void FlipDragState::SetModes(bool enabled, bool movesDrawing)
{
    m_flags = static_cast<uint16_t>(m_flags & ~(kFlipDragEnabled | kFlipDragMovesDrawing));
    if (enabled)
        m_flags |= kFlipDragEnabled;
    if (movesDrawing)
        m_flags |= kFlipDragMovesDrawing;
}

void FlipDragState::SetHorizontal(bool horizontal)
{
    m_flags = static_cast<uint16_t>(horizontal ? (m_flags | kFlipDragHorizontal)
                                               : (m_flags & ~kFlipDragHorizontal));
}

int FlipDragState::Accumulate(IGPWidgetImpl* widget, ArrangeContext* context, int32_t dx, int32_t dy,
                              bool finish)
{
    if ((m_flags & kFlipDragEnabled) == 0)
        return 0;
    int32_t size[2] = {0, 0};
    if (widget != nullptr)
        widget->MeasureSize(context, &size[0], &size[1]);
    const int64_t page = std::max(IsHorizontal() ? size[0] : size[1], 0);
    const int64_t offset = int64_t{m_offset} + (IsHorizontal() ? dx : dy);
    m_offset = static_cast<int32_t>(std::clamp(offset, -page, page));
    if (!finish)
        return 0;
    const int64_t taken = m_offset;
    m_offset = 0;
    if (taken < -page / 2)
        return -1;
    return taken > page / 2 ? 1 : 0;
}

void FlipDragState::Draw(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context,
                         IGPWidgetSeatBase* current, IGPWidgetSeatBase* next, IGPWidgetSeatBase* previous)
{
    if (context == nullptr)
        return;
    const bool moves = (m_flags & kFlipDragMovesDrawing) != 0;
    const CGPPoint origin = context->origin;
    const auto drawShifted = [&](IGPWidgetSeatBase* seat, int64_t shift) {
        if (seat == nullptr)
            return;
        // Shifts beyond the coordinate range cannot show anything.
        if (shift < INT32_MIN || shift > INT32_MAX)
            return;
        if (IsHorizontal())
            context->origin.Offset(static_cast<int32_t>(shift), 0);
        else
            context->origin.Offset(0, static_cast<int32_t>(shift));
        seat->Draw(surface, rect, context, false);
        context->origin = origin;
    };
    const int64_t offset = moves ? m_offset : 0;
    drawShifted(current, offset);
    if (offset == 0)
        return;
    const int64_t page = rect == nullptr ? 0 : (IsHorizontal() ? rect->Width() : rect->Height());
    IGPWidgetSeatBase* uncovered = offset <= 0 ? previous : next;
    if (uncovered != current)
        drawShifted(uncovered, offset <= 0 ? offset + page : offset - page);
}
