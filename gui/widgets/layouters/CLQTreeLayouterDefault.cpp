/*
 * Measures and arranges a tree's seats one axis at a time, keeping nothing between calls. Both
 * arranging entries run one shared routine with the axis as 0 or 1: for a tree that runs down, the
 * horizontal pass sizes the seats across and the vertical pass flows them one after another.
 */
#include "gui/widgets/layouters/CLQTreeLayouterDefault.h"

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"

namespace {

int32_t ArrangeTree(IGPWidgetImpl* tree, const CGPRect* rect, const TreeLayouterParams* params,
                    ArrangeContext* context, ArrangeContext* pass, uint8_t direction)
{
    if (rect == nullptr)
        return 0;
    OwnedIterator seats = NewSeats(tree, 0);
    // Without an iterator there is nothing to place, and the tree answers the rectangle's whole
    // length on this axis.
    if (!seats)
        return direction == 0 ? rect->Width() : rect->Height();
    int64_t result = 0;
    if (direction == RowDirection(tree)) {
        const int16_t spacing = params != nullptr ? params->spacing : 0;
        WalkedRow walked;
        // The flow has to come first: it settles the lengths and fills walked with the seats it
        // visited, folded ones marked, which the placing then reads with the same spacing.
        result = FlowArrangeSeats(seats.get(), direction, spacing, *rect, context, &walked);
        PlaceSeatsAlong(walked, direction == 0 ? rect->left : rect->top, spacing, direction, 0, context,
                        false);
    } else {
        result = StackSeatsAcross(seats.get(), direction, *rect, context, false);
    }
    // Subtracted in 64 bits, so a result past the 32-bit range saturates in the clamp instead of
    // overflowing.
    result -= ArrangeSeatsIn(direction, seats.get(), *rect, context, pass, false);
    return ClampToCoord(result);
}

} // namespace

void CLQTreeLayouterDefault::Measure(IGPWidgetImpl* tree, ArrangeContext* frame, int32_t* width,
                                     int32_t* height, const TreeLayouterParams* params)
{
    OwnedIterator seats = NewSeats(tree, 0);
    FlowMeasureParams measure{.direction = RowDirection(tree),
                              .spacing = static_cast<int16_t>(params != nullptr ? params->spacing : 0)};
    MeasureFlow(seats.get(), frame, width, height, &measure);
}

int32_t CLQTreeLayouterDefault::ArrangeHorz(IGPWidgetImpl* tree, const CGPRect* rect,
                                            const TreeLayouterParams* params, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeTree(tree, rect, params, context, pass, 0);
}

int32_t CLQTreeLayouterDefault::ArrangeVert(IGPWidgetImpl* tree, const CGPRect* rect,
                                            const TreeLayouterParams* params, ArrangeContext* context,
                                            ArrangeContext* pass)
{
    return ArrangeTree(tree, rect, params, context, pass, 1);
}
