/*
 * Clones the seat for a given owner, user word included; null when memory runs out.
 */
#include "gui/layouts/text/rich/CWidgetSeatTextNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatTextNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatTextNodeUserPtr(*this, owner);
}
