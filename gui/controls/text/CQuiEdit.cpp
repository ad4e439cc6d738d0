#include "gui/controls/text/CQuiEdit.h"

#include <new>

#include "GP/IGPPainterEdit.h"
#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiFlash.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/toolkit/bases/TextEditOptions.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"

namespace {

// The edit with count 0 inside a new behaviour, which takes the only reference.
CLQEditTextMouser* MakeEditMouser(IQXVObject* parsing)
{
    auto* edit = new (std::nothrow) CLQEditText(parsing, 0);
    if (edit == nullptr)
        return nullptr;
    auto* mouser = new (std::nothrow) CLQEditTextMouser(edit, 1);
    if (mouser == nullptr) {
        edit->AddRef();
        edit->Release();
    }
    return mouser;
}

// The control of the caret's widget, made over it and named on first request; the widget
// owns the new control with the reference it is made with.
template <typename Control, typename Widget> IQuiControl* CaretPartControl(Widget* widget, const char* name)
{
    if (widget == nullptr)
        return nullptr;
    if (IQuiControl* control = ControlFromWidget(widget, false))
        return control;
    auto* control = new (std::nothrow) Control(widget);
    if (control == nullptr)
        return nullptr;
    control->SetName(name);
    return control->GetInner();
}

} // namespace

IQuiControl* CQuiEdit::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiEdit>(MakeEditMouser(CreatorObjectArgument(arguments, 0)));
}

IQuiEdit* CQuiEdit::Front(CLQEditTextMouser* mouser)
{
    if (mouser == nullptr)
        return nullptr;
    if (auto* existing = dynamic_cast<IQuiEdit*>(ControlFromWidget(mouser, false)))
        return existing;
    auto* control = new (std::nothrow) CQuiEdit(mouser);
    return control != nullptr ? &control->m_inner : nullptr;
}

CQuiEdit::CQuiEdit(CLQEditTextMouser* mouser)
{
    AttachWidget(mouser);
}

CLQEditTextMouser* CQuiEdit::Mouser() const
{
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

void CQuiEdit::GetWidgetValue(IBDValue* value)
{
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

CWidgetSeatCursor* CQuiEdit::CaretSeat() const
{
    CLQEditText* edit = EditWidget();
    return edit != nullptr ? edit->GetEditor()->GetCaret().GetSeat() : nullptr;
}

IGPPainterEdit* CQuiEdit::CQuiEditImpl::GetEditPainter()
{
    CLQEditText* edit = m_owner->EditWidget();
    return edit != nullptr ? dynamic_cast<IGPPainterEdit*>(CGPPainterManager::GetWidgetPainter(edit, 0))
                           : nullptr;
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorControl()
{
    CWidgetSeatCursor* seat = m_owner->CaretSeat();
    return CaretPartControl<CQuiFlash>(seat != nullptr ? seat->GetFlash() : nullptr, "cursor");
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorBackControl()
{
    CLQEditText* edit = m_owner->EditWidget();
    return CaretPartControl<CQuiBackground>(
        edit != nullptr ? edit->GetEditor()->GetCaret().GetBackground() : nullptr, "cursor.bk");
}

IQuiControl* CQuiEdit::CQuiEditImpl::GetCursorContent()
{
    CWidgetSeatCursor* seat = m_owner->CaretSeat();
    IGPWidgetImpl* seated = seat != nullptr ? seat->GetWidget() : nullptr;
    return seated != nullptr ? ControlFromWidget(seated, false) : nullptr;
}

void CQuiEdit::CQuiEditImpl::SetCursorContent(IQuiControl* control)
{
    if (CWidgetSeatCursor* seat = m_owner->CaretSeat())
        seat->SetWidget(WidgetFromControl(control));
}

// FIXME: the caret seat's owner keeps no arrangement settings of its own yet, so the size
// rule has nowhere to go.
void CQuiEdit::CQuiEditImpl::SetCursorHeight(uint8_t, int32_t) {}

// FIXME: the edit widget keeps no scroll controller yet; until it does no scroller joins.
void CQuiEdit::CQuiEditImpl::AddScroller(bool, IQuiControl*) {}
void CQuiEdit::CQuiEditImpl::RemoveScroller(bool, IQuiControl*) {}

bool CQuiEdit::CQuiEditImpl::IsReadOnly()
{
    CLQEditText* edit = m_owner->EditWidget();
    return edit != nullptr && edit->IsReadOnly();
}

void CQuiEdit::CQuiEditImpl::SetReadOnly(bool readOnly)
{
    if (CLQEditText* edit = m_owner->EditWidget())
        edit->SetReadOnly(readOnly);
}

bool CQuiEdit::CQuiEditImpl::GetMultiLineOption()
{
    CLQEditText* edit = m_owner->EditWidget();
    return edit != nullptr && (edit->GetOptions() & kEditWrap) != 0 && !edit->GetTexter()->IsSingleLine();
}

void CQuiEdit::CQuiEditImpl::SetMultiLineOption(bool set)
{
    if (CLQEditText* edit = m_owner->EditWidget())
        edit->SetWrap(set);
}

void CQuiEdit::CQuiEditImpl::AddEditorOptions(uint32_t mask)
{
    ChangeTexterEditOptions(m_owner->GetTexter(), mask, true);
}

void CQuiEdit::CQuiEditImpl::RemoveEditorOptions(uint32_t mask)
{
    ChangeTexterEditOptions(m_owner->GetTexter(), mask, false);
}

bool CQuiEdit::CQuiEditImpl::GetPassInput()
{
    CLQEditTextMouser* mouser = m_owner->Mouser();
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
