/*
 * Connects the animator control to its widget: the inner object fetches the widget through the
 * outer control for each call and passes the value on. Without a widget, getters answer null or 0
 * and setters do nothing.
 */
#include "gui/controls/behaviours/CQuiAnimator.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiAnimator::Create(IBDValueList*)
{
    return AttachNewControl<CQuiAnimator>(new (std::nothrow)
                                              CLQAnimator(static_cast<IGPWidgetImpl*>(nullptr), 1));
}

CQuiAnimator::CQuiAnimator(CLQAnimator* widget)
{
    AttachWidget(widget);
}

IGPAnimator* CQuiAnimator::Impl::GetAnimator()
{
    CLQAnimator* animator = m_owner->Animator();
    return animator != nullptr ? animator->GetAnimator() : nullptr;
}

void CQuiAnimator::Impl::SetAnimator(IGPAnimator* animator)
{
    CLQAnimator* widget = m_owner->Animator();
    // A null animator is ignored, so this call cannot clear the one already set.
    if (widget != nullptr && animator != nullptr)
        widget->SetAnimator(animator);
}

uint16_t CQuiAnimator::Impl::GetInterval()
{
    CLQAnimator* animator = m_owner->Animator();
    // An answer of 0 can mean that there is no animator widget.
    return animator != nullptr ? animator->GetInterval() : 0;
}

void CQuiAnimator::Impl::SetInterval(uint16_t interval)
{
    if (CLQAnimator* animator = m_owner->Animator())
        animator->SetInterval(interval);
}
