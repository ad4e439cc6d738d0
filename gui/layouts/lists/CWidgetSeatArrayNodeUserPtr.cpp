/*
 * Copies the seat, user word included, for the given owner; null when memory runs out.
 */
#include "gui/layouts/lists/CWidgetSeatArrayNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatArrayNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatArrayNodeUserPtr(*this, owner);
}
