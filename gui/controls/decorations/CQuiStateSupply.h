#pragma once

#include "QUI/IQuiStateSupply.h"
#include "gui/layouts/supplies/CLQStateSupply.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "state_supply" control over a state-supply widget: no supplier, polling on.
class CQuiStateSupply final : public CQuiControlY
{
public:
    // The creator "CreateStateSupply"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing state-supply widget (borrowed), which then owns it.
    explicit CQuiStateSupply(CLQStateSupply* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiStateSupply>
    {
    public:
        explicit Impl(CQuiStateSupply* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPStateSupplier* GetStateSupplier() override;
        void SetStateSupplier(IGPStateSupplier* supplier) override;
        uint32_t GetSupplierValue() override;
        void SetSupplierValue(uint32_t value) override;
        uint16_t GetFirstDelay() override;
        void SetFirstDelay(int32_t delay) override;
        void ResetFirstTimeout() override;
        uint16_t GetSecondDelay() override;
        void SetSecondDelay(int32_t delay) override;
        void ResetSecondTimeout() override;
        bool GetPolling() override;
        void SetPolling(bool polling) override;

    private:
        CQuiStateSupply* m_owner;
    };

    ~CQuiStateSupply() override = default;

    CLQStateSupply* Supply() { return dynamic_cast<CLQStateSupply*>(GetWidget()); }

    Impl m_inner{this};
};
