/*
 * Clones a flip seat for another owner; null without memory.
 */
#include "gui/widgets/seats/CWidgetSeatFlipNode.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatFlipNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatFlipNode(*this, owner);
}
