/*
 * Puts the edit control over two nested widgets: a mouse behaviour, which is the control's own
 * widget, and the edit inside it, which holds the text. Calls about text, caret, scrollers or
 * editor options find the edit through the behaviour each time, mostly handing it to
 * EditControlParts, while the pass-input and share-mouse settings go to the behaviour itself. No
 * pointer to either widget is kept in a member here, so a missing one shows as null and gives
 * null, false or no effect. Properties by name try the kind's table first, then the text base.
 */
#include "gui/controls/text/CQuiEdit.h"

#include <new>
#include <string>

#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/controls/common/ValueProperties.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"

namespace {

// The edit with count 0 inside a new behaviour, which takes the only reference.
CLQEditTextMouser* MakeEditMouser(IQXVObject* parsing)
{
    auto* edit = new (std::nothrow) CLQEditText(parsing, 0);
    if (edit == nullptr)
        return nullptr;
    auto* mouser = new (std::nothrow) CLQEditTextMouser(edit, 1);
    if (mouser == nullptr) {
        // With no behaviour to own it the edit is still at count 0. Raising it to 1 and releasing
        // it brings it back to 0, so it goes away through its own Release, as any counted widget
        // does.
        edit->AddRef();
        edit->Release();
    }
    return mouser;
}

void RegisterEditProperties(IQuiConfiger* table)
{
    table->AddProperty("text", SetterProperty<&IQuiTextBase::SetText>);
    table->AddProperty("read_only", SetterProperty<&IQuiEdit::SetReadOnly>);
}

} // namespace

// Argument 0, the text-parsing object, goes to the edit and not to the behaviour around it.
IQuiControl* CQuiEdit::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiEdit>(MakeEditMouser(CreatorObjectArgument(arguments, 0)));
}

IQuiEdit* CQuiEdit::Front(CLQEditTextMouser* mouser)
{
    if (mouser == nullptr)
        return nullptr;
    // Looking for the behaviour's control first keeps a second call from putting another edit
    // control over the same behaviour.
    if (auto* existing = dynamic_cast<IQuiEdit*>(ControlFromWidget(mouser, false)))
        return existing;
    auto* control = new (std::nothrow) CQuiEdit(mouser);
    // The result points at a member of the control, so it is valid just as long as the control
    // lives.
    return control != nullptr ? &control->m_inner : nullptr;
}

CQuiEdit::CQuiEdit(CLQEditTextMouser* mouser)
{
    AttachWidget(mouser);
}

CLQEditTextMouser* CQuiEdit::Mouser() const
{
    // The cast gives null both for no widget and for a widget of another type, so callers need a
    // single test.
    return dynamic_cast<CLQEditTextMouser*>(GetWidget());
}

CLQEditText* CQuiEdit::EditWidget() const
{
    CLQEditTextMouser* mouser = Mouser();
    return mouser != nullptr ? dynamic_cast<CLQEditText*>(mouser->GetEdit()) : nullptr;
}

CExTexter* CQuiEdit::GetTexter()
{
    CLQEditText* edit = EditWidget();
    return edit != nullptr ? edit->GetTexter() : nullptr;
}

CGPStyleSheet* CQuiEdit::GetTextStyleSheet()
{
    CLQEditText* edit = EditWidget();
    return edit != nullptr ? &edit->GetStyleSheet() : nullptr;
}

void CQuiEdit::GetWidgetValue(IBDValue* value)
{
    // Without an edit the caller's value is left as it was passed in.
    CLQEditText* edit = EditWidget();
    if (edit != nullptr && value != nullptr)
        edit->ReportState(0, value);
}

void CQuiEdit::SetWidgetValue(IBDValue* value)
{
    CLQEditText* edit = EditWidget();
    if (edit != nullptr && value != nullptr)
        edit->AcceptState(0, value);
}

// The kind's table is the registry's, asked on every call: it lives as long as the registry.
int CQuiEdit::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // The temporary holder lives to the end of this full expression, so the table stays referenced
    // during the whole call.
    const int status =
        SetKindProperty(HoldKindTable("edit").Get(), RegisterEditProperties, name, GetInner(), value, extra);
    // Only kCallNoProperty moves on to the text base. Any other status, an error included, is
    // final, so the base is not asked about a name the kind has already handled.
    return status != kCallNoProperty ? status : CQuiTextBase::SetPropertyByName(name, value, extra);
}

