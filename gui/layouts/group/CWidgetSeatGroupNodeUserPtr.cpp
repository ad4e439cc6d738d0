/*
 * Clones a group seat for the given owner; null if allocation fails.
 */
#include "gui/layouts/group/CWidgetSeatGroupNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatGroupNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatGroupNodeUserPtr(*this, owner);
}
