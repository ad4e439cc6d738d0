#pragma once

#include <cstdint>

#include "common/containers/CLQObjectList.h"
#include "gui/layouts/text/base/CBaseEdit.h"
#include "gui/layouts/text/edit/EditTextReplace.h"

// The rich-text edit widget: a multi-line edit with a rich element list, whose font commands
// each make one undoable font command on the selection. Besides the edit's operations the
// Engine offers:
//   bool SetFontOfSelection(int32_t kind, int64_t, int64_t)  (false when no command was made)
//   GetEditState(), void EditorCommand(uintptr_t)  (the latter only where it is called)
// Counted as the widget base; user-interface thread only.
template <typename Engine> class CLQRichEdit : public CBaseEdit<Engine>
{
public:
    // object: the text-parsing object (the public control), held by the editor when given.
    explicit CLQRichEdit(IQXVObject* object) : CBaseEdit<Engine>(1, false, object, 1) {}

    IQXVObject* Clone(uint32_t) override { return new CLQRichEdit(*this); }

    // As the plain edit's (ReplaceEditText).
    void SetText(const char* text) override { ReplaceEditText(this, text); }

    CLQObjectList* GetElementList() { return &m_elements; }
    decltype(auto) GetEditState() { return this->GetTexter()->GetEditState(); }
    void EditorCommand(uintptr_t value) { this->GetTexter()->EditorCommand(value); }

    // The kinds are passed as they stand, 10 included: the engine decides what each means.
    // The face command's values are the addresses of the two names (the engine copies
    // them), so they are pointer-sized.
    bool SetSelectionAttr1(intptr_t first, intptr_t second) { return Font(1, first, second); }
    bool SetSelectionAttr2(uint8_t value) { return Font(2, value); }
    bool SetSelectionAttr3(uint32_t color, uint8_t flag) { return Font(3, color, flag); }
    bool SetSelectionAttr4(uint32_t value) { return Font(4, value); }
    bool SetSelectionAttr6(uint8_t value) { return Font(6, value); }
    bool SetSelectionAttr7(uint8_t value) { return Font(7, value); }
    bool SetSelectionAttr9(uint8_t value) { return Font(9, value); }
    bool SetSelectionAttr10(uint8_t value) { return Font(10, value); }

protected:
    CLQRichEdit(CLQRichEdit& source) : CBaseEdit<Engine>(source, 1) {}
    ~CLQRichEdit() override = default;

private:
    bool Font(int kind, int64_t first, int64_t second = 0)
    {
        return this->GetTexter()->SetFontOfSelection(kind, first, second);
    }

    CLQObjectList m_elements;
};
