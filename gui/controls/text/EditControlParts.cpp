#include "gui/controls/text/EditControlParts.h"

#include <new>

#include "GP/IGPPainterEdit.h"
#include "gui/controls/behaviours/CQuiFlash.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/toolkit/bases/TextEditOptions.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"

namespace {

CWidgetSeatCursor* EditCaretSeat(CBaseEditText* edit)
{
    return edit != nullptr ? edit->GetEditor()->GetCaret().GetSeat() : nullptr;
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

namespace EditControlParts {

IGPPainterEdit* GetEditPainter(CBaseEditText* edit)
{
    return edit != nullptr ? dynamic_cast<IGPPainterEdit*>(CGPPainterManager::GetWidgetPainter(edit, 0))
                           : nullptr;
}

IQuiControl* GetCursorControl(CBaseEditText* edit)
{
    CWidgetSeatCursor* seat = EditCaretSeat(edit);
    return CaretPartControl<CQuiFlash>(seat != nullptr ? seat->GetFlash() : nullptr, "cursor");
}

IQuiControl* GetCursorBackControl(CBaseEditText* edit)
{
    return CaretPartControl<CQuiBackground>(
        edit != nullptr ? edit->GetEditor()->GetCaret().GetBackground() : nullptr, "cursor.bk");
}

IQuiControl* GetCursorContent(CBaseEditText* edit)
{
    CWidgetSeatCursor* seat = EditCaretSeat(edit);
    IGPWidgetImpl* seated = seat != nullptr ? seat->GetWidget() : nullptr;
    return seated != nullptr ? ControlFromWidget(seated, false) : nullptr;
}

void SetCursorContent(CBaseEditText* edit, IQuiControl* control)
{
    if (CWidgetSeatCursor* seat = EditCaretSeat(edit))
        seat->SetWidget(WidgetFromControl(control));
}

void SetCursorHeight(CBaseEditText* edit, uint8_t mode, int32_t size)
{
    if (CWidgetSeatCursor* seat = EditCaretSeat(edit))
        seat->SetVertMode(mode, size);
}

void LinkScroller(CBaseEditText* edit, bool horizontal, IQuiControl* scroller, bool link)
{
    IGPWidgetImpl* widget = WidgetFromControl(scroller);
    IGPScroller* part = widget != nullptr ? widget->GetScroller() : nullptr;
    if (edit == nullptr || part == nullptr)
        return;
    if (link)
        edit->GetEditor()->AddScroller(horizontal, part);
    else
        edit->GetEditor()->RemoveScroller(horizontal, part);
}

bool IsReadOnly(CBaseEditText* edit)
{
    return edit != nullptr && edit->IsReadOnly();
}

void SetReadOnly(CBaseEditText* edit, bool readOnly)
{
    if (edit != nullptr)
        edit->SetReadOnly(readOnly);
}

bool GetMultiLineOption(CBaseEditText* edit)
{
    return edit != nullptr && (edit->GetOptions() & kEditWrap) != 0 && !edit->GetTexter()->IsSingleLine();
}

void SetMultiLineOption(CBaseEditText* edit, bool set)
{
    if (edit != nullptr)
        edit->SetWrap(set);
}

void ChangeEditorOptions(CBaseEditText* edit, uint32_t mask, bool set)
{
    ChangeTexterEditOptions(edit != nullptr ? edit->GetTexter() : nullptr, mask, set);
}

} // namespace EditControlParts
