#pragma once

#include <cstdint>

#include "QUI/IQuiEdit.h"
#include "gui/controls/text/EditControlParts.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEdit.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/toolkit/bases/CQuiTextBase.h"

using CLQEditText = CLQEdit<CLQWidgetTexter>;
using CLQEditTextMouser = CLQEditMouser<CLQWidgetTexter>;

// The "edit" control over an edit mouse behaviour (its widget) and the edit widget inside
// it (its text widget). Its table holds the properties "text" and "read_only", which it
// saves; other names go to the text base's and the control table.
class CQuiEdit final : public CQuiTextBase
{
public:
    // The creator "CreateEdit": (text-parsing object), optional.
    static IQuiControl* Create(IBDValueList* arguments);
    // The control over a behaviour another kind made, for its field editors; the widget
    // owns the control with the reference it is made with. Null for null.
    static IQuiEdit* Front(CLQEditTextMouser* mouser);

    // Fronts the behaviour; nothing else is made.
    explicit CQuiEdit(CLQEditTextMouser* mouser);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override { return EditWidget(); }
    CExTexter* GetTexter() override;
    CGPStyleSheet* GetTextStyleSheet() override;
    // The value is the edit widget's text: the behaviour around it keeps none.
    void GetWidgetValue(IBDValue* value) override;
    void SetWidgetValue(IBDValue* value) override;
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;

private:
    class CQuiEditImpl final : public CQuiTextBaseInner<IQuiEdit>
    {
    public:
        explicit CQuiEditImpl(CQuiEdit* outer) : CQuiTextBaseInner(outer), m_owner(outer) {}

        IGPPainterEdit* GetEditPainter() override;
        IQuiControl* GetCursorControl() override;
        IQuiControl* GetCursorBackControl() override;
        IQuiControl* GetCursorContent() override;
        void SetCursorContent(IQuiControl* control) override;
        void SetCursorHeight(uint8_t mode, int32_t size) override;
        void AddScroller(bool horizontal, IQuiControl* scroller) override;
        void RemoveScroller(bool horizontal, IQuiControl* scroller) override;
        bool IsReadOnly() override;
        void SetReadOnly(bool readOnly) override;
        bool GetMultiLineOption() override;
        void SetMultiLineOption(bool set) override;
        void AddEditorOptions(uint32_t mask) override;
        void RemoveEditorOptions(uint32_t mask) override;
        bool GetPassInput() override;
        void SetPassInput(bool pass) override;
        bool GetShareMouse() override;
        void SetShareMouse(bool share) override;
        bool GetUserFlag() override { return m_owner->m_userFlag; }
        void SetUserFlag(bool set) override { m_owner->m_userFlag = set; }

        // The behaviour's properties, then "text" and "read_only" where they differ from a
        // new edit's.
        void SaveProperties(IBDPropBag* properties) override;

    private:
        CQuiEdit* m_owner;
    };

    ~CQuiEdit() override = default;

    CLQEditTextMouser* Mouser() const;
    CLQEditText* EditWidget() const;

    CQuiEditImpl m_inner{this};
    bool m_userFlag = false;
};
