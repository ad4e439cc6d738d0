/*
 * Exposes a link widget's painter and its two end widgets to a control. The ends cross between
 * controls and widgets on the way: the getters use ControlFromWidget and the setters
 * WidgetFromControl. With no link the getters give null and the setters do nothing.
 */
#include "gui/controls/elements/CQuiLink.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/link/CLKLayoutLink.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiLink::Create(IBDValueList*)
{
    return AttachNewControl<CQuiLink>(new (std::nothrow) CLKLayoutLink(nullptr, nullptr));
}

CQuiLink::CQuiLink(CLKLayoutLink* link)
{
    AttachWidget(link);
}

CLKLayoutLink* CQuiLink::Link() const
{
    return dynamic_cast<CLKLayoutLink*>(GetWidget());
}

IGPPainter* CQuiLink::Impl::GetPainter()
{
    CLKLayoutLink* link = m_owner->Link();
    // The link is an argument here, not the object called on, so it is tested before the call.
    return link != nullptr ? CGPPainterManager::GetWidgetPainter(link, 0) : nullptr;
}

IGPPainterManager* CQuiLink::Impl::GetPainterManager()
{
    CLKLayoutLink* link = m_owner->Link();
    return link != nullptr ? link->GetPainterManager() : nullptr;
}

IQuiControl* CQuiLink::Impl::GetFirstControl()
{
    CLKLayoutLink* link = m_owner->Link();
    return link != nullptr ? ControlFromWidget(link->GetWidget1(), false) : nullptr;
}

IQuiControl* CQuiLink::Impl::GetSecondControl()
{
    CLKLayoutLink* link = m_owner->Link();
    return link != nullptr ? ControlFromWidget(link->GetWidget2(), false) : nullptr;
}

void CQuiLink::Impl::SetFirstControl(IQuiControl* control)
{
    // The setter returns nothing, so the link's result is dropped on purpose and the caller does
    // not learn it.
    if (CLKLayoutLink* link = m_owner->Link())
        (void)link->SetWidget1(WidgetFromControl(control));
}

void CQuiLink::Impl::SetSecondControl(IQuiControl* control)
{
    if (CLKLayoutLink* link = m_owner->Link())
        (void)link->SetWidget2(WidgetFromControl(control));
}
