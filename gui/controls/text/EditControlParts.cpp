/*
 * Carries out the edit controls' shared operations in two layers. The upper one takes an edit,
 * gets the caret from its editor and calls the lower one, which reaches the caret's seat, blinking
 * widget and background; scrollers, painter and options are handled on the edit directly. A null
 * at the start of a chain is passed down and ends in null, false or no effect. Controls for caret
 * parts are made on demand and found again through their widgets, so no state is kept here.
 */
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

// The control of the caret's widget, made over it and named on first request; the widget
// owns the new control with the reference it is made with.
template <typename Control, typename Widget> IQuiControl* CaretPartControl(Widget* widget, const char* name)
{
    if (widget == nullptr)
        return nullptr;
    // This lookup has to come before the creation, or each request would put another control on
    // the same widget.
    if (IQuiControl* control = ControlFromWidget(widget, false))
        return control;
    auto* control = new (std::nothrow) Control(widget);
    if (control == nullptr)
        return nullptr;
    // The name is given only at creation, so a control renamed later keeps its new name on the
    // next request.
    control->SetName(name);
    return control->GetInner();
}

// Turns a null edit into a null caret, which lets the edit functions below leave the null test to
// CaretControlParts.
EditorCaret* EditCaret(CBaseEditText* edit)
{
    return edit != nullptr ? &edit->GetEditor()->GetCaret() : nullptr;
}

} // namespace

namespace CaretControlParts {

IQuiControl* GetCursorControl(EditorCaret* caret)
{
    CWidgetSeatCursor* seat = caret != nullptr ? caret->GetSeat() : nullptr;
    return CaretPartControl<CQuiFlash>(seat != nullptr ? seat->GetFlash() : nullptr, "cursor");
}

IQuiControl* GetCursorBackControl(EditorCaret* caret)
{
    // The background hangs on the caret itself, so unlike the blinking widget it can be reached
    // without a seat.
    return CaretPartControl<CQuiBackground>(caret != nullptr ? caret->GetBackground() : nullptr, "cursor.bk");
}

IQuiControl* GetCursorContent(EditorCaret* caret)
{
    CWidgetSeatCursor* seat = caret != nullptr ? caret->GetSeat() : nullptr;
    IGPWidgetImpl* seated = seat != nullptr ? seat->GetWidget() : nullptr;
    // No control is made here: seated content that has none answers null.
    return seated != nullptr ? ControlFromWidget(seated, false) : nullptr;
}

void SetCursorContent(EditorCaret* caret, IQuiControl* control)
{
    if (CWidgetSeatCursor* seat = caret != nullptr ? caret->GetSeat() : nullptr)
        seat->SetWidget(WidgetFromControl(control));
}

void SetCursorHeight(EditorCaret* caret, uint8_t mode, int32_t size)
{
    if (CWidgetSeatCursor* seat = caret != nullptr ? caret->GetSeat() : nullptr)
        seat->SetVertMode(mode, size);
}

} // namespace CaretControlParts

namespace EditControlParts {

IGPPainterEdit* GetEditPainter(CBaseEditText* edit)
{
    // Null also when the widget's painter is not an edit painter.
    return edit != nullptr ? dynamic_cast<IGPPainterEdit*>(CGPPainterManager::GetWidgetPainter(edit, 0))
                           : nullptr;
}

IQuiControl* GetCursorControl(CBaseEditText* edit)
{
    return CaretControlParts::GetCursorControl(EditCaret(edit));
}

IQuiControl* GetCursorBackControl(CBaseEditText* edit)
{
    return CaretControlParts::GetCursorBackControl(EditCaret(edit));
}

IQuiControl* GetCursorContent(CBaseEditText* edit)
{
    return CaretControlParts::GetCursorContent(EditCaret(edit));
}

void SetCursorContent(CBaseEditText* edit, IQuiControl* control)
{
    CaretControlParts::SetCursorContent(EditCaret(edit), control);
}

void SetCursorHeight(CBaseEditText* edit, uint8_t mode, int32_t size)
{
    CaretControlParts::SetCursorHeight(EditCaret(edit), mode, size);
}

void LinkScroller(CBaseEditText* edit, bool horizontal, IQuiControl* scroller, bool link)
{
    IGPWidgetImpl* widget = WidgetFromControl(scroller);
    // Adding and removing both look the part up afresh, so a removal matches an earlier link only
    // if the widget still gives the same part and the caller names the same axis.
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
    // The setter passes on only the wrap flag, so even after SetMultiLineOption(true) this answers
    // false while the texter is single-line.
    return edit != nullptr && (edit->GetOptions() & kEditWrap) != 0 && !edit->GetTexter()->IsSingleLine();
}

void SetMultiLineOption(CBaseEditText* edit, bool set)
{
    if (edit != nullptr)
        edit->SetWrap(set);
}

void ChangeEditorOptions(CBaseEditText* edit, uint32_t mask, bool set)
{
    // A null edit becomes a null texter and the call is still made, so ChangeTexterEditOptions has
    // to accept null.
    ChangeTexterEditOptions(edit != nullptr ? edit->GetTexter() : nullptr, mask, set);
}

} // namespace EditControlParts
