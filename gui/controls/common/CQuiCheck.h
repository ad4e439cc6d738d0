#pragma once

#include <cstdint>

#include "GP/IGPWidgetEventer.h"
#include "QUI/IQuiCheck.h"
#include "common/object/RefPtr.h"
#include "gui/controls/behaviours/CQuiActionButtonBinding.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQActionButton;
class CLQCheckBox;
class CLKLayoutFlip;

// The "check" control: see IQuiCheck. Made of an action button that steps the state part
// it is bound to, the state part (a flip of two pages, or a layer) and a row (CLQCheckBox)
// with a label seat on each side. With "button outside" the button is the control's widget
// and holds the row; otherwise the row is the widget and holds the button between the
// labels. The control hears the button's clicks (priority 2) to keep the following label
// seats in step, without consuming them.
class CQuiCheck final : public CQuiControlX, public CQuiActionButtonBinding, public IGPWidgetEventer
{
public:
    // The creator "CreateCheck": (layered, button outside), both false when missing.
    static IQuiControl* Create(IBDValueList* arguments);

    IQuiControl* GetInner() override { return &m_inner; }

    // The value: with alignment 0 (2) and a first (last) control while checked, that
    // control's value; otherwise the checked state as a bool.
    void GetWidgetValue(IBDValue* value) override;
    // With alignment 0 (2), a first (last) control and a true value, the control takes the
    // value and the check is checked; otherwise the value read as a bool checks or unchecks.
    void SetWidgetValue(IBDValue* value) override;
    // Applied to the row.
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override;
    // The kind's table ("checked"), then the shared control table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

    // IGPWidgetEventer
    uint64_t GetId() override { return reinterpret_cast<uintptr_t>(this); }
    bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) override;

protected:
    IGPWidget* GetActionButtonWidget() override;
    // The control leaves the button's eventers before it goes.
    void OnDestroyNow() override;

private:
    class Impl final : public CQuiControlXInner<IQuiCheck>
    {
    public:
        explicit Impl(CQuiCheck* outer) : CQuiControlXInner(outer), m_owner(outer) {}

        IGPWidgetSeat* AddState(IQuiControl* state) override;
        IGPWidgetSeat* GetFirstSeat() override;
        IQuiControl* GetFirstControl() override;
        void SetFirstControl(IQuiControl* control) override;
        bool GetFirstFollows() override;
        void SetFirstFollows(bool follows) override;
        IGPWidgetSeat* GetLastSeat() override;
        IQuiControl* GetLastControl() override;
        void SetLastControl(IQuiControl* control) override;
        bool GetLastFollows() override;
        void SetLastFollows(bool follows) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        int16_t GetSpacing() override;
        void SetSpacing(int16_t spacing) override;
        CSeatsArrangeSetting* GetArrangeSetting() override;
        bool IsChecked() override { return m_owner->IsChecked(); }
        void SetChecked(bool checked) override { m_owner->SetChecked(checked); }
        uint8_t GetAlignment() override;
        void SetAlignment(uint8_t alignment) override;
        IQuiActionButtonBinding* GetActionBinding() override { return m_owner; }

        // The widget's properties, then "checked" while checked.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiCheck* m_owner;
    };

    // widget: the row or the button (borrowed), which then owns the control. heldButton:
    // the button when the row is the widget; the control keeps it to leave its eventers.
    CQuiCheck(IGPWidgetImpl* widget, CLQActionButton* heldButton);
    ~CQuiCheck() override;

    CLQActionButton* Button();
    CLQCheckBox* Box();
    IGPWidgetImpl* StatePart();
    IGPWidgetSeatImpl* SideSeat(bool first);
    IQuiControl* SideControl(bool first);
    bool IsChecked();
    void SetChecked(bool checked);
    // Whether the flip holds both looks.
    static bool CanShowChecked(CLKLayoutFlip* flip);
    // The side seats whose option is on show the checked state.
    void FollowCheckedState(bool checked);
    void SetFollows(bool first, bool follows);

    RefPtr<CLQActionButton> m_heldButton;
    // The state SetChecked last gave; answered while a flip state part cannot show it.
    bool m_checked = false;
    Impl m_inner{this};
};
