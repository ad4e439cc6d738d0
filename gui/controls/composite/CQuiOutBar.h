#pragma once

#include "QUI/IQuiOutBar.h"
#include "gui/controls/composite/CQuiNoteBook.h"

// The "outbar" control over an outbar notebook.
class CQuiOutBar final : public CQuiNoteBook
{
public:
    // The creator "CreateOutBar": the notebook with the tab orientation bit, the tabs at
    // position 3; takes no arguments.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the notebook (borrowed), which then owns the control.
    explicit CQuiOutBar(CLQNotebook* book);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiNoteBookInner<IQuiOutBar>
    {
    public:
        explicit Impl(CQuiOutBar* outer) : CQuiNoteBookInner(outer), m_owner(outer) {}

        IQuiControl* GetExtraControl() override;
        IGPWidgetSeat* GetExtraSeat() override;
        void SetExtraControl(IQuiControl* control) override;
        uint8_t GetDirection() override;
        void SetBoxMode(uint8_t mode) override;
        void SelectTab(IGPWidgetSeat* tabSeat) override { m_owner->SelectTab(tabSeat); }
        bool UnfoldTabs(int32_t count) override { return m_owner->FoldTabs(count, false); }
        bool FoldTabs(int32_t count) override { return m_owner->FoldTabs(count, true); }

    private:
        CQuiOutBar* m_owner;
    };

    ~CQuiOutBar() override = default;

    // Folds (from the first tab) or unfolds (from the last) at most count tabs on the tab
    // list's axis; when any changed, the list's seat sizes to its content on that axis.
    bool FoldTabs(int32_t count, bool fold);

    Impl m_inner{this};
};
