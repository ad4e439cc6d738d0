/*
 * Creates a flash widget with its control and forwards mode, count and interval to it, with 0 as
 * the answer when there is no widget. The widget flag calls take another path: they act on the
 * control given as argument.
 */
#include "gui/controls/behaviours/CQuiFlash.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiFlash::Create(IBDValueList*)
{
    return AttachNewControl<CQuiFlash>(new (std::nothrow) CLQFlash(nullptr, 1));
}

CQuiFlash::CQuiFlash(CLQFlash* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiFlash::Impl::GetMode()
{
    CLQFlash* flash = m_owner->Flash();
    return flash != nullptr ? flash->GetOffMode() : 0;
}

void CQuiFlash::Impl::SetMode(uint8_t mode)
{
    if (CLQFlash* flash = m_owner->Flash())
        flash->SetOffMode(mode);
}

uint8_t CQuiFlash::Impl::GetCount()
{
    CLQFlash* flash = m_owner->Flash();
    return flash != nullptr ? flash->GetCount() : 0;
}

bool CQuiFlash::Impl::SetCount(uint8_t count)
{
    CLQFlash* flash = m_owner->Flash();
    // False either because there is no flash widget or because the widget itself answered false.
    return flash != nullptr && flash->SetCount(count);
}

uint8_t CQuiFlash::Impl::GetInterval()
{
    CLQFlash* flash = m_owner->Flash();
    return flash != nullptr ? flash->GetInterval() : 0;
}

void CQuiFlash::Impl::SetInterval(uint8_t interval)
{
    if (CLQFlash* flash = m_owner->Flash())
        flash->SetInterval(interval);
}

bool CQuiFlash::Impl::GetWidgetFlag(IQuiControl* control)
{
    // The flag belongs to the argument's widget, so this works even when the flash has no widget;
    // a control without one reads as false.
    IGPWidgetImpl* widget = WidgetFromControl(control);
    return widget != nullptr && widget->GetOption2();
}

void CQuiFlash::Impl::SetWidgetFlag(IQuiControl* control, bool flag)
{
    if (IGPWidgetImpl* widget = WidgetFromControl(control))
        widget->SetOption2(flag);
}
