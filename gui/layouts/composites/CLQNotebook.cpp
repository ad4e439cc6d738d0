#include "gui/layouts/composites/CLQNotebook.h"

#include <new>

#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/layouts/scrolling/CLKLayoutFlipScrollerSupplier.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"
#include "gui/widgets/core/WidgetEventSender.h"

// note [notebook pages]
// A tab's group seat holds a reference to its page's seat (the tie). Selecting a tab fires
// event 16 on the tab widget, whose parent is the strip; the notebook then shows the page at
// the index of the tied seat among the pages. The strip's margins are written only while it
// sits directly in its box seat: all four become 0 and, unless the tab orientation bit is
// set, the margin towards the pages becomes -1 (side 0 the right one, 1 the bottom, 2 the
// left, 3 the top), so that the strip's edge overlaps the pages by one pixel. The tab seat
// draws above the pages' seat.

// note [notebook axes]
// The box's size-mode selector (1 after construction) chooses which part stretches along
// the notebook's direction: with 1 the pages do and the strip takes its content's length
// (size mode 8) there and fills across (7); with any other value the strip stretches along
// and takes its content's breadth across, and the pages take their content's length. The
// strip lines its tabs up along the notebook's direction when the orientation bit (widget
// option bit 6) is set with selector 1, or clear with any other; else across it. So tab
// pages put a row of tabs over pages (a column beside them on sides 0 and 2) and the
// outbar stacks its tab buttons in the notebook's direction. The axes are named from the
// notebook's direction, so the rule holds on every side: in a horizontal notebook (sides 0
// and 2) what a vertical one does horizontally happens vertically.

namespace {

constexpr uint8_t kNotebookLastSide = 3;
// The values the strip and the pages carry (IGPWidgetImpl::SetPlayValue), by which a
// search may tell them from a wrapper around them.
constexpr uint8_t kNotebookTabsValue = 4;
constexpr uint8_t kNotebookPagesValue = 5;

// The sides' margin of -1: left, top, right, bottom by index.
constexpr int kOverlapMargin[4] = {2, 3, 0, 1};

} // namespace

CLQNotebook::CLQNotebook(bool tabOrientation, bool scrollingPages, uint32_t initialCount)
    : CLKLayoutBox(1, initialCount)
{
    SetOption(kNotebookTabOrientation, tabOrientation);
    m_tabs = RefPtr<CLKLayoutGroup>::Adopt(new (std::nothrow) CLKLayoutGroup(false, 1));
    if (scrollingPages)
        m_pages = RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlipScrollerSupplier());
    else
        m_pages = RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlip(true, false, 1));
    if (!m_tabs || !m_pages)
        return;
    m_tabs->SetAutoSize(true);
    m_tabs->SetPlayValue(kNotebookTabsValue);
    m_pages->SetPlayValue(kNotebookPagesValue);
    IGPWidgetSeatImpl* tabSeat = InsertChild(m_tabs.Get(), false);
    IGPWidgetSeatImpl* pageSeat = InsertChild(m_pages.Get(), false);
    if (tabSeat == nullptr || pageSeat == nullptr)
        return;
    SetSizeModeSelector(1);
    ApplyStripAxes();
    ApplyDrawLevels();
    ApplyStripMargins();
}

CLQNotebook::~CLQNotebook() = default;

IGPWidgetSeatImpl* CLQNotebook::GetTabsSeat()
{
    return m_tabs ? SeatOf(m_tabs.Get()) : nullptr;
}

IGPWidgetSeatImpl* CLQNotebook::GetPagesSeat()
{
    return m_pages ? SeatOf(m_pages.Get()) : nullptr;
}

IGPWidgetSeatImpl* CLQNotebook::GetCurrentPage()
{
    if (!m_pages || m_pages->IsEmpty())
        return nullptr;
    return m_pages->GetSeatAt(m_pages->GetIndex());
}

int32_t CLQNotebook::GetIndex()
{
    return m_pages ? m_pages->GetIndex() : 0;
}

int32_t CLQNotebook::PageIndexOf(IGPWidgetSeatImpl* pageSeat)
{
    if (!m_pages || pageSeat == nullptr)
        return -1;
    for (int32_t index = 0; index < m_pages->GetSeatCount(); ++index) {
        if (m_pages->GetSeatAt(index) == pageSeat)
            return index;
    }
    return -1;
}

IGPWidgetSeatImpl* CLQNotebook::AddPage(IGPWidgetImpl* tab, IGPWidgetImpl* page, bool flag)
{
    return InsertPage(nullptr, tab, page, flag);
}

