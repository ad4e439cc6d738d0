/*
 * Measures a layer and arranges its children one axis per call, leaving the work to the shared
 * seat helpers. Both arrange passes go through the same placer and differ only in the direction
 * they pass on, 0 for horizontal and 1 for vertical.
 */
#include "gui/widgets/layouters/CLQLayerLayouterDefault.h"

#include "common/graphics/CGPRect.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"

namespace {

// Keeps no state of its own: the axis comes in as an argument, so one constant serves both passes.
constexpr SeatPlacer kPlaceLayerSeats = [](IQXVObjectIterator* seats, uint8_t direction, const CGPRect& rect,
                                           ArrangeContext* context) {
    OverlaySeats(seats, direction, rect, context, true);
};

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
    return PlaceInRectAndPass(layer, rect, context, pass, 0, kPlaceLayerSeats);
}

int32_t CLQLayerLayouterDefault::ArrangeVert(IGPWidgetImpl* layer, const CGPRect* rect,
                                             ArrangeContext* context, ArrangeContext* pass)
{
    return PlaceInRectAndPass(layer, rect, context, pass, 1, kPlaceLayerSeats);
}
