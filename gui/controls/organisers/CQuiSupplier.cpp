/*
 * Connects a supplier widget to the application's supplier through m_part. The constructor
 * installs the part, GetWidget answers a demander from its held control or a newly created one,
 * and OnDestroyNow removes the part.
 */
#include "gui/controls/organisers/CQuiSupplier.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiSupplier::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSupplier>(new (std::nothrow) CLOSupplier(nullptr));
}

CQuiSupplier::CQuiSupplier(CLOSupplier* widget)
{
    AttachWidget(widget);
    m_part.SetOwner(widget);
    widget->SetOwnSupplier(&m_part);
}

void CQuiSupplier::OnDestroyNow()
{
    // The part is a member of this control, so the widget must not keep its pointer afterwards.
    if (auto* widget = dynamic_cast<CLOSupplier*>(GetWidget()))
        widget->SetOwnSupplier(nullptr);
}

void CQuiSupplier::Impl::Refresh()
{
    if (IGPWidgetImpl* widget = m_owner->GetWidget())
        widget->RequestArrange();
}

IGPWidgetImpl* CQuiSupplier::Part::GetWidget(IGPWidgetImpl* demander)
{
    CLODemander* asking = AskingDemander(demander);
    if (asking == nullptr)
        return nullptr;
    if (IQXVObject* held = asking->GetHeldControl(); held != nullptr && !asking->IsHeldControlStale())
        return WidgetFromControl(dynamic_cast<IQuiControl*>(held));
    // Application code runs in CreateControl and may release any of these; the references last
    // until the return.
    RefPtr<IGPWidgetImpl> protector(m_owner);
    RefPtr<IGPWidgetImpl> heldDemander(asking);
    RefPtr<IQuiControlSupplier> supplier = m_supplier;
    auto control = RefPtr<IQuiControl>::Adopt(supplier->CreateControl(ControlFromWidget(asking, false)));
    if (!control)
        return nullptr;
    // The demander keeps the control's one reference: one control per live demander.
    asking->SetHeldControl(control.Get());
    return WidgetFromControl(control.Get());
}
