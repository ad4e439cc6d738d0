/*
 * Sizes a group seat in two passes: the list seat's own measure first, then, on each axis whose
 * follow bit is set, the measure of the tied seat or widget.
 */
#include "gui/layouts/group/CWidgetSeatGroupNode.h"

#include <new>

#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

IGPWidgetSeatImpl* CWidgetSeatGroupNode::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CWidgetSeatGroupNode(*this, owner);
}

void CWidgetSeatGroupNode::PutGroupBit(uint16_t bit, bool on)
{
    // Other node bits survive: clearing 0x0400 from 0x0C00 leaves 0x0800.
    SetNodeBits(static_cast<uint16_t>(on ? (GetNodeBits() | bit) : (GetNodeBits() & ~bit)));
}

void CWidgetSeatGroupNode::SetTie(IQXVObject* object)
{
    m_tie = RefPtr<IQXVObject>::Adopt(object);
}

void CWidgetSeatGroupNode::SetFollowTie(bool horizontal, bool on)
{
    PutGroupBit(horizontal ? kGroupSeatFollowWidth : kGroupSeatFollowHeight, on);
}

void CWidgetSeatGroupNode::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // Locals take both measures because the caller may pass null for either result.
    int32_t size[2] = {0, 0};
    CWidgetSeatListNode::MeasureSeat(context, &size[0], &size[1]);
    if (m_tie && (FollowsTie(true) || FollowsTie(false))) {
        int32_t tied[2] = {0, 0};
        // A tied object that is neither seat nor widget leaves zeros, so a followed axis becomes
        // 0.
        if (auto* seat = dynamic_cast<IGPWidgetSeatBase*>(m_tie.Get()))
            seat->MeasureSeat(context, &tied[0], &tied[1]);
        else if (auto* widget = dynamic_cast<IGPWidgetImpl*>(m_tie.Get()))
            widget->MeasureSize(context, &tied[0], &tied[1]);
        // Own 80x20, tied 120x30, width bit alone: 120x20.
        if (FollowsTie(true))
            size[0] = tied[0];
        if (FollowsTie(false))
            size[1] = tied[1];
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
}
