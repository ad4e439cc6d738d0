/*
 * Lays out a box in a horizontal pass (direction 0) and a vertical one (direction 1) that share
 * one routine. The pass along the row direction flows the seats and applies the ellipsis; the
 * other stacks them inside the reserves. Measure stores those reserves in the params, so it has to
 * run before the cross pass reads them. LocateAt finds a seat from an offset by summing measured
 * sizes.
 */
#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"
#include "gui/widgets/layouters/SeatEllipsis.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

int32_t Extent(const CGPRect& rect, uint8_t direction)
{
    return direction == 0 ? rect.Width() : rect.Height();
}

// The rectangle less the reserves at the start and the end of the direction.
CGPRect Inset(const CGPRect& rect, uint8_t direction, uint8_t leading, uint8_t trailing)
{
    CGPRect inset = rect;
    // References into the copy let the same two additions serve either axis: in direction 0, left
    // 10 and right 100 with reserves 4 and 6 become 14 and 94, while top and bottom stay.
    int32_t& start = direction == 0 ? inset.left : inset.top;
    int32_t& end = direction == 0 ? inset.right : inset.bottom;
    start = AddCoord(start, leading);
    end = AddCoord(end, -static_cast<int64_t>(trailing));
    return inset;
}

int32_t ArrangeBox(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                   ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    // A null rectangle answers 0; a rectangle without seats, params or context answers its whole
    // extent, and nothing is placed.
    if (rect == nullptr)
        return 0;
    OwnedIterator seats = NewSeats(box, 0);
    if (!seats || params == nullptr || context == nullptr)
        return Extent(*rect, direction);
    int64_t result = 0;
    if (direction == RowDirection(box)) {
        result = FlowBoxRow(seats.get(), direction, *rect, *params, context);
    } else {
        const CGPRect inset = Inset(*rect, direction, params->leadingReserve, params->trailingReserve);
        const int32_t largest = StackSeatsAcross(seats.get(), direction, inset, context, true);
        // A vertical cross pass drops the largest length and starts from 0, so its result is only
        // the negated answer of ArrangeSeatsIn.
        result = direction == 0 ? largest : 0;
    }
    // The seats are arranged in the full rectangle, not the inset one. The 64-bit result keeps the
    // subtraction from overflowing before the clamp.
    result -= ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, true);
    context->passResult[direction] = ClampToCoord(result);
    IQXVObject* adjuster = context->inheritedAdjuster;
    // Pages are cut only in the vertical pass, once the seats are placed; the kind test guards the
    // cast.
    if (direction == 1 && adjuster != nullptr && adjuster->IsTypeOf(kKindPageCursor))
        BreakIntoPages(seats.get(), RowDirection(box), static_cast<CLQPagesLayouterDefault*>(adjuster),
                       context);
    return context->passResult[direction];
}

} // namespace

int32_t FlowBoxRow(IQXVObjectIterator* seats, uint8_t direction, const CGPRect& rect,
                   const BoxLayouterParams& params, ArrangeContext* context)
{
    EllipsisRecord record{.direction = direction,
                          .mode = params.ellipsisMode,
                          .spacing = params.spacing,
                          .limit = Extent(rect, direction),
                          .ellipsisSeat = params.ellipsisSeat};
    // The record is prepared before the flow and applied after it, because ApplyEllipsis takes the
    // used length and can change it before the row is aligned.
    PrepareEllipsis(seats, &record);
    int32_t used = FlowArrangeSeats(seats, direction, params.spacing, rect, context);
    ApplyEllipsis(seats, &record, context, &used);
    const uint8_t align = direction == 0 ? params.horzAlign : params.vertAlign;
    const int32_t start = AlignInSpace(align, direction, used, rect, context->uncountedLength);
    // The alignment above has consumed this length; clearing it keeps a later row on the same
    // context from counting it again.
    context->uncountedLength = 0;
    PlaceSeatsAlong(seats, AddCoord(start, -static_cast<int64_t>(record.overlap)), params.spacing, direction,
                    record.limit, context, true);
    context->hiddenCount = record.hiddenCount;
    return used;
}

void CLQBoxLayouterDefault::Measure(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width,
                                    int32_t* height, BoxLayouterParams* params)
{
    OwnedIterator seats = NewSeats(box, 0);
    FlowMeasureParams measure{.direction = RowDirection(box),
                              .spacing = params != nullptr ? params->spacing : int16_t{0},
                              .companions = true};
    MeasureFlow(seats.get(), frame, width, height, &measure);
    if (params != nullptr) {
        params->leadingReserve = measure.leadingReserve;
        params->trailingReserve = measure.trailingReserve;
    }
}

bool CLQBoxLayouterDefault::LocateAt(IGPWidgetImpl* box, BoxLayouterParams* params,
                                     LayouterLocateRecord* record)
{
    OwnedIterator seats = NewSeats(box, 0);
    if (!seats || record == nullptr)
        return false;
    const uint8_t direction = RowDirection(box);
    const int64_t spacing = params != nullptr ? params->spacing : 0;
    int64_t start = 0;
    SeatWalk walk(seats.get(), nullptr);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        const int64_t end = start + seat->GetMeasuredSize(nullptr, direction != 0);
        // The first seat ending past the offset wins, so an offset in a gap goes to the seat after
        // it. With sizes 40 and 30, spacing 5 and offset 42, the first seat ends at 40 and the
        // second spans 45 to 75: the second is chosen, and its widget gets max(0, 42 - 45) = 0.
        // Past the last end the record stays untouched.
        if (end > record->offset) {
            record->seat = seat;
            record->start = ClampToCoord(start);
            if (IGPWidgetImpl* widget = seat->GetWidget())
                widget->LocateAt(static_cast<uintptr_t>(std::max(0, record->offset - record->start)),
                                 direction);
            return true;
        }
        start = end + spacing;
    }
    return false;
}

int32_t CLQBoxLayouterDefault::ArrangeHorz(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                                           ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeBox(box, rect, params, context, pass, 0);
}

int32_t CLQBoxLayouterDefault::ArrangeVert(IGPWidgetImpl* box, const CGPRect* rect, BoxLayouterParams* params,
                                           ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeBox(box, rect, params, context, pass, 1);
}
