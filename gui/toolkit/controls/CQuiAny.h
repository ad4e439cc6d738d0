#pragma once

#include "gui/toolkit/controls/CQuiControlInner.h"

// The public face made on demand for a widget without a control of its own. It is not
// attached: the widget does not know it, and whoever asked for it frees it with Destroy,
// which leaves the widget untouched.
class CQuiAny final : public CQuiControl
{
public:
    explicit CQuiAny(IGPWidgetImpl* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class CQuiAnyImpl final : public CQuiControlInner<IQuiControl>
    {
    public:
        using CQuiControlInner::CQuiControlInner;
    };

    ~CQuiAny() override = default;

    CQuiAnyImpl m_inner{this};
};
