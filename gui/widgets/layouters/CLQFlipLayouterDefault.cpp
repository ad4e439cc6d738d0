/*
 * Measures and arranges a flip in one of two modes, chosen by the stacked field of the params.
 * Stacked, all seats are overlaid inside the optional reserves; otherwise only the current seat is
 * measured and placed with its gap. Both arrange passes run through one routine that takes the
 * axis as a number, and the measure and the passes must see the same mode to agree on the size.
 */
#include "gui/widgets/layouters/CLQFlipLayouterDefault.h"

#include <cstdlib>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

int32_t ArrangeFlip(IGPWidgetImpl* flip, const CGPRect* rect, FlipLayouterParams* params,
                    ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr || params == nullptr || context == nullptr)
        return 0;
    if (params->stacked == 0)
        return ArrangeSeatInGap(rect, params->current, context, pass, direction);
    OwnedIterator seats = NewSeats(flip, 0);
    if (!seats)
        return direction == 0 ? rect->Width() : rect->Height();
    CGPRect inset = *rect;
    if (const uint8_t* reserves = params->reserves) {
        int32_t& start = direction == 0 ? inset.left : inset.top;
        int32_t& end = direction == 0 ? inset.right : inset.bottom;
        // The reserve bytes run left, top, right, bottom, so the end of an axis lies two places
        // after its start: direction 1 reads entries 1 and 3. With top 0, bottom 100 and reserves
        // 5 and 10 there, the seats get 5 to 95.
        start = AddCoord(start, reserves[direction]);
        end = AddCoord(end, -static_cast<int64_t>(reserves[direction + 2]));
    }
    OverlaySeats(seats.get(), direction, inset, context, false);
    // All seats are overlaid, but only the current one is counted here.
    CountSeatFloat(params->current, context, true);
    const int64_t length = direction == 0 ? inset.Width() : inset.Height();
    const int32_t taken = ArrangeSeatsIn(direction, seats.get(), inset, context, pass, false);
    // The answer is the length inside the reserves less what ArrangeSeatsIn took, computed in 64
    // bits and then clamped.
    return ClampToCoord(length - taken);
}

} // namespace

bool CLQFlipLayouterDefault::IsStacked(const FlipLayouterParams* params)
{
    return params != nullptr && params->stacked != 0;
}

void CLQFlipLayouterDefault::Measure(IGPWidgetImpl* flip, ArrangeContext* frame, int32_t* width,
                                     int32_t* height, FlipLayouterParams* params)
{
    // The outputs are cleared first, so the early returns for null params or no current seat leave
    // a size of zero.
    if (width != nullptr)
        *width = 0;
    if (height != nullptr)
        *height = 0;
    if (params == nullptr)
        return;
    if (params->stacked != 0) {
        OwnedIterator seats = NewSeats(flip, 0);
        MeasureOverlay(seats.get(), frame, width, height, params->reserves);
        return;
    }
    IGPWidgetSeatImpl* seat = params->current;
    if (seat == nullptr)
        return;
    int32_t size[2] = {0, 0};
    seat->MeasureSeat(frame, &size[0], &size[1]);
    // A gap can be negative, which selects the side it lies on, so its absolute value is added: a
    // size of 50 with a gap of -8 measures 58.
    for (uint8_t axis = 0; axis < 2; ++axis)
        size[axis] = AddCoord(size[axis], std::abs(seat->GetGap(axis != 0, size[axis], true)));
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

int32_t CLQFlipLayouterDefault::ArrangeHorz(IGPWidgetImpl* flip, const CGPRect* rect,
                                            FlipLayouterParams* params, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeFlip(flip, rect, params, context, pass, 0);
}

int32_t CLQFlipLayouterDefault::ArrangeVert(IGPWidgetImpl* flip, const CGPRect* rect,
                                            FlipLayouterParams* params, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeFlip(flip, rect, params, context, pass, 1);
}
