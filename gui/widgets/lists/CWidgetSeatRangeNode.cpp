/*
 * Clones a range seat, whose copy starts without a style sheet, and makes each node's sheet on
 * first request.
 */
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

#include <new>

IGPWidgetSeatImpl* CWidgetSeatRangeNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatRangeNode(*this, owner);
}

CGPStyleSheet* CWidgetSeatRangeNode::GetStyleSheet()
{
    if (!m_styleSheet)
        m_styleSheet.reset(new (std::nothrow) CGPStyleSheet());
    return m_styleSheet.get();
}
