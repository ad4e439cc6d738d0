#pragma once

#include "QUI/IQuiSupplier.h"
#include "gui/controls/organisers/CQuiControlSupplier.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "supplier" control over a supplier widget: each demander below gets a control made
// for it alone, kept by the demander while it lives and made again after it refreshes.
class CQuiSupplier final : public CQuiControl
{
public:
    // The creator "CreateSupplier"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiSupplier(CLOSupplier* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiSupplier>
    {
    public:
        explicit Impl(CQuiSupplier* outer) : CQuiControlInner(outer), m_owner(outer) {}

        IQuiControlSupplier* GetSupplier() override { return m_owner->m_part.Get(); }
        void SetSupplier(IQuiControlSupplier* supplier) override { m_owner->m_part.Set(supplier); }
        void Refresh() override;

    private:
        CQuiSupplier* m_owner;
    };

    class Part final : public CQuiControlSupplier
    {
    public:
        IGPWidgetImpl* GetWidget(IGPWidgetImpl* demander) override;
    };

    ~CQuiSupplier() override = default;
    void OnDestroyNow() override;

    Part m_part;
    Impl m_inner{this};
};
