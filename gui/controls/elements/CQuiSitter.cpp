/*
 * Puts a control interface over the sitter and sitter-in widgets. Each creator makes a widget and
 * has AttachNewControl put a control on it. Later calls cast the control's current widget back to
 * its own type, so they do nothing, or answer null, when it is not of that type.
 */
#include "gui/controls/elements/CQuiSitter.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/elements/CLQSitter.h"
#include "gui/layouts/elements/CLQSitterIn.h"

IQuiControl* CQuiSitter::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSitter>(new (std::nothrow) CLQSitter(nullptr, 1));
}

CQuiSitter::CQuiSitter(CLQSitter* sitter)
{
    AttachWidget(sitter);
}

CLQSitter* CQuiSitter::Sitter() const
{
    return dynamic_cast<CLQSitter*>(GetWidget());
}

// The sitter ignores null itself.
void CQuiSitter::Impl::AddSitterIn(IGPSitterIn* sitterIn)
{
    if (CLQSitter* sitter = m_owner->Sitter())
        sitter->AddSitterIn(sitterIn);
}

void CQuiSitter::Impl::RemoveSitterIn(IGPSitterIn* sitterIn)
{
    if (CLQSitter* sitter = m_owner->Sitter())
        sitter->RemoveSitterIn(sitterIn);
}

IQuiControl* CQuiSitterIn::Create(IBDValueList*)
{
    return AttachNewControl<CQuiSitterIn>(new (std::nothrow) CLQSitterIn());
}

CQuiSitterIn::CQuiSitterIn(CLQSitterIn* sitterIn)
{
    AttachWidget(sitterIn);
}

IGPSitterIn* CQuiSitterIn::Impl::GetSitterIn()
{
    auto* sitterIn = dynamic_cast<CLQSitterIn*>(m_owner->GetWidget());
    // The recorder has the type that AddSitterIn and RemoveSitterIn of a sitter control take.
    return sitterIn != nullptr ? sitterIn->GetRecorder() : nullptr;
}
