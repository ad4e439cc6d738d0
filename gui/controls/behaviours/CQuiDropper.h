/*
 * Ties a control to a drop-target widget and gives callers an inner object whose calls go back
 * through the control to that widget.
 */
#pragma once

#include "QUI/IQuiDropper.h"
#include "gui/layouts/dropper/CLQDropper.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "dropper" control over a drop-target widget (drop effect 1).
class CQuiDropper final : public CQuiControlY
{
public:
    // The creator "CreateDropper"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    // Borrows the widget and makes nothing else; the widget owns the control from then on.
    explicit CQuiDropper(CLQDropper* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiDropper>
    {
    public:
        explicit Impl(CQuiDropper* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPPainterManager* GetPainterManager() override;
        uint16_t GetDropEffect() override;
        void SetDropEffect(uint16_t effect) override;

    private:
        CQuiDropper* m_owner;
    };

    ~CQuiDropper() override = default;

    // Null when no widget is attached or it is of another class, so callers test it.
    CLQDropper* Dropper() { return dynamic_cast<CLQDropper*>(GetWidget()); }

    Impl m_inner{this};
};
