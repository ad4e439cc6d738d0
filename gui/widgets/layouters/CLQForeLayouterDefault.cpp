/*
 * Measures a fore layout from its children's overlay size and their own rectangles, and arranges
 * both axes through PlaceInRectAndPass with one shared placer. The passes differ only in the axis
 * number.
 */
#include "gui/widgets/layouters/CLQForeLayouterDefault.h"

#include <algorithm>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr SeatPlacer kPlace = PlaceForeSeats;

} // namespace

void CLQForeLayouterDefault::Measure(IGPWidgetImpl* fore, ArrangeContext* frame, int32_t* width,
                                     int32_t* height)
{
    OwnedIterator seats = NewSeats(fore, 0);
    // Local sizes let the caller pass null for either output.
    int32_t size[2] = {0, 0};
    MeasureOverlay(seats.get(), frame, &size[0], &size[1], nullptr);
    SeatWalk walk(seats.get(), frame);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        CGPRect own;
        seat->GetOwnRect(&own);
        // The far edge is compared, not the width, so the child's offset counts: with an overlay
        // width of 80, a child from 70 to 120 raises the result to 120 although it is only 50
        // wide.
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
    return PlaceInRectAndPass(fore, rect, context, pass, 0, kPlace);
}

int32_t CLQForeLayouterDefault::ArrangeVert(IGPWidgetImpl* fore, const CGPRect* rect, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return PlaceInRectAndPass(fore, rect, context, pass, 1, kPlace);
}
