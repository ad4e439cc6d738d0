/*
 * Copies a check's layer and shows its bottom by the value's parity: 3 shows, 4 hides, -1 shows.
 */
#include "gui/controls/common/CLQCheckLayer.h"

#include <new>

IQXVObject* CLQCheckLayer::Clone(uint32_t)
{
    return new (std::nothrow) CLQCheckLayer(*this, 1);
}

void CLQCheckLayer::SetBoundValue(IGPWidgetImpl*, uint32_t, int32_t value, bool)
{
    SetBottomShown(value % 2 != 0);
    RedrawLater();
}
