/*
 * Lets the fore seat with a user value clone as its own type.
 */
#include "gui/layouts/fore/CWidgetSeatForeNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatForeNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatForeNodeUserPtr(*this, owner);
}
