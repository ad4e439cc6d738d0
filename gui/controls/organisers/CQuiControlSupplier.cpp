/*
 * Passes a measure request to the application's supplier and identifies the demander that asks.
 */
#include "gui/controls/organisers/CQuiControlSupplier.h"

#include "QUI/IQuiControl.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/toolkit/controls/ControlLinks.h"

bool CQuiControlSupplier::Measure(IGPWidgetImpl* demander, int32_t* width, int32_t* height)
{
    if (!m_supplier || demander == nullptr)
        return false;
    // The call may release the owner's control or replace m_supplier; these references keep both
    // objects alive until it returns.
    RefPtr<IGPWidgetImpl> protector(m_owner);
    RefPtr<IQuiControlSupplier> supplier = m_supplier;
    return supplier->MeasureItem(ControlFromWidget(demander, false), width, height);
}

CLODemander* CQuiControlSupplier::AskingDemander(IGPWidgetImpl* demander) const
{
    return m_supplier ? dynamic_cast<CLODemander*>(demander) : nullptr;
}
