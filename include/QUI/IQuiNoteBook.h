#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The page kinds with one tab per page: a tab list (a group whose items are the tabs) and a
// page flip, each tab's seat linked to its page's seat. "Tab seat" is a tab's seat in the
// list; a null seat or one of another list changes nothing. The order of the operations is
// part of the contract between separately built libraries.
class IQuiNoteBook : public IQuiControlX
{
public:
    // The tab's widget as the last tab (selectable) and the page's widget as the last page,
    // linked; answers the tab seat, borrowed; null unless both are given.
    virtual IGPWidgetSeat* AddPage(IQuiControl* tab, IQuiControl* page, bool userValue) = 0;
    // The same in front of the tab seat (null: last).
    virtual IGPWidgetSeat* InsertPage(IGPWidgetSeat* before, IQuiControl* tab, IQuiControl* page,
                                      bool userValue) = 0;
    // The linked page leaves the flip, then the tab the list.
    virtual void RemovePage(IGPWidgetSeat* tabSeat) = 0;
    // The outer control's widget takes the tab list's place and the list moves into the
    // inner one (the outer for null); both must be layouts not holding the list already.
    // The list's margins become 0. Answers whether the list moved.
    virtual bool WrapTabs(IQuiControl* outer, IQuiControl* inner) = 0;
    // The same for the page flip; its margins stay.
    virtual bool WrapPages(IQuiControl* outer, IQuiControl* inner) = 0;
    // The tab list moves into the container (a layout not holding it already), which takes
    // its place; null puts the list back with its default margins. Answers whether it moved.
    virtual bool SetTabsContainer(IQuiControl* container) = 0;
    virtual bool SetPagesContainer(IQuiControl* container) = 0;
    // The gap between tabs.
    virtual int16_t GetTabSpacing() = 0;
    virtual void SetTabSpacing(int16_t spacing) = 0;
    // Made on request; borrowed.
    virtual CSeatsArrangeSetting* GetTabsArrangeSetting() = 0;
    virtual CSeatsArrangeSetting* GetPagesArrangeSetting() = 0;
    // The notebook's seats of the tab list and of the page flip.
    virtual IGPWidgetSeat* GetTabsSeat() = 0;
    // Null below 0 or past the last tab.
    virtual IGPWidgetSeat* GetTabSeat(int32_t index) = 0;
    virtual IGPWidgetSeat* GetPagesSeat() = 0;
    // The page seat linked to the tab seat; null for null.
    virtual IGPWidgetSeat* GetPageSeat(IGPWidgetSeat* tabSeat) = 0;
    // A new iterator over the tabs' controls, owned by the caller.
    virtual IQuiControlIterator* CreateTabIterator(int32_t flag, int32_t reserved) = 0;

protected:
    ~IQuiNoteBook() = default;
};
