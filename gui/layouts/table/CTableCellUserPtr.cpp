/*
 * Clones a cell together with its user word; null when allocation fails.
 */
#include "gui/layouts/table/CTableCellUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CTableCellUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableCellUserPtr(*this, owner);
}
