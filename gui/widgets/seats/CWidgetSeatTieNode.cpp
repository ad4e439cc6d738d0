/*
 * Forgets the tied seat first, then clears the seat's child.
 */
#include "gui/widgets/seats/CWidgetSeatTieNode.h"

void CWidgetSeatTieNode::Untie()
{
    m_tied = nullptr;
    ClearChild();
}
