#include "gui/widgets/layouters/CLQLayerLayouterDefault.h"

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"

namespace {

int32_t ArrangeLayer(IGPWidgetImpl* layer, const CGPRect* rect, ArrangeContext* context, ArrangeContext* pass,
                     uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    const int64_t length = direction == 0 ? rect->Width() : rect->Height();
    OwnedIterator seats = NewSeats(layer, 0);
    if (!seats)
        return ClampToCoord(length);
    OverlaySeats(seats.get(), direction, *rect, context, true);
    const int32_t taken = ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, false);
    return ClampToCoord(length - taken);
}

} // namespace

void CLQLayerLayouterDefault::Measure(IGPWidgetImpl* layer, ArrangeContext* frame, int32_t* width,
                                      int32_t* height, uint8_t* reserves)
{
    OwnedIterator seats = NewSeats(layer, 0);
    MeasureOverlay(seats.get(), frame, width, height, reserves);
}

int32_t CLQLayerLayouterDefault::ArrangeHorz(IGPWidgetImpl* layer, const CGPRect* rect,
                                             ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeLayer(layer, rect, context, pass, 0);
}

int32_t CLQLayerLayouterDefault::ArrangeVert(IGPWidgetImpl* layer, const CGPRect* rect,
                                             ArrangeContext* context, ArrangeContext* pass)
{
    return ArrangeLayer(layer, rect, context, pass, 1);
}
