/*
 * Splits a notebook control into two cooperating objects. CQuiNoteBook is the outer one, which
 * reaches the widget, holds the table and has the working bodies. CQuiNoteBookInner is the face
 * that callers use through the interface; it adds no state but a pointer to the outer object and
 * forwards the notebook calls to it. A concrete kind derives its outer class from the first and
 * its nested Impl from the second, then adds the calls that its own interface has beyond these.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiNoteBook.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CLQNotebook;

// The outer base of the notebook kinds: the bodies of IQuiNoteBook over the control's
// notebook widget and the "qnotebook@" table, which registers nothing of its own. Every
// body does nothing (null, 0, false) when the control's widget is no notebook.
class CQuiNoteBook : public CQuiControlX
{
public:
    CQuiNoteBook();

    IGPWidgetSeat* AddPage(IQuiControl* tab, IQuiControl* page, bool userValue);
    IGPWidgetSeat* InsertPage(IGPWidgetSeat* before, IQuiControl* tab, IQuiControl* page, bool userValue);
    void RemovePage(IGPWidgetSeat* tabSeat);
    bool WrapTabs(IQuiControl* outer, IQuiControl* inner);
    bool WrapPages(IQuiControl* outer, IQuiControl* inner);
    // A second call with the same container answers false, because that container already holds
    // the tab list by then.
    bool SetTabsContainer(IQuiControl* container);
    bool SetPagesContainer(IQuiControl* container);
    int16_t GetTabSpacing();
    void SetTabSpacing(int16_t spacing);
    CSeatsArrangeSetting* GetTabsArrangeSetting();
    CSeatsArrangeSetting* GetPagesArrangeSetting();
    IGPWidgetSeat* GetTabsSeat();
    IGPWidgetSeat* GetTabSeat(int32_t index);
    IGPWidgetSeat* GetPagesSeat();
    IGPWidgetSeat* GetPageSeat(IGPWidgetSeat* tabSeat);
    IQuiControlIterator* CreateTabIterator(int32_t flag);
    // The tab becomes current in the tab list's chooser, which shows its page.
    void SelectTab(IGPWidgetSeat* tabSeat);
    // CQuiNoteBookInner forwards neither this nor SelectTab. A kind whose interface has them does
    // so itself: CQuiTabPages forwards both, CQuiOutBar just SelectTab.
    IGPWidgetSeat* GetCurrentTab();

    // "qnotebook@", then the shared table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiNoteBook() override = default;

    // Protected access needs a pointer of the derived kind, so a nested Impl calls this through
    // its own m_owner and not through a CQuiNoteBook pointer.
    CLQNotebook* Notebook() const;

private:
    RefPtr<IQuiConfiger> m_table;
};

// The inner object of a notebook kind; Interface derives from IQuiNoteBook.
template <typename Interface> class CQuiNoteBookInner : public CQuiControlXInner<Interface>
{
public:
    // Runs while the outer object is still being built, before the kind's constructor body
    // attaches the widget, so the pointer may be stored here but not yet used for notebook calls.
    explicit CQuiNoteBookInner(CQuiNoteBook* outer) : CQuiControlXInner<Interface>(outer), m_book(outer) {}

    IGPWidgetSeat* AddPage(IQuiControl* tab, IQuiControl* page, bool userValue) override
    {
        return m_book->AddPage(tab, page, userValue);
    }
    IGPWidgetSeat* InsertPage(IGPWidgetSeat* before, IQuiControl* tab, IQuiControl* page,
                              bool userValue) override
    {
        return m_book->InsertPage(before, tab, page, userValue);
    }
    void RemovePage(IGPWidgetSeat* tabSeat) override { m_book->RemovePage(tabSeat); }
    bool WrapTabs(IQuiControl* outer, IQuiControl* inner) override { return m_book->WrapTabs(outer, inner); }
    bool WrapPages(IQuiControl* outer, IQuiControl* inner) override
    {
        return m_book->WrapPages(outer, inner);
    }
    bool SetTabsContainer(IQuiControl* container) override { return m_book->SetTabsContainer(container); }
    bool SetPagesContainer(IQuiControl* container) override { return m_book->SetPagesContainer(container); }
    int16_t GetTabSpacing() override { return m_book->GetTabSpacing(); }
    void SetTabSpacing(int16_t spacing) override { m_book->SetTabSpacing(spacing); }
    CSeatsArrangeSetting* GetTabsArrangeSetting() override { return m_book->GetTabsArrangeSetting(); }
    CSeatsArrangeSetting* GetPagesArrangeSetting() override { return m_book->GetPagesArrangeSetting(); }
    IGPWidgetSeat* GetTabsSeat() override { return m_book->GetTabsSeat(); }
    IGPWidgetSeat* GetTabSeat(int32_t index) override { return m_book->GetTabSeat(index); }
    IGPWidgetSeat* GetPagesSeat() override { return m_book->GetPagesSeat(); }
    IGPWidgetSeat* GetPageSeat(IGPWidgetSeat* tabSeat) override { return m_book->GetPageSeat(tabSeat); }
    // The second argument is dropped, so its value has no effect on the iterator.
    IQuiControlIterator* CreateTabIterator(int32_t flag, int32_t) override
    {
        return m_book->CreateTabIterator(flag);
    }

protected:
    ~CQuiNoteBookInner() = default;

private:
    // Not counted: the kinds hold their inner object as a member of the outer one, so this pointer
    // stays valid as long as the inner object exists.
    CQuiNoteBook* m_book;
};
