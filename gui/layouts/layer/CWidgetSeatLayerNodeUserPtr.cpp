/*
 * Copies a layer seat for the given owner; null when memory runs out.
 */
#include "gui/layouts/layer/CWidgetSeatLayerNodeUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatLayerNodeUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatLayerNodeUserPtr(*this, owner);
}
