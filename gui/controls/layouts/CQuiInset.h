#pragma once

#include "QUI/IQuiInset.h"
#include "gui/toolkit/bases/CQuiBuddy.h"
#include "gui/widgets/buddy/CLQWidgetBuddy.h"

// The "inset" control over a plain buddy widget: the wrapped control placed by the buddy's
// layouter, the option bytes as insets.
class CQuiInset final : public CQuiBuddy
{
public:
    // The creator "CreateInset"; arguments unread.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing buddy widget (borrowed), which then owns it.
    explicit CQuiInset(CLQWidgetBuddy* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiBuddyInner<IQuiInset>
    {
    public:
        using CQuiBuddyInner::CQuiBuddyInner;
    };

    ~CQuiInset() override = default;

    Impl m_inner{this};
};
