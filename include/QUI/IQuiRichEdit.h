#pragma once

#include <cstdint>

#include "QUI/IQuiRichTextBase.h"

class IGPPainterEdit;

// The "rich_edit" control: editable, multi-line rich text with undoable font commands on
// the selection. Its first operations and the read-only, multi-line and editor options
// behave as the edit's of the same names. The font commands answer 1 when the engine made
// an undoable command, else 0 (an attribute kind the engine has no element for makes none).
// The order of the operations is part of the contract between separately built libraries.
class IQuiRichEdit : public IQuiRichTextBase
{
public:
    virtual IGPPainterEdit* GetEditPainter() = 0;
    virtual IQuiControl* GetCursorControl() = 0;
    virtual IQuiControl* GetCursorBackControl() = 0;
    virtual IQuiControl* GetCursorContent() = 0;
    virtual void SetCursorContent(IQuiControl* control) = 0;
    virtual void SetCursorHeight(uint8_t mode, int32_t size) = 0;
    // The setter over the paragraph that holds the caret, made only by a rich row header with
    // bullets; null for any other paragraph or a single-line engine. The caller owns the
    // setter (Destroy). This is the rich edit's own slot for CreateParagraphSeter, named
    // apart from the rich text base's, which keeps its slot and answers the same on a rich
    // edit.
    virtual IGPTextParaSeter* CreateCaretParagraphSeter() = 0;
    virtual bool IsReadOnly() = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool GetMultiLineOption() = 0;
    virtual void SetMultiLineOption(bool set) = 0;
    virtual void AddEditorOptions(uint32_t mask) = 0;
    virtual void RemoveEditorOptions(uint32_t mask) = 0;
    // The names are copied; null is no name.
    virtual uint8_t SetSelectionFace(const char* face, const char* secondFace) = 0;
    virtual uint8_t SetSelectionSize(uint8_t size) = 0;
    virtual uint8_t SetSelectionBold(bool set) = 0;
    virtual uint8_t SetSelectionItalic(bool set) = 0;
    virtual uint8_t SetSelectionUnderline(bool set) = 0;
    virtual uint8_t SetSelectionKind10(uint8_t value) = 0;
    virtual uint8_t SetSelectionBackColor(uint32_t color, uint8_t flag) = 0;
    virtual uint8_t SetSelectionTextColor(uint32_t color) = 0;
    // Kept for the slot; does nothing.
    virtual void Reserved(uintptr_t value) = 0;
    // Handed to the engine's walk over all its elements.
    virtual void ApplyToAllElements(uintptr_t value) = 0;

protected:
    ~IQuiRichEdit() = default;
};
