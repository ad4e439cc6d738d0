/*
 * Makes a hyperlink control that can be driven through its interface or by property name. A named
 * property goes through the kind's table to the same Impl setters that direct callers use, and
 * saving writes the same two names, so saved values can be set again. Without a hyperlink widget,
 * setters do nothing and getters give neutral answers.
 */
#include "gui/controls/decorations/CQuiHyperLink.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/toolkit/controls/KindTables.h"

namespace {

// The text is set apart from the kind, which a link text would otherwise choose: so the
// two may be read back in either order.
void RegisterHyperLinkProperties(IQuiConfiger* table)
{
    table->AddProperty("link", SetterProperty<&IQuiHyperLink::SetLinkText>);
    table->AddProperty("link_kind", SetterProperty<&IQuiHyperLink::SetLinkKind>);
}

} // namespace

IQuiControl* CQuiHyperLink::Create(IBDValueList*)
{
    return AttachNewControl<CQuiHyperLink>(new (std::nothrow) CLWHyperLink(1));
}

CQuiHyperLink::CQuiHyperLink(CLWHyperLink* widget)
{
    AttachWidget(widget);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiHyperLink::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // The temporary holder lives until the full expression ends, which keeps the table held during
    // the call.
    const int status = SetKindProperty(HoldKindTable("hyper_link").Get(), RegisterHyperLinkProperties, name,
                                       GetInner(), value, extra);
    // Only kCallNoProperty passes the name on to the base. Any other status, a failure included,
    // is final, so a name known here hides the same name in the base.
    return status != kCallNoProperty ? status : CQuiControlY::SetPropertyByName(name, value, extra);
}

void CQuiHyperLink::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlYInner::SaveProperties(properties);
    SaveTextUnlessEmpty(properties, "link", GetLink());
    // The last argument is the kind of a new link; it has to match what a fresh widget reports, or
    // a changed kind could be lost on saving.
    SaveIntUnlessFresh(properties, "link_kind", GetLinkKind(), kLinkDocument);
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
    // An empty string rather than null, so SaveProperties can pass the result on unchecked.
    return link != nullptr ? link->GetText() : "";
}

void CQuiHyperLink::Impl::SetLinkText(const char* text)
{
    if (CLWHyperLink* link = m_owner->Link())
        link->SetText(text);
}

void CQuiHyperLink::Impl::SetLink(const char* text)
{
    // Unlike SetLinkText, this lets the text choose the kind too, so a kind that must hold has to
    // be set afterwards.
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