IGPWidgetSeatImpl* CLQNotebook::InsertPage(IGPWidgetSeatImpl* before, IGPWidgetImpl* tab, IGPWidgetImpl* page,
                                           bool flag)
{
    if (!m_tabs || !m_pages || tab == nullptr || page == nullptr)
        return nullptr;
    if (before != nullptr && m_tabs->GroupSeat(before) == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* pageSeat = m_pages->InsertChild(page, false);
    if (pageSeat == nullptr)
        return nullptr;
    IGPWidgetSeatImpl* tabSeat = m_tabs->InsertSelectableBefore(before, tab, true, flag);
    CWidgetSeatGroupNode* groupSeat = m_tabs->GroupSeat(tabSeat);
    if (groupSeat == nullptr) {
        m_pages->RemoveSeat(pageSeat);
        return nullptr;
    }
    pageSeat->AddRef();
    groupSeat->SetTie(pageSeat);
    return tabSeat;
}

void CLQNotebook::RemovePage(IGPWidgetSeatImpl* tabSeat)
{
    CWidgetSeatGroupNode* groupSeat = m_tabs ? m_tabs->GroupSeat(tabSeat) : nullptr;
    if (groupSeat == nullptr)
        return;
    const int32_t index = PageIndexOf(dynamic_cast<IGPWidgetSeatImpl*>(groupSeat->GetTiedObject()));
    if (index < 0)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    groupSeat->SetTie(nullptr);
    m_pages->RemoveAt(index);
    m_tabs->RemoveSeat(tabSeat);
}

// See note [notebook pages].
bool CLQNotebook::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                             IQXVObject** result)
{
    IGPWidget2* sender = record != nullptr ? record->sender : nullptr;
    if (code == kEventSelectionChanged && sender != nullptr && m_tabs &&
        sender->GetParent() == static_cast<IGPWidget2*>(m_tabs.Get())) {
        CWidgetSeatGroupNode* groupSeat =
            m_tabs->GroupSeat(static_cast<IGPWidgetImpl*>(sender)->GetSeat(false));
        const int32_t index = groupSeat != nullptr
                                  ? PageIndexOf(dynamic_cast<IGPWidgetSeatImpl*>(groupSeat->GetTiedObject()))
                                  : -1;
        if (index >= 0)
            m_pages->SetValue(index, true);
    }
    return CLKLayoutBox::RaiseEvent(record, code, params, result);
}

void CLQNotebook::ApplyStripMargins()
{
    IGPWidgetSeatImpl* seat = GetTabsSeat();
    if (!m_tabs || seat == nullptr || seat->GetWidget() != static_cast<IGPWidgetImpl*>(m_tabs.Get()))
        return;
    int8_t margins[4] = {0, 0, 0, 0};
    if (!GetTabOrientation())
        margins[kOverlapMargin[m_side]] = -1;
    m_tabs->SetMargins(margins[0], margins[1], margins[2], margins[3]);
}

// See note [notebook axes].
void CLQNotebook::ApplyStripAxes()
{
    IGPWidgetSeatImpl* tabSeat = GetTabsSeat();
    IGPWidgetSeatImpl* pageSeat = GetPagesSeat();
    if (tabSeat == nullptr || pageSeat == nullptr)
        return;
    const bool pagesStretch = PagesStretch();
    const bool vertical = GetOwnDirection() != 0;
    const uint8_t stripAcross = pagesStretch ? kModeFill : kModeSize;
    const uint8_t stripAlong = pagesStretch ? kModeSize : kModeFill;
    const uint8_t pagesAlong = pagesStretch ? kModeFill : kModeSize;
    tabSeat->SetHorzMode(vertical ? stripAcross : stripAlong, 0);
    tabSeat->SetVertMode(vertical ? stripAlong : stripAcross, 0);
    pageSeat->SetHorzMode(vertical ? kModeFill : pagesAlong, 0);
    pageSeat->SetVertMode(vertical ? pagesAlong : kModeFill, 0);
    const bool tabsAlong = pagesStretch == GetTabOrientation();
    m_tabs->SetDirection(tabsAlong == vertical ? 1 : 0);
    // A size measured for the other direction would stand.
    m_tabs->DropSizeCache(true);
}

void CLQNotebook::ApplyDrawLevels()
{
    IGPWidgetSeatImpl* first = GetFirstSeat();
    IGPWidgetSeatImpl* last = GetLastSeat();
    SetSeatDrawLevel(first, TabsLast() ? 0 : 1);
    SetSeatDrawLevel(last, TabsLast() ? 1 : 0);
}

void CLQNotebook::SetTabSide(uint8_t side)
{
    if (side > kNotebookLastSide || side == m_side)
        return;
    Rearrange(GetFirstSeat(), GetLastSeat(), m_side, side);
    m_side = side;
    ApplyStripAxes();
    ApplyDrawLevels();
    ApplyStripMargins();
    (void)RequestArrange();
}

void CLQNotebook::PutTabsInto(IGPWidgetImpl* container)
{
    IGPWidgetSeatImpl* seat = GetTabsSeat();
    if (seat == nullptr)
        return;
    if (container == nullptr) {
        // Back into the seat itself, with the margins of a strip seated directly.
        if (seat->GetWidget() != static_cast<IGPWidgetImpl*>(m_tabs.Get()))
            (void)seat->MoveWidgetInto(nullptr, m_tabs.Get());
        ApplyStripMargins();
        return;
    }
    (void)seat->MoveWidgetInto(container, m_tabs.Get());
}

void CLQNotebook::PutPagesInto(IGPWidgetImpl* container)
{
    IGPWidgetSeatImpl* seat = GetPagesSeat();
    if (seat != nullptr && container != nullptr)
        (void)seat->MoveWidgetInto(container, m_pages.Get());
}

void CLQNotebook::WrapTabs(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner)
{
    IGPWidgetSeatImpl* seat = GetTabsSeat();
    if (seat == nullptr || wrapper == nullptr)
        return;
    if (seat->WrapWidget(wrapper, inner, m_tabs.Get()))
        m_tabs->SetMargins(0, 0, 0, 0);
}

void CLQNotebook::WrapPages(IGPWidgetImpl* wrapper, IGPWidgetImpl* inner)
{
    IGPWidgetSeatImpl* seat = GetPagesSeat();
    if (seat != nullptr && wrapper != nullptr)
        (void)seat->WrapWidget(wrapper, inner, m_pages.Get());
}
