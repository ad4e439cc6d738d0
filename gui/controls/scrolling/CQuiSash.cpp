/*
 * Wraps a focus scope widget as a control and exposes its pass-to-content switch.
 */
#include "gui/controls/scrolling/CQuiSash.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/focus/CLQSash.h"

IQuiControl* CQuiSash::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSash>(new (std::nothrow) CLQSash(nullptr, 1));
}

CQuiSash::CQuiSash(CLQSash* widget)
{
    AttachWidget(widget);
}

CLQSash* CQuiSash::Sash()
{
    return dynamic_cast<CLQSash*>(GetWidget());
}

bool CQuiSash::Impl::GetPassToContent()
{
    CLQSash* sash = m_owner->Sash();
    // The widget keeps the switch as a number: any value but 0 reads as true, while the setter
    // writes just 1 or 0.
    return sash != nullptr && sash->GetPassToContent() != 0;
}

void CQuiSash::Impl::SetPassToContent(bool pass)
{
    if (CLQSash* sash = m_owner->Sash())
        sash->SetPassToContent(pass ? 1 : 0);
}
