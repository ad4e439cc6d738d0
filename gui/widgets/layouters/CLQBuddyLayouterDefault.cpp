/*
 * Both passes ignore the buddy argument and forward the rest to ArrangeSeatInGap, differing only
 * in the axis number, 0 for horizontal and 1 for vertical, and return its answer unchanged.
 */
#include "gui/widgets/layouters/CLQBuddyLayouterDefault.h"

#include "gui/widgets/layouters/SeatSpace.h"

int32_t CLQBuddyLayouterDefault::ArrangeHorz(IGPWidgetImpl*, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                             ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeSeatInGap(rect, seat, context, parent, 0);
}

int32_t CLQBuddyLayouterDefault::ArrangeVert(IGPWidgetImpl*, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                             ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeSeatInGap(rect, seat, context, parent, 1);
}
