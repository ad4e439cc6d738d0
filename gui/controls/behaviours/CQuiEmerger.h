#pragma once

#include "QUI/IQuiEmerger.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/decorations/CLQEmerger.h"

// The "emerger" control over an emerger widget: its wrapped control is drawn above the
// window beside a reference while shown.
class CQuiEmerger final : public CQuiControlY
{
public:
    // The creator "CreateEmerger": an emerger without inner widget; the arguments are
    // ignored.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing emerger widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiEmerger(CLQEmerger* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiEmerger>
    {
    public:
        explicit Impl(CQuiEmerger* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPWidgetSeat* GetEmergerSeat() override;
        int32_t GetReference(IGPWidget** widget) override;
        void SetReferenceRect(const CGPRect* rect) override;
        void SetReference(int32_t kind, IGPWidget* widget) override;
        void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
        void SetMarginsHV(int32_t horizontal, int32_t vertical) override;
        bool GetSpareFlag() override;
        void SetSpareFlag(bool on) override;
        void Show() override;
        bool IsShown() override;
        void Hide() override;

    private:
        CQuiEmerger* m_owner;
    };

    ~CQuiEmerger() override = default;

    CLQEmerger* Emerger() { return dynamic_cast<CLQEmerger*>(GetWidget()); }

    Impl m_inner{this};
};
