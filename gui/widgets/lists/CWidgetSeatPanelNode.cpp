#include "gui/widgets/lists/CWidgetSeatPanelNode.h"

#include <new>

#include "common/graphics/GPCoord.h"

IGPWidgetSeatImpl* CWidgetSeatPanelNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatPanelNode(*this, owner);
}

void CWidgetSeatPanelNode::GetPanelRect(CGPRect* out, ArrangeContext* context)
{
    if (out == nullptr)
        return;
    if (context != nullptr && (GetNodeBits() & kPanelRectSet) == 0) {
        int32_t width = 0;
        int32_t height = 0;
        MeasureSeat(context, &width, &height);
        m_panelRect.right = AddCoord(m_panelRect.left, width);
        m_panelRect.bottom = AddCoord(m_panelRect.top, height);
    }
    *out = m_panelRect;
}

void CWidgetSeatPanelNode::SetPanelRect(const CGPRect& rect)
{
    m_panelRect = rect;
    PutNodeBit(kPanelRectSet, true);
}
