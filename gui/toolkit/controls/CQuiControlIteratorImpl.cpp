/*
 * Walks a widget iterator and answers the control each widget already has, without wrapping;
 * GetCurrent therefore gives null both at the end and for a widget without a control.
 */
#include "gui/toolkit/controls/CQuiControlIteratorImpl.h"

#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

void CQuiControlIteratorImpl::Begin()
{
    if (m_children)
        m_children->First(0);
}

void CQuiControlIteratorImpl::Next()
{
    if (m_children)
        m_children->Next();
}

bool CQuiControlIteratorImpl::IsAtEnd()
{
    return !m_children || m_children->IsEnd(0);
}

IQuiControl* CQuiControlIteratorImpl::GetCurrent()
{
    if (IsAtEnd())
        return nullptr;
    return ControlFromWidget(static_cast<IGPWidgetImpl*>(m_children->GetCurrent()), false);
}
