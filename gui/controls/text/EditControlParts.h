#pragma once

#include <cstdint>

#include "QUI/ForwardQUI.h"
#include "gui/layouts/text/base/CBaseEdit.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"

class EditorCaret;
class IGPPainterEdit;

using CBaseEditText = CBaseEdit<CLQWidgetTexter>;

// The caret's parts as controls, for every control whose widget edits through an
// `EditorCaret` (the edits, the rich table). Each does nothing (null) for a null caret.
namespace CaretControlParts {

// The caret's blinking widget as a "flash" named "cursor", and its colour block as a
// "background" named "cursor.bk": made on first request, found again as the widgets'
// controls after that; each widget owns its control.
IQuiControl* GetCursorControl(EditorCaret* caret);
IQuiControl* GetCursorBackControl(EditorCaret* caret);
IQuiControl* GetCursorContent(EditorCaret* caret);
void SetCursorContent(EditorCaret* caret, IQuiControl* control);
// The caret seat's vertical size rule, as any seat takes it.
void SetCursorHeight(EditorCaret* caret, uint8_t mode, int32_t size);

} // namespace CaretControlParts

// The bodies the edit and the rich edit share, over the edit widget inside the control's
// mouse behaviour. Every one does nothing (null, false) for a null edit.
namespace EditControlParts {

IGPPainterEdit* GetEditPainter(CBaseEditText* edit);
// The edit's caret parts (CaretControlParts).
IQuiControl* GetCursorControl(CBaseEditText* edit);
IQuiControl* GetCursorBackControl(CBaseEditText* edit);
IQuiControl* GetCursorContent(CBaseEditText* edit);
void SetCursorContent(CBaseEditText* edit, IQuiControl* control);
void SetCursorHeight(CBaseEditText* edit, uint8_t mode, int32_t size);
// The scroller part of the control's widget joins (or leaves) the editor's scroll list of
// the axis; nothing for a control whose widget offers none.
void LinkScroller(CBaseEditText* edit, bool horizontal, IQuiControl* scroller, bool link);
bool IsReadOnly(CBaseEditText* edit);
void SetReadOnly(CBaseEditText* edit, bool readOnly);
// The wrap bit, answered set only while the engine is multi-line.
bool GetMultiLineOption(CBaseEditText* edit);
void SetMultiLineOption(CBaseEditText* edit, bool set);
void ChangeEditorOptions(CBaseEditText* edit, uint32_t mask, bool set);

} // namespace EditControlParts
