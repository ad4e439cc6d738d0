/*
 * Keeps a layer node's mode in its node bits and lets that mode decide which rectangle a visible
 * node adds to a drawing area.
 */
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

#include <new>

#include "common/graphics/CGPRectList.h"

IGPWidgetSeatImpl* CWidgetSeatLayerNode::CloneFor(IGPWidget2* owner)
{
    // Null when memory runs out.
    return new (std::nothrow) CWidgetSeatLayerNode(*this, owner);
}

bool CWidgetSeatLayerNode::HasNextInLayer()
{
    return !Next()->IsSentinel();
}

void CWidgetSeatLayerNode::SetLayerMode(uint8_t mode)
{
    // Only the mode's low two bits are stored, in bits 4 and 5: 2 becomes 0x20, 5 is stored as 1.
    SetNodeBits(static_cast<uint16_t>((GetNodeBits() & ~kLayerNodeMode) | ((mode & 3u) << 4)));
}

void CWidgetSeatLayerNode::DrawLayerArea(CGPRectList* area, const CGPRect& given)
{
    IGPWidgetImpl* widget = GetWidget();
    if (area == nullptr || widget == nullptr || IsHidden(true) || IsHidden(false) ||
        GetDisplay() == kDisplayHidden)
        return;
    switch (GetLayerMode()) {
    case 1:
        area->AddRect(given);
        break;
    case 0:
        if (widget->IsOpaque()) {
            CGPRect own;
            GetOwnRect(&own);
            area->AddRect(own);
        }
        break;
    default:
        break;
    }
}
