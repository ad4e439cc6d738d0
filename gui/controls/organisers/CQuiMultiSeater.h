#pragma once

#include "QUI/IQuiMultiSeater.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/widgets/references/CLOMultiSeater.h"

// The "multi_seater" control over a multi-seat widget: one widget shown in several places.
class CQuiMultiSeater final : public CQuiControlY
{
public:
    // The creator "CreateMultiSeater": a new multi-seat widget with no widget yet; the
    // arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Fronts an existing multi-seat widget (borrowed), which then owns the control; how
    // controls that share one widget among many rows show it.
    explicit CQuiMultiSeater(CLOMultiSeater* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiMultiSeater>
    {
    public:
        using CQuiControlYInner::CQuiControlYInner;
    };

    ~CQuiMultiSeater() override = default;

    Impl m_inner{this};
};
