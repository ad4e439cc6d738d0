#include "gui/controls/decorations/CQuiHyperLink.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiHyperLink::Create(IBDValueList*)
{
    return AttachNewControl<CQuiHyperLink>(new (std::nothrow) CLWHyperLink(1));
}

CQuiHyperLink::CQuiHyperLink(CLWHyperLink* widget)
{
    AttachWidget(widget);
}

uint8_t CQuiHyperLink::Impl::GetLinkKind()
{
    CLWHyperLink* link = m_owner->Link();
    return link != nullptr ? link->GetKind() : 0;
}

void CQuiHyperLink::Impl::SetLinkKind(uint8_t kind)
{
    if (CLWHyperLink* link = m_owner->Link())
        link->SetKind(kind);
}

const char* CQuiHyperLink::Impl::GetLink()
{
    CLWHyperLink* link = m_owner->Link();
    return link != nullptr ? link->GetText() : "";
}

void CQuiHyperLink::Impl::SetLinkText(const char* text)
{
    if (CLWHyperLink* link = m_owner->Link())
        link->SetText(text);
}

void CQuiHyperLink::Impl::SetLink(const char* text)
{
    if (CLWHyperLink* link = m_owner->Link())
        link->SetLink(text);
}

bool CQuiHyperLink::Impl::IsVisited()
{
    CLWHyperLink* link = m_owner->Link();
    return link != nullptr && link->IsVisited();
}

void CQuiHyperLink::Impl::SetVisited(bool visited)
{
    if (CLWHyperLink* link = m_owner->Link())
        (void)link->SetVisited(visited);
}

IGPHyperLinkHandler* CQuiHyperLink::Impl::GetLinkHandler()
{
    CLWHyperLink* link = m_owner->Link();
    return link != nullptr ? link->GetHandler() : nullptr;
}

void CQuiHyperLink::Impl::SetLinkHandler(IGPHyperLinkHandler* handler)
{
    if (CLWHyperLink* link = m_owner->Link())
        link->SetHandler(handler);
}
