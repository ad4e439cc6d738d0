/*
 * Builds text seats, either fresh or from a source seat for ring clones.
 */
#include "gui/widgets/external/CWidgetSeatTextNode.h"

CWidgetSeatTextNode::CWidgetSeatTextNode(IGPWidget2* owner, bool flow) : IGPWidgetSeatImpl(owner, 1)
{
    SetFlagBit(kTextNodeFlow, flow);
}

// Leaves the flow bit to the base constructor.
CWidgetSeatTextNode::CWidgetSeatTextNode(CWidgetSeatTextNode& source, IGPWidget2* owner)
    : IGPWidgetSeatImpl(source, owner)
{
}
