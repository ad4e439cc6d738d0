#pragma once

#include "QUI/IQuiFlash.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/decorations/CLQFlash.h"

// The "flash" control over a flash widget (mode 3, endless, 300 ms).
class CQuiFlash final : public CQuiControlY
{
public:
    // The creator "CreateFlash"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing flash widget (borrowed), which then owns the
    // control. Makes nothing else.
    explicit CQuiFlash(CLQFlash* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiFlash>
    {
    public:
        explicit Impl(CQuiFlash* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        uint8_t GetMode() override;
        void SetMode(uint8_t mode) override;
        uint8_t GetCount() override;
        bool SetCount(uint8_t count) override;
        uint8_t GetInterval() override;
        void SetInterval(uint8_t interval) override;
        bool GetWidgetFlag(IQuiControl* control) override;
        void SetWidgetFlag(IQuiControl* control, bool flag) override;

    private:
        CQuiFlash* m_owner;
    };

    ~CQuiFlash() override = default;

    CLQFlash* Flash() { return dynamic_cast<CLQFlash*>(GetWidget()); }

    Impl m_inner{this};
};
