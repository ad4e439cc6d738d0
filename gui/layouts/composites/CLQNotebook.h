#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"

class CLKLayoutFlip;
class CLKLayoutGroup;

// The widget option bit that carries the tab orientation: while it is set the strip keeps
// all its margins at 0.
inline constexpr uint16_t kNotebookTabOrientation = 0x0040;

// The tabbed page widget: a box of a tab strip (a group of selectable tabs) and the pages
// (a flip, or a flip that supplies its current page's scroller). Each tab's seat is tied to
// its page's seat; selecting a tab shows the tied page. The tab side (0 left, 1 top, 2
// right, 3 bottom) puts the strip first for 0 and 1 and last for 2 and 3, and the strip
// overlaps the pages by one pixel where they meet. The strip and the pages are kept by
// identity, so a wrapper or container may stand between them and their box seats. See note
// [notebook pages] in CLQNotebook.cpp. User-interface thread only.
class CLQNotebook : public CLKLayoutBox
{
public:
    CLQNotebook(bool tabOrientation, bool scrollingPages, uint32_t initialCount);

    // IQXVObject
    // Not copied: the ties between tabs and pages name seats of this notebook.
    IQXVObject* Clone(uint32_t) override { return nullptr; }

    // IGPWidget2
    // The pages' current index.
    int32_t GetIndex() override;
    // Event 16 from a tab of the strip shows the tied page; every event then goes on as the
    // box passes it.
    bool RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                    IQXVObject** result) override;

    // A tab and its page; both must be given. The answer is the tab's seat, null when
    // nothing was added. flag: the tab seat carries a user pointer.
    IGPWidgetSeatImpl* AddPage(IGPWidgetImpl* tab, IGPWidgetImpl* page, bool flag);
    // The same in front of the tab seat (a seat of the strip; null: last).
    IGPWidgetSeatImpl* InsertPage(IGPWidgetSeatImpl* before, IGPWidgetImpl* tab, IGPWidgetImpl* page,
                                  bool flag);
    // The tied page leaves the pages and the tab the strip; a null seat, one of another
    // strip, or an untied one changes nothing.
    void RemovePage(IGPWidgetSeatImpl* tabSeat);

    CLKLayoutGroup* GetTabs() { return m_tabs.Get(); }
    CLKLayoutFlip* GetPages() { return m_pages.Get(); }
    // The box seats holding the strip and the pages, directly or through a wrapper.
    IGPWidgetSeatImpl* GetTabsSeat();
    IGPWidgetSeatImpl* GetPagesSeat();
    // The pages' current seat; null without pages.
    IGPWidgetSeatImpl* GetCurrentPage();

    // The strip or the pages move into the container inside their seat; a null container
    // puts the strip back in its seat with its margins.
    void PutTabsInto(IGPWidgetImpl* container);
    void PutPagesInto(IGPWidgetImpl* container);
    // The wrapper takes the seat and the strip or pages move into its inner container;
    // wrapping the tabs clears the strip's margins.
    void WrapTabs(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner);
    void WrapPages(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner);

    // Sides outside 0-3 and the present one change nothing. A new side moves the strip,
    // gives it its margins and sets both parts' size modes and the strip's direction from the
    // size-mode selector (see note [notebook axes] in CLQNotebook.cpp).
    void SetTabSide(uint8_t side);
    // Whether the pages stretch along the notebook (selector 1) rather than the strip.
    bool PagesStretch() const { return GetSizeModeSelector() == 1; }
    uint8_t GetTabSide() const { return m_side; }
    bool GetTabOrientation() const { return HasOption(kNotebookTabOrientation); }

protected:
    ~CLQNotebook() override;

private:
    bool TabsLast() const { return m_side >= 2; }
    // See note [notebook pages].
    void ApplyStripMargins();
    // See note [notebook axes].
    void ApplyStripAxes();
    void ApplyDrawLevels();
    // The index of the page seat among the pages; -1 when it is not one of them.
    int32_t PageIndexOf(IGPWidgetSeatImpl* pageSeat);

    RefPtr<CLKLayoutGroup> m_tabs;
    RefPtr<CLKLayoutFlip> m_pages;
    uint8_t m_side = 1;
};
