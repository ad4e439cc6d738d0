#pragma once

#include <cstdint>

#include "QUI/IQuiTextBase.h"

class IGPPainterEdit;

// The "edit" control: an editable text field, single- or multi-line. The order of the
// operations is part of the contract between separately built libraries.
class IQuiEdit : public IQuiTextBase
{
public:
    // The edit widget's painter when it is an edit painter, else null; borrowed.
    virtual IGPPainterEdit* GetEditPainter() = 0;
    // The controls over the caret's blinking widget ("flash" named "cursor") and its colour
    // block ("background" named "cursor.bk"), made on first request; borrowed.
    virtual IQuiControl* GetCursorControl() = 0;
    virtual IQuiControl* GetCursorBackControl() = 0;
    // The control of the widget seated in the caret seat; null when it has none.
    virtual IQuiControl* GetCursorContent() = 0;
    virtual void SetCursorContent(IQuiControl* control) = 0;
    // The vertical size rule of the caret seat.
    virtual void SetCursorHeight(uint8_t mode, int32_t size) = 0;
    // The scroller part of the control's widget joins or leaves the edit's scroll
    // controller; a control whose widget offers none changes nothing.
    virtual void AddScroller(bool horizontal, IQuiControl* scroller) = 0;
    virtual void RemoveScroller(bool horizontal, IQuiControl* scroller) = 0;
    // While read-only, typed characters are ignored and keys reach the engine read-only.
    virtual bool IsReadOnly() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // Stored always; answered true only by a multi-line edit.
    virtual bool GetMultiLineOption() = 0;
    virtual void SetMultiLineOption(bool set) = 0;
    // The option word of the editing state.
    virtual void AddEditorOptions(uint32_t mask) = 0;
    virtual void RemoveEditorOptions(uint32_t mask) = 0;
    // Handled mouse input still reported unhandled, so that it goes on.
    virtual bool GetPassInput() = 0;
    virtual void SetPassInput(bool pass) = 0;
    // The mouse is left to an enclosing mouse behaviour that holds it.
    virtual bool GetShareMouse() = 0;
    virtual void SetShareMouse(bool share) = 0;
    // Stored for the application; nothing in the toolkit reads it.
    virtual bool GetUserFlag() = 0;
    virtual void SetUserFlag(bool set) = 0;

protected:
    ~IQuiEdit() = default;
};
