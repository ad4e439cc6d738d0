/*
 * Presents two nested widgets as one rich edit control. The attached widget is the mouse
 * behaviour, and the edit inside it is looked up through it whenever a call needs it, so no
 * pointer to the edit is stored. Cursor, read-only and option calls hand the edit to the shared
 * EditControlParts helpers, while font commands go to the edit itself and paragraph setters and
 * element broadcasts go to its texter.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiRichEdit.h"
#include "gui/controls/text/EditControlParts.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/toolkit/bases/CQuiRichTextBase.h"

using CLQRichEditText = CLQRichEdit<CLQWidgetTexter>;
using CLQRichEditMouser = CLQEditMouser<CLQWidgetTexter>;

// The "rich_edit" control over an edit mouse behaviour (its widget) and the rich edit
// widget inside it (its text widget). It registers no names of its own.
class CQuiRichEdit final : public CQuiRichTextBase
{
public:
    // The creator "CreateRichEdit": (text-parsing object), optional.
    static IQuiControl* Create(IBDValueList* arguments);

    // The edit is expected inside the behaviour already, as Create arranges it; the constructor
    // adds none.
    explicit CQuiRichEdit(CLQRichEditMouser* mouser);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override { return EditWidget(); }
    // Null when the behaviour or the edit is missing, so callers test it before use.
    CExTexter* GetTexter() override;
    // The value is the rich edit's text: the behaviour around it keeps none.
    void GetWidgetValue(IBDValue* value) override;
    // A null value or a missing edit leaves the text as it is.
    void SetWidgetValue(IBDValue* value) override;

private:
    class CQuiRichEditImpl final : public CQuiRichTextBaseInner<IQuiRichEdit>
    {
    public:
        explicit CQuiRichEditImpl(CQuiRichEdit* outer) : CQuiRichTextBaseInner(outer), m_owner(outer) {}

        // Edit() is passed on without a test, here and in the other helper calls, so the helpers
        // are what meets a null edit.
        IGPPainterEdit* GetEditPainter() override { return EditControlParts::GetEditPainter(Edit()); }
        IQuiControl* GetCursorControl() override { return EditControlParts::GetCursorControl(Edit()); }
        IQuiControl* GetCursorBackControl() override
        {
            return EditControlParts::GetCursorBackControl(Edit());
        }
        IQuiControl* GetCursorContent() override { return EditControlParts::GetCursorContent(Edit()); }
        void SetCursorContent(IQuiControl* control) override
        {
            EditControlParts::SetCursorContent(Edit(), control);
        }
        void SetCursorHeight(uint8_t mode, int32_t size) override
        {
            EditControlParts::SetCursorHeight(Edit(), mode, size);
        }
        // Gives the same setter as CreateParagraphSeter, so a change there changes both.
        IGPTextParaSeter* CreateCaretParagraphSeter() override { return CreateParagraphSeter(); }
        IGPTextParaSeter* CreateParagraphSeter() override;
        bool IsReadOnly() override { return EditControlParts::IsReadOnly(Edit()); }
        void SetReadOnly(bool readOnly) override { EditControlParts::SetReadOnly(Edit(), readOnly); }
        bool GetMultiLineOption() override { return EditControlParts::GetMultiLineOption(Edit()); }
        void SetMultiLineOption(bool set) override { EditControlParts::SetMultiLineOption(Edit(), set); }
        void AddEditorOptions(uint32_t mask) override
        {
            EditControlParts::ChangeEditorOptions(Edit(), mask, true);
        }
        void RemoveEditorOptions(uint32_t mask) override
        {
            EditControlParts::ChangeEditorOptions(Edit(), mask, false);
        }
        // The font commands answer 0 without an edit; otherwise the && in their bodies turns any
        // non-zero result into 1.
        uint8_t SetSelectionFace(const char* face, const char* secondFace) override;
        uint8_t SetSelectionSize(uint8_t size) override;
        uint8_t SetSelectionBold(bool set) override;
        uint8_t SetSelectionItalic(bool set) override;
        uint8_t SetSelectionUnderline(bool set) override;
        uint8_t SetSelectionKind10(uint8_t value) override;
        uint8_t SetSelectionBackColor(uint32_t color, uint8_t flag) override;
        uint8_t SetSelectionTextColor(uint32_t color) override;
        void Reserved(uintptr_t) override {}
        void ApplyToAllElements(uintptr_t value) override;

    private:
        CBaseEditText* Edit() const { return m_owner->EditWidget(); }

        // Not counted as a reference: this object is a member of the control it points to, so it
        // cannot outlive it.
        CQuiRichEdit* m_owner;
    };

    ~CQuiRichEdit() override = default;

    CLQRichEditMouser* Mouser() const;
    // Null also when the widget found in either layer is of another type, since both steps are
    // dynamic casts.
    CLQRichEditText* EditWidget() const;

    // Built before the constructor's body attaches the widget, so no edit can be found yet while
    // it is being made.
    CQuiRichEditImpl m_inner{this};
};
