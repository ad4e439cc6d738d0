#pragma once

#include <cstdint>

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiRadio.h"
#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiActionButtonBinding.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLKLayoutBox;
class CLQRadio;

// The "radio" control over a radio widget (see IQuiRadio). The radio's flip is bound to the
// radio's action, so the chooser's values (1 chosen, 0 let go) and the radio's own click
// without a group turn its page. The control holds its chooser (one reference), whose
// widget-level group the radio borrows.
class CQuiRadio final : public CQuiControlX, public CQuiActionButtonBinding
{
public:
    // The creator "CreateRadio"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the radio (borrowed), which then owns the control.
    explicit CQuiRadio(CLQRadio* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    // The kind's table ("checked"), then the shared control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

protected:
    IGPWidget* GetActionButtonWidget() override { return GetWidget(); }
    // The radio forgets the group before the chooser can go.
    void OnDestroyNow() override;

private:
    class Impl final : public CQuiControlXInner<IQuiRadio>
    {
    public:
        explicit Impl(CQuiRadio* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        CQuiRadioChooser* GetRadioChooser() override { return m_owner->m_chooser.Get(); }
        void SetRadioChooser(CQuiRadioChooser* chooser) override;
        IQuiControl* GetCheckedControl() override { return m_owner->PageControl(1); }
        void SetCheckedControl(IQuiControl* control) override { m_owner->SetPageControl(1, control); }
        IQuiControl* GetUncheckedControl() override { return m_owner->PageControl(0); }
        void SetUncheckedControl(IQuiControl* control) override { m_owner->SetPageControl(0, control); }
        IQuiControl* GetFirstControl() override;
        void SetFirstControl(IQuiControl* control) override;
        IQuiControl* GetLastControl() override;
        void SetLastControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetDirection(uint8_t direction) override;
        int16_t GetInterval() override;
        void SetInterval(int16_t interval) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsChecked() override;
        void SetChecked(bool checked) override;
        uint32_t GetWidgetFlags() override;
        void SetWidgetFlags(uint8_t flags) override;
        IQuiActionButtonBinding* GetBinding() override { return m_owner; }

        // The widget's properties, then "checked" while checked.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiRadio* m_owner;
    };

    ~CQuiRadio() override = default;

    CLQRadio* Radio();
    CLKLayoutBox* Box();
    IQuiControl* PageControl(int32_t page);
    void SetPageControl(int32_t page, IQuiControl* control);

    RefPtr<CQuiRadioChooser> m_chooser;
    Impl m_inner{this};
};