void CQuiEdit::CQuiEditImpl::SaveProperties(IBDPropBag* properties)
{
    CQuiTextBaseInner::SaveProperties(properties);
    std::string text;
    // The local string keeps the characters alive for the save below; without an edit it stays
    // empty.
    if (CLQEditText* edit = m_owner->EditWidget())
        edit->GetText(&text);
    SaveTextUnlessEmpty(properties, "text", text.c_str());
    // The last argument is a new edit's state: a read-only edit is saved, an editable one leaves
    // no entry.
    SaveBoolUnlessFresh(properties, "read_only", IsReadOnly(), false);
}

IGPPainterEdit* CQuiEdit::CQuiEditImpl::GetEditPainter()
{
    return EditControlParts::GetEditPainter(m_owner->EditWidget());
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorControl()
{
    return EditControlParts::GetCursorControl(m_owner->EditWidget());
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorBackControl()
{
    return EditControlParts::GetCursorBackControl(m_owner->EditWidget());
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorContent()
{
    return EditControlParts::GetCursorContent(m_owner->EditWidget());
}

void CQuiEdit::CQuiEditImpl::SetCursorContent(IQuiControl* control)
{
    EditControlParts::SetCursorContent(m_owner->EditWidget(), control);
}

void CQuiEdit::CQuiEditImpl::SetCursorHeight(uint8_t mode, int32_t size)
{
    EditControlParts::SetCursorHeight(m_owner->EditWidget(), mode, size);
}

void CQuiEdit::CQuiEditImpl::AddScroller(bool horizontal, IQuiControl* scroller)
{
    // Adding and removing differ only in the last flag, so both find the scroller's part in the
    // same way.
    EditControlParts::LinkScroller(m_owner->EditWidget(), horizontal, scroller, true);
}

void CQuiEdit::CQuiEditImpl::RemoveScroller(bool horizontal, IQuiControl* scroller)
{
    EditControlParts::LinkScroller(m_owner->EditWidget(), horizontal, scroller, false);
}

bool CQuiEdit::CQuiEditImpl::IsReadOnly()
{
    return EditControlParts::IsReadOnly(m_owner->EditWidget());
}

void CQuiEdit::CQuiEditImpl::SetReadOnly(bool readOnly)
{
    EditControlParts::SetReadOnly(m_owner->EditWidget(), readOnly);
}

bool CQuiEdit::CQuiEditImpl::GetMultiLineOption()
{
    return EditControlParts::GetMultiLineOption(m_owner->EditWidget());
}

void CQuiEdit::CQuiEditImpl::SetMultiLineOption(bool set)
{
    EditControlParts::SetMultiLineOption(m_owner->EditWidget(), set);
}

void CQuiEdit::CQuiEditImpl::AddEditorOptions(uint32_t mask)
{
    EditControlParts::ChangeEditorOptions(m_owner->EditWidget(), mask, true);
}

void CQuiEdit::CQuiEditImpl::RemoveEditorOptions(uint32_t mask)
{
    EditControlParts::ChangeEditorOptions(m_owner->EditWidget(), mask, false);
}

bool CQuiEdit::CQuiEditImpl::GetPassInput()
{
    CLQEditTextMouser* mouser = m_owner->Mouser();
    // Only the behaviour is asked, so the answer does not depend on the edit inside it.
    return mouser != nullptr && (mouser->GetMouseOptions() & kMouserPassOn) != 0;
}

void CQuiEdit::CQuiEditImpl::SetPassInput(bool pass)
{
    if (CLQEditTextMouser* mouser = m_owner->Mouser())
        mouser->SetPassOn(pass);
}

bool CQuiEdit::CQuiEditImpl::GetShareMouse()
{
    CLQEditTextMouser* mouser = m_owner->Mouser();
    return mouser != nullptr && (mouser->GetMouseOptions() & kMouserFollowOuter) != 0;
}

void CQuiEdit::CQuiEditImpl::SetShareMouse(bool share)
{
    if (CLQEditTextMouser* mouser = m_owner->Mouser())
        mouser->SetFollowOuter(share);
}
