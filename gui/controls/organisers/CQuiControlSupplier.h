#pragma once

#include <cstdint>

#include "GP/IGPWidgetSupplier.h"
#include "QUI/IQuiControlSupplier.h"
#include "common/object/RefPtr.h"

class CLODemander;
class IGPWidgetImpl;

// What the "supplier" and "supply_room" widgets ask for their demanders' widgets: the
// application's supplier, held with one reference. The kinds differ in GetWidget.
class CQuiControlSupplier : public IGPWidgetSupplier
{
public:
    // owner: the widget that holds this part; held during calls out, since the application
    // may release the control that owns the part while it is asked.
    explicit CQuiControlSupplier(IGPWidgetImpl* owner = nullptr) : m_owner(owner) {}
    void SetOwner(IGPWidgetImpl* owner) { m_owner = owner; }

    IQuiControlSupplier* Get() const { return m_supplier.Get(); }
    // Takes a reference on the new supplier and releases the old one.
    void Set(IQuiControlSupplier* supplier) { m_supplier = RefPtr<IQuiControlSupplier>(supplier); }

    // IGPWidgetSupplier
    bool IsSet() override { return m_supplier.Get() != nullptr; }
    // The application's MeasureItem with the demander's control; false without supplier.
    bool Measure(IGPWidgetImpl* demander, int32_t* width, int32_t* height) override;

protected:
    // The demander widget asking, when it is one; null without application supplier.
    CLODemander* AskingDemander(IGPWidgetImpl* demander) const;

    IGPWidgetImpl* m_owner; // not counted: it owns this part
    RefPtr<IQuiControlSupplier> m_supplier;
};
