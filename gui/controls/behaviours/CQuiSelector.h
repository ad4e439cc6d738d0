#pragma once

#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiSelector.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "selector" control over a selector widget; it holds its current chooser, whose
// widget chooser the widget uses (the widget does not count it).
class CQuiSelector final : public CQuiControlY
{
public:
    // The creator "CreateSelector": two bools from the arguments (false when absent): the
    // first makes the mouse-handling selector, the second the chooser's multiple mode.
    static IQuiControl* Create(IBDValueList* arguments);

    CQuiSelector(IGPWidgetImpl* widget, CQuiSelectionChooser* chooser);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiSelector>
    {
    public:
        explicit Impl(CQuiSelector* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        CQuiSelectionChooser* GetChooser() override;
        void SetChooser(CQuiSelectionChooser* chooser) override;

    private:
        CQuiSelector* m_owner;
    };

    // The widget forgets the chooser before it goes: also after DestroyNow, when the widget
    // stays.
    ~CQuiSelector() override;

    // Not counted: the widget owns the control. While the widget itself is being destroyed,
    // clearing its chooser reaches only its base, which keeps none.
    IGPWidgetImpl* m_selectorWidget;
    RefPtr<CQuiSelectionChooser> m_chooser;
    Impl m_inner{this};
};
