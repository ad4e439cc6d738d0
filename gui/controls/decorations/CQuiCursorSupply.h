#pragma once

#include "QUI/IQuiCursorSupply.h"
#include "gui/layouts/supplies/CLQCursorSupply.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "cursor_supply" control over a cursor-supply widget, made without a cursor: the
// held cursor reaches the widget as a supplier that answers it for every key.
class CQuiCursorSupply final : public CQuiControlY
{
public:
    // The creator "CreateCursorSupply"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing cursor-supply widget (borrowed), which then owns it.
    explicit CQuiCursorSupply(CLQCursorSupply* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiCursorSupply>
    {
    public:
        explicit Impl(CQuiCursorSupply* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        const CGPCursor* GetCursor() override;
        void SetCursor(const CGPCursor* cursor) override;
        void SetCursorSupplier(IGPCursorSupplier* supplier) override;
        IGPCursorSupplier* GetCursorSupplier() override;

    private:
        CQuiCursorSupply* m_owner;
    };

    ~CQuiCursorSupply() override = default;

    CLQCursorSupply* Supply() { return dynamic_cast<CLQCursorSupply*>(GetWidget()); }

    Impl m_inner{this};
};
