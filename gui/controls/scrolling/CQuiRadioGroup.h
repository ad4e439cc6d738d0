#pragma once

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiRadioGroup.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQRadioGroup;

// The "radio_group" control: a radio group widget around its wrapped control, reporting
// the selection of the chooser the control holds (one reference); the widget borrows the
// chooser's widget-level chooser.
class CQuiRadioGroup final : public CQuiControlY
{
public:
    // The creator "CreateRadioGroup": the widget with a new chooser; the arguments are not
    // read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the group widget (borrowed), which then owns the control.
    explicit CQuiRadioGroup(CLQRadioGroup* widget);

    IQuiControl* GetInner() override { return &m_inner; }

protected:
    // The widget forgets the chooser before the control lets it go.
    void OnDestroyNow() override;

private:
    class Impl final : public CQuiControlYInner<IQuiRadioGroup>
    {
    public:
        explicit Impl(CQuiRadioGroup* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        CQuiRadioChooser* GetChooser() override { return m_owner->m_chooser.Get(); }
        void SetChooser(CQuiRadioChooser* chooser) override;

    private:
        CQuiRadioGroup* m_owner;
    };

    ~CQuiRadioGroup() override = default;

    CLQRadioGroup* Group();

    RefPtr<CQuiRadioChooser> m_chooser;
    Impl m_inner{this};
};
