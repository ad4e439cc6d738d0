/*
 * Makes the namespace control and forwards its lookup mode to the widget.
 */
#include "gui/controls/organisers/CQuiNameSpace.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiNameSpace::Create(IBDValueList*)
{
    auto* widget = new (std::nothrow) CLONameSpace(1);
    // Allocation can fail, so the mode is set only on a widget that exists; null still goes to
    // AttachNewControl.
    if (widget != nullptr)
        widget->SetLookupMode(kNamesIds);
    return AttachNewControl<CQuiNameSpace>(widget);
}

CQuiNameSpace::CQuiNameSpace(CLONameSpace* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiNameSpace::Impl::GetMode()
{
    CLONameSpace* space = m_owner->NameSpace();
    return space != nullptr ? space->GetLookupMode() : 0;
}

void CQuiNameSpace::Impl::SetMode(uint8_t mode)
{
    if (CLONameSpace* space = m_owner->NameSpace())
        space->SetLookupMode(mode);
}
