#include "gui/widgets/layouters/CLQBuddyLayouterDefault.h"

#include <cstdlib>

#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

int32_t ArrangeBuddySeat(const CGPRect* rect, IGPWidgetSeatImpl* seat, ArrangeContext* context,
                         ArrangeContext* parent, uint8_t direction)
{
    if (seat == nullptr || rect == nullptr || context == nullptr)
        return 0;
    CGPRect space = *rect;
    int32_t& near = direction == 0 ? space.left : space.top;
    int32_t& far = direction == 0 ? space.right : space.bottom;
    const int32_t gap = seat->GetGap(direction != 0, direction == 0 ? space.Width() : space.Height(), true);
    if (gap < 0)
        near = AddCoord(near, -static_cast<int64_t>(gap));
    else
        far = AddCoord(far, -static_cast<int64_t>(gap));
    const int32_t length = PlaceSeatAligned(seat, direction, space, context);
    if (direction == 0)
        seat->DoHorzArrange(context, parent);
    else
        seat->DoVertArrange(context, parent);
    CountSeatFloat(seat, context, true);
    const int32_t answer = ClampToCoord(static_cast<int64_t>(length) - context->passResult[direction]);
    context->passResult[direction] = answer;
    return answer;
}

} // namespace

int32_t CLQBuddyLayouterDefault::ArrangeHorz(IGPWidgetImpl*, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                             ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeBuddySeat(rect, seat, context, parent, 0);
}

int32_t CLQBuddyLayouterDefault::ArrangeVert(IGPWidgetImpl*, const CGPRect* rect, IGPWidgetSeatImpl* seat,
                                             ArrangeContext* context, ArrangeContext* parent)
{
    return ArrangeBuddySeat(rect, seat, context, parent, 1);
}
