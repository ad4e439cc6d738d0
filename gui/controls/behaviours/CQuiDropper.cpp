/*
 * Creates a drop-target widget with its control and forwards the painter manager and drop effect
 * calls to that widget, looked up anew on each call.
 */
#include "gui/controls/behaviours/CQuiDropper.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiDropper::Create(IBDValueList*)
{
    return AttachNewControl<CQuiDropper>(new (std::nothrow) CLQDropper(nullptr, 1));
}

CQuiDropper::CQuiDropper(CLQDropper* widget)
{
    AttachWidget(widget);
}

IGPPainterManager* CQuiDropper::Impl::GetPainterManager()
{
    CLQDropper* dropper = m_owner->Dropper();
    return dropper != nullptr ? dropper->GetPainterManager() : nullptr;
}

uint16_t CQuiDropper::Impl::GetDropEffect()
{
    CLQDropper* dropper = m_owner->Dropper();
    // Without a drop widget the answer is 0, and SetDropEffect stores nothing.
    return dropper != nullptr ? dropper->GetDropEffect() : 0;
}

void CQuiDropper::Impl::SetDropEffect(uint16_t effect)
{
    if (CLQDropper* dropper = m_owner->Dropper())
        dropper->SetDropEffect(effect);
}
