#include "gui/controls/richtext/CQuiRichEdit.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"

namespace {

// The rich edit inside a new behaviour, which then holds the only reference.
CLQRichEditMouser* MakeRichEditMouser(IQXVObject* parsing)
{
    auto* edit = new (std::nothrow) CLQRichEditText(parsing);
    if (edit == nullptr)
        return nullptr;
    auto* mouser = new (std::nothrow) CLQRichEditMouser(edit, 1);
    edit->Release();
    return mouser;
}

} // namespace

IQuiControl* CQuiRichEdit::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiRichEdit>(MakeRichEditMouser(CreatorObjectArgument(arguments, 0)));
}

CQuiRichEdit::CQuiRichEdit(CLQRichEditMouser* mouser)
{
    AttachWidget(mouser);
}

CLQRichEditMouser* CQuiRichEdit::Mouser() const
{
    return dynamic_cast<CLQRichEditMouser*>(GetWidget());
}

CLQRichEditText* CQuiRichEdit::EditWidget() const
{
    CLQRichEditMouser* mouser = Mouser();
    return mouser != nullptr ? dynamic_cast<CLQRichEditText*>(mouser->GetEdit()) : nullptr;
}

CExTexter* CQuiRichEdit::GetTexter()
{
    CLQRichEditText* edit = EditWidget();
    return edit != nullptr ? edit->GetTexter() : nullptr;
}

void CQuiRichEdit::GetWidgetValue(IBDValue* value)
{
    CLQRichEditText* edit = EditWidget();
    if (edit != nullptr && value != nullptr)
        edit->ReportState(0, value);
}

void CQuiRichEdit::SetWidgetValue(IBDValue* value)
{
    CLQRichEditText* edit = EditWidget();
    if (edit != nullptr && value != nullptr)
        edit->AcceptState(0, value);
}

// The row header nearest before the caret decides: only the full rich header makes a setter.
IGPTextParaSeter* CQuiRichEdit::CQuiRichEditImpl::CreateParagraphSeter()
{
    CExTexter* texter = m_owner->GetTexter();
    if (texter == nullptr || texter->IsSingleLine())
        return nullptr;
    auto* header = dynamic_cast<CExTextRowHeader*>(texter->GetCaretParagraph());
    return header != nullptr ? header->CreateParaSeter(texter) : nullptr;
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::FontCommand(int32_t kind, int64_t first, int64_t second)
{
    CExTexter* texter = m_owner->GetTexter();
    return texter != nullptr && texter->SetFontOfSelection(kind, first, second) ? 1 : 0;
}

// The face values are the names' addresses, which the engine copies.
uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionFace(const char* face, const char* secondFace)
{
    return FontCommand(kExKindFontFace, static_cast<int64_t>(reinterpret_cast<intptr_t>(face)),
                       static_cast<int64_t>(reinterpret_cast<intptr_t>(secondFace)));
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionSize(uint8_t size)
{
    return FontCommand(kExKindFontSize, size);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionBold(bool set)
{
    return FontCommand(kExKindFontBold, set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionItalic(bool set)
{
    return FontCommand(kExKindFontItalic, set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionUnderline(bool set)
{
    return FontCommand(kExKindFontUnderline, set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionKind10(uint8_t value)
{
    return FontCommand(kExKindFontKind10, value);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionBackColor(uint32_t color, uint8_t flag)
{
    return FontCommand(kExKindFontColorBack, color, flag);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionTextColor(uint32_t color)
{
    return FontCommand(kExKindFontColorText, color);
}

// FIXME: the engine offers no walk over its elements that takes a value yet.
void CQuiRichEdit::CQuiRichEditImpl::ApplyToAllElements(uintptr_t) {}
