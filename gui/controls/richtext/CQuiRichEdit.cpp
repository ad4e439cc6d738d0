#include "gui/controls/richtext/CQuiRichEdit.h"

#include <new>

#include "gui/controls/ControlCreation.h"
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

// Each font command is the rich edit widget's: 1 when the engine made the command.
uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionFace(const char* face, const char* secondFace)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr &&
           edit->SetSelectionAttr1(reinterpret_cast<intptr_t>(face), reinterpret_cast<intptr_t>(secondFace));
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionSize(uint8_t size)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr2(size);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionBold(bool set)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr6(set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionItalic(bool set)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr7(set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionUnderline(bool set)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr9(set ? 1 : 0);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionKind10(uint8_t value)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr10(value);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionBackColor(uint32_t color, uint8_t flag)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr3(color, flag);
}

uint8_t CQuiRichEdit::CQuiRichEditImpl::SetSelectionTextColor(uint32_t color)
{
    CLQRichEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->SetSelectionAttr4(color);
}

// The texter's list walk hands the value to every element in order. What an element does
// with it is the element's: no element of the engine keeps it, so the walk changes no text
// and leaves the undo history alone (an entry that changed nothing would spend the next undo).
void CQuiRichEdit::CQuiRichEditImpl::ApplyToAllElements(uintptr_t value)
{
    if (CExTexter* texter = m_owner->GetTexter(); texter != nullptr)
        texter->BroadcastValue(value);
}
