/*
 * Clones a column together with its user word; null when allocation fails.
 */
#include "gui/layouts/table/CTableColumnUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CTableColumnUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableColumnUserPtr(*this, owner);
}
