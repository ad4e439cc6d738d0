#include "gui/controls/composite/CQuiTabPages.h"

#include <new>

#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/composites/CLQNotebook.h"

IQuiControl* CQuiTabPages::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiTabPages>(new (std::nothrow)
                                              CLQNotebook(false, GetFirstArgBool(arguments), 1));
}

CQuiTabPages::CQuiTabPages(CLQNotebook* book)
{
    AttachWidget(book);
}

uint8_t CQuiTabPages::Impl::GetTabPosition()
{
    CLQNotebook* book = m_owner->Notebook();
    return book != nullptr ? book->GetTabSide() : 0;
}

// The notebook moves the strip, gives it its margins, and sets the size modes of both
// parts and the strip's direction from its box mode byte (see CLQNotebook::SetTabSide).
void CQuiTabPages::Impl::SetTabPosition(uint8_t position)
{
    if (CLQNotebook* book = m_owner->Notebook())
        book->SetTabSide(position);
}
