/*
 * Makes the demander control and forwards its kind and refresh calls to the widget.
 */
#include "gui/controls/organisers/CQuiDemander.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiDemander::Create(IBDValueList*)
{
    return AttachNewControl<CQuiDemander>(new (std::nothrow) CLODemander());
}

CQuiDemander::CQuiDemander(CLODemander* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiDemander::Impl::GetKind()
{
    CLODemander* demander = m_owner->Demander();
    return demander != nullptr ? demander->GetReuseKey() : 0;
}

void CQuiDemander::Impl::SetKind(uint8_t kind)
{
    if (CLODemander* demander = m_owner->Demander())
        demander->SetReuseKey(kind);
}

void CQuiDemander::Impl::Refresh()
{
    if (CLODemander* demander = m_owner->Demander()) {
        // Without the stale mark, CQuiSupplier's GetWidget would return the held control again
        // instead of asking the application for a new one.
        demander->MarkHeldControlStale();
        demander->RequestArrange();
    }
}
