/*
 * Puts the wordbox control over a widget chosen at creation, plain or with its own font, and uses
 * it afterwards through their common type. A text set by name goes from the kind's table to the
 * handler here, then through the control's interface to the widget; names not found in the table
 * go to the control base. Without a widget, reading gives an empty text or a null font, and
 * setting does nothing.
 */
#include "gui/controls/text/CQuiWordbox.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/toolkit/controls/KindTables.h"

namespace {

// Both variants come back as CLQWordbox, so code after this call need not know which was made.
CLQWordbox* MakeWordboxWidget(bool withFont)
{
    if (withFont)
        return new (std::nothrow) CLQWordboxWithFont(1);
    return new (std::nothrow) CLQWordbox(1);
}

// Also a flagged value of any kind, as forms read back give them.
int WordboxTextProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (value == nullptr || (value->GetType() != kValueString && !value->GetFlag()))
        return kCallBadArgumentKind;
    if (auto* wordbox = dynamic_cast<IQuiWordbox*>(control))
        wordbox->SetText(value->GetString());
    return kCallDone;
}

void RegisterWordboxProperties(IQuiConfiger* table)
{
    table->AddProperty("text", WordboxTextProperty);
}

} // namespace

IQuiControl* CQuiWordbox::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiWordbox>(MakeWordboxWidget(CreatorBoolArgument(arguments, 0)));
}

CQuiWordbox::CQuiWordbox(CLQWordbox* widget) : m_kindTable(HoldKindTable("wordbox"))
{
    AttachWidget(widget);
}

int CQuiWordbox::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status =
        SetKindProperty(m_kindTable.Get(), RegisterWordboxProperties, name, GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

void CQuiWordbox::CQuiWordboxImpl::SaveProperties(IBDPropBag* properties)
{
    // The base's entries come first; the text is then written even when it is empty.
    CQuiControlXInner::SaveProperties(properties);
    if (properties != nullptr)
        properties->SetString("text", GetText(), BDSetMode::Replace);
}

const char* CQuiWordbox::CQuiWordboxImpl::GetText()
{
    CLQWordbox* wordbox = m_owner->Wordbox();
    // A missing widget and a null text both end as "", so SaveProperties can pass the result on
    // without a test.
    const char* text = wordbox != nullptr ? wordbox->GetText() : nullptr;
    return text != nullptr ? text : "";
}

void CQuiWordbox::CQuiWordboxImpl::SetText(const char* text)
{
    if (CLQWordbox* wordbox = m_owner->Wordbox())
        wordbox->SetText(text);
}

CGPFont* CQuiWordbox::CQuiWordboxImpl::GetFont()
{
    CLQWordbox* wordbox = m_owner->Wordbox();
    return wordbox != nullptr ? wordbox->GetFont() : nullptr;
}
