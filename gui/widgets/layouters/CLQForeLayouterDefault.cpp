#include "gui/widgets/layouters/CLQForeLayouterDefault.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

int32_t ArrangeFore(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context, ArrangeContext* pass,
                    uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    const int64_t length = direction == 0 ? rect->Width() : rect->Height();
    OwnedIterator seats = NewSeats(fore, 0);
    if (!seats)
        return ClampToCoord(length);
    PlaceForeSeats(seats.get(), direction, *rect, context);
    const int32_t taken = ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, false);
    return ClampToCoord(length - taken);
}

} // namespace

void CLQForeLayouterDefault::Measure(IGPWidgetImpl* fore, ArrangeContext* frame, int32_t* width,
                                     int32_t* height)
{
    OwnedIterator seats = NewSeats(fore, 0);
    int32_t size[2] = {0, 0};
    MeasureOverlay(seats.get(), frame, &size[0], &size[1], nullptr);
    SeatWalk walk(seats.get(), frame);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        CGPRect own;
        seat->GetOwnRect(&own);
        size[0] = std::max(size[0], own.right);
        size[1] = std::max(size[1], own.bottom);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}

int32_t CLQForeLayouterDefault::ArrangeHorz(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeFore(fore, rect, context, pass, 0);
}

int32_t CLQForeLayouterDefault::ArrangeVert(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeFore(fore, rect, context, pass, 1);
}
