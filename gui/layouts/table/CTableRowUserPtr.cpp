#include "gui/layouts/table/CTableRowUserPtr.h"

#include <new>

IGPWidgetSeatImpl* CTableRowUserPtr::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableRowUserPtr(*this, owner);
}
