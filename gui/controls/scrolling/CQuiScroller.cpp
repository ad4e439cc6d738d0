/*
 * Exposes a CLMMoveScroller widget through the control interface, with the inner Impl doing the
 * forwarding. The widget is attached once in the constructor, but no typed pointer to it is kept:
 * the Impl calls look it up again through Scroller(). When that lookup gives null, getters answer
 * 0 or false and setters and link calls do nothing, so callers cannot tell a missing widget from a
 * real 0.
 */
#include "gui/controls/scrolling/CQuiScroller.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/scrolling/CQuiScrollBase.h"
#include "gui/controls/scrolling/ScrollCalls.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"

IQuiControl* CQuiScroller::Create(IBDValueList*)
{
    // The nothrow form turns an allocation failure into a null pointer, which is passed on to
    // AttachNewControl instead of an exception.
    return AttachNewControl<CQuiScroller>(new (std::nothrow) CLMMoveScroller(0, 1));
}

CQuiScroller::CQuiScroller(CLMMoveScroller* scroller)
{
    AttachWidget(scroller);
}

CLMMoveScroller* CQuiScroller::Scroller() const
{
    // dynamic_cast gives null both for a missing widget and for one of another type, so a single
    // null test covers both cases in the callers.
    return dynamic_cast<CLMMoveScroller*>(GetWidget());
}

uint8_t CQuiScroller::Impl::GetSmooth()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr ? scroller->GetSmooth() : 0;
}

void CQuiScroller::Impl::SetSmooth(uint8_t smooth)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetSmooth(smooth);
}

int16_t CQuiScroller::Impl::GetSmoothStep()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr ? scroller->GetSmoothStep() : 0;
}

void CQuiScroller::Impl::SetSmoothStep(int16_t step)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetSmoothStep(step);
}

int16_t CQuiScroller::Impl::GetTimerInterval()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr ? scroller->GetTimerInterval() : 0;
}

void CQuiScroller::Impl::SetTimerInterval(int16_t interval)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetTimerInterval(interval);
}

uint8_t CQuiScroller::Impl::GetWheelMode()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr ? scroller->GetWheelMode() : 0;
}

void CQuiScroller::Impl::SetWheelMode(uint8_t mode)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetWheelMode(mode);
}

bool CQuiScroller::Impl::GetSplitWheel()
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    return scroller != nullptr && scroller->GetSplitWheel();
}

void CQuiScroller::Impl::SetSplitWheel(bool split)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetSplitWheel(split);
}

void CQuiScroller::Impl::AddScroller(bool horizontal, IQuiControl* scroller)
{
    // Neither pointer is tested here, because LinkOnAxis ignores the call when either one is null.
    LinkOnAxis(m_owner->Scroller(), horizontal, CQuiScrollBase::ScrollerOfControl(scroller), true);
}

void CQuiScroller::Impl::RemoveScroller(bool horizontal, IQuiControl* scroller)
{
    LinkOnAxis(m_owner->Scroller(), horizontal, CQuiScrollBase::ScrollerOfControl(scroller), false);
}

bool CQuiScroller::Impl::IsProportional(bool horizontal)
{
    CLMMoveScroller* scroller = m_owner->Scroller();
    // The widget's answer is a number; any nonzero value counts as proportional.
    return scroller != nullptr && scroller->IsProportional(horizontal) != 0;
}

void CQuiScroller::Impl::SetProportional(bool horizontal, uint8_t proportional)
{
    if (CLMMoveScroller* scroller = m_owner->Scroller())
        scroller->SetProportional(horizontal, proportional);
}
