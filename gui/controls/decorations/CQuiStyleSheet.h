#pragma once

#include "QUI/IQuiStyleSheet.h"
#include "gui/controls/common/WrapperItemTable.h"
#include "gui/layouts/decorations/CLWStyleSheet.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

// The "style_sheet" control over a style-sheet widget; its table holds "AddItem".
class CQuiStyleSheet final : public CQuiControlY
{
public:
    // The creator "CreateStyleSheet": with a true first argument the sheet opens a style
    // scope for the following siblings instead of wrapping a control.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to an existing style-sheet widget (borrowed), which then owns it.
    explicit CQuiStyleSheet(CLWStyleSheet* widget);

    IQuiControl* GetInner() override { return &m_inner; }
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override
    {
        return m_table.CallMethod(this, name, arguments, result, extra);
    }

private:
    class Impl final : public CQuiControlYInner<IQuiStyleSheet>
    {
    public:
        explicit Impl(CQuiStyleSheet* outer) : CQuiControlYInner(outer), m_owner(outer) {}

        // A scope opener stops being one and wraps the control.
        void SetControl(IQuiControl* control) override;
        // The toolkit's own sheet, which its widget pushes and pops.
        CGPStyleSheet* GetStyleSheet() override;

    private:
        CQuiStyleSheet* m_owner;
    };

    ~CQuiStyleSheet() override = default;

    CLWStyleSheet* Sheet() { return dynamic_cast<CLWStyleSheet*>(GetWidget()); }

    Impl m_inner{this};
    CWrapperItemTable m_table{"style_sheet"};
};
