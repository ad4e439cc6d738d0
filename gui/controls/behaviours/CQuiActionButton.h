#pragma once

#include "QUI/IQuiActionButton.h"
#include "gui/controls/behaviours/CQuiActionButtonBinding.h"
#include "gui/controls/behaviours/CQuiButton.h"
#include "gui/layouts/behaviours/CLQActionButton.h"

// The "action_button" control: a button widget that steps the targets bound through the
// binding mix-in.
class CQuiActionButton final : public CQuiControlY, public CQuiActionButtonBinding
{
public:
    // The creator "CreateActionButton"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing action-button widget (borrowed), which then owns
    // the control. Makes nothing else.
    explicit CQuiActionButton(CLQActionButton* widget);

    IQuiControl* GetInner() override { return &m_inner; }

protected:
    IGPWidget* GetActionButtonWidget() override;

private:
    class Impl final : public CQuiButtonInner<IQuiActionButton>
    {
    public:
        explicit Impl(CQuiActionButton* outer) : CQuiButtonInner(outer), m_owner(outer) {}

        IQuiActionButtonBinding* GetBinding() override { return m_owner; }
        bool GetFireOnDoubleClick() override
        {
            CLQButton* button = Button();
            return button != nullptr && button->GetActOnDoubleClick();
        }
        void SetFireOnDoubleClick(bool onDoubleClick) override
        {
            if (CLQButton* button = Button())
                button->SetActOnDoubleClick(onDoubleClick);
        }

    private:
        CQuiActionButton* m_owner;
    };

    ~CQuiActionButton() override = default;

    Impl m_inner{this};
};
