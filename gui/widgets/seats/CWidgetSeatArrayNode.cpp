#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatArrayNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatArrayNode(*this, owner);
}
