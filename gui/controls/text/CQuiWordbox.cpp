#include "gui/controls/text/CQuiWordbox.h"

#include <new>

#include "gui/controls/ControlCreation.h"

namespace {

CLQWordbox* MakeWordboxWidget(bool withFont)
{
    if (withFont)
        return new (std::nothrow) CLQWordboxWithFont(1);
    return new (std::nothrow) CLQWordbox(1);
}

} // namespace

IQuiControl* CQuiWordbox::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiWordbox>(MakeWordboxWidget(CreatorBoolArgument(arguments, 0)));
}

CQuiWordbox::CQuiWordbox(CLQWordbox* widget)
{
    AttachWidget(widget);
}

const char* CQuiWordbox::CQuiWordboxImpl::GetText()
{
    CLQWordbox* wordbox = m_owner->Wordbox();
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
