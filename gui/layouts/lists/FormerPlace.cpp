/*
 * Takes a widget out of its present seat through the layout that owns the seat.
 */
#include "gui/layouts/lists/FormerPlace.h"

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

bool LeaveFormerPlace(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return false;
    IGPWidgetSeatImpl* seat = widget->GetSeat(false);
    if (IGPWidget2* layout = seat != nullptr ? seat->GetOwner() : nullptr)
        layout->RemoveChild(widget);
    // Without a seat, or with an ownerless one, nothing was removed and this test alone decides.
    return widget->GetOwner() == nullptr;
}
