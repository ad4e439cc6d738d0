/*
 * Clones the list seat together with its user word; null when allocation fails.
 */
#include "gui/layouts/lists/CWidgetSeatListNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatListNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatListNodeUserPtr(*this, owner);
}
