/*
 * Builds an expand button that also carries a group's indent and widget.
 */
#include "gui/richtext/grid/groups/CExTableOpenshut.h"

CExTableOpenshut::CExTableOpenshut(IGPWidget2* owner, IQXVObject* buttonWidget, uint8_t indent)
    : CGPActionButtonExpand(owner), m_indent(indent), m_buttonWidget(buttonWidget)
{
}
