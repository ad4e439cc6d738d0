/*
 * Declares the animator control as an outer object that holds the widget link and an embedded
 * inner object that carries the animator operations.
 */
#pragma once

#include "QUI/IQuiAnimator.h"
#include "gui/layouts/animator/CLQAnimator.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "animator" control over an animator widget (no animator, 100 ms).
class CQuiAnimator final : public CQuiControlY
{
public:
    // The creator "CreateAnimator"; the arguments are not read.
    static IQuiControl* Create(IBDValueList* arguments);

    explicit CQuiAnimator(CLQAnimator* widget);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiControlYInner<IQuiAnimator>
    {
    public:
        explicit Impl(CQuiAnimator* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        IGPAnimator* GetAnimator() override;
        void SetAnimator(IGPAnimator* animator) override;
        uint16_t GetInterval() override;
        void SetInterval(uint16_t interval) override;

    private:
        // Not counted: the inner object is a member of the outer one, so the pointer stays valid
        // for its whole life.
        CQuiAnimator* m_owner;
    };

    ~CQuiAnimator() override = default;

    // Null when the control has no widget or its widget is of another class; callers must test it.
    CLQAnimator* Animator() { return dynamic_cast<CLQAnimator*>(GetWidget()); }

    Impl m_inner{this};
};
