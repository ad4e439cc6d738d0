#pragma once

#include "QUI/IQuiDemander.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "demander" control over a demander widget: a placeholder whose real control a
// supplier above it supplies.
class CQuiDemander final : public CQuiControl
{
public:
    // The creator "CreateDemander"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiDemander(CLODemander* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlInner<IQuiDemander>
    {
    public:
        explicit Impl(CQuiDemander* outer) : CQuiControlInner(outer), m_owner(outer) {}

        uint8_t GetKind() override;
        void SetKind(uint8_t kind) override;
        void Refresh() override;

    private:
        CQuiDemander* m_owner;
    };

    ~CQuiDemander() override = default;

    CLODemander* Demander() { return dynamic_cast<CLODemander*>(GetWidget()); }

    Impl m_inner{this};
};
