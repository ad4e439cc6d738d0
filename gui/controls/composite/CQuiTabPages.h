#pragma once

#include "QUI/IQuiTabPages.h"
#include "gui/controls/composite/CQuiNoteBook.h"

// The "tabpages" control over a notebook widget.
class CQuiTabPages final : public CQuiNoteBook
{
public:
    // The creator "CreateTabPages": a true first argument makes the page flip one that
    // supplies its current page's scroller.
    static IQuiControl* Create(IBDValueList* arguments);

    // Attaches the control to the notebook (borrowed), which then owns the control.
    explicit CQuiTabPages(CLQNotebook* book);

    IQuiControl* GetInner() override { return &m_inner; }

private:
    class Impl final : public CQuiNoteBookInner<IQuiTabPages>
    {
    public:
        explicit Impl(CQuiTabPages* outer) : CQuiNoteBookInner(outer), m_owner(outer) {}

        void SelectTab(IGPWidgetSeat* tabSeat) override { m_owner->SelectTab(tabSeat); }
        IGPWidgetSeat* GetCurrentTab() override { return m_owner->GetCurrentTab(); }
        uint8_t GetTabPosition() override;
        void SetTabPosition(uint8_t position) override;

    private:
        CQuiTabPages* m_owner;
    };

    ~CQuiTabPages() override = default;

    Impl m_inner{this};
};
