/*
 * Keeps a list of equally sized pages with the position of the current one, and moves a box's
 * recorded children onto them. Reset has to come first: until it makes a page, the page width and
 * height are 0 and asking for another page does nothing. A main index and a sub-page index pick
 * the page that the getters read. The breaking walk takes each child's span from the seat
 * recorder, asks for a page when one is full and writes the moved span back.
 */
#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"

#include <tuple>
#include <utility>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/SeatSpace.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [paging a box]
// A box under a page cursor walks its children after its vertical pass (along the box's
// direction, the page transposed for a horizontal box): each child's rectangle is the one
// its seat recorded, moved by the current page's offset (the page's start less the start
// of the first child on it). A child that would end past the page while another child
// already stands on it asks the cursor for a new page and starts it. The moved rectangle
// is recorded back on the seat.

void LayoutPage::MoveBy(int32_t dx, int32_t dy)
{
    content.Offset(dx, dy);
    page.Offset(dx, dy);
}

LayoutPage* CLQPagesLayouterDefault::Current()
{
    if (m_pages.empty())
        return nullptr;
    LayoutPage& main = m_pages[m_current];
    // The sub index is one-based because 0 stands for the main page, so 2 picks subPages[1].
    return m_currentSub == 0 ? &main : &main.subPages[m_currentSub - 1];
}

int32_t CLQPagesLayouterDefault::GetPageWidth()
{
    const LayoutPage* page = Current();
    return page != nullptr ? page->content.Width() : 0;
}

int32_t CLQPagesLayouterDefault::GetPageHeight()
{
    const LayoutPage* page = Current();
    return page != nullptr ? page->content.Height() : 0;
}

void CLQPagesLayouterDefault::GetPageOrigin(int32_t* left, int32_t* top, int32_t* distance)
{
    const LayoutPage* page = Current();
    const CGPRect content = page != nullptr ? page->content : CGPRect();
    if (left != nullptr)
        *left = content.left;
    if (top != nullptr)
        *top = content.top;
    if (distance != nullptr) {
        // Sub-pages are shifted on the other axis only, so they report the same distance as their
        // main page.
        const CGPRect first = m_pages.empty() ? CGPRect() : m_pages.front().content;
        *distance = ClampToCoord(m_orientation != 0 ? static_cast<int64_t>(content.top) - first.top
                                                    : static_cast<int64_t>(content.left) - first.left);
    }
}

void CLQPagesLayouterDefault::CopyPageRect(CGPRect* out)
{
    const LayoutPage* page = Current();
    if (out != nullptr)
        *out = page != nullptr ? page->page : CGPRect();
}

void CLQPagesLayouterDefault::Reset(const CGPRect& page)
{
    m_pages.clear();
    LayoutPage first;
    first.page = CGPRect(0, 0, page.Width(), page.Height());
    first.content = first.page;
    m_pages.push_back(first);
    m_current = 0;
    m_currentSub = 0;
    // The hook runs last, when the page is already current and the getters can answer for it.
    OnNewPage(first.page, false, true);
}

LayoutPage CLQPagesLayouterDefault::Beside(const LayoutPage& page, bool below) const
{
    LayoutPage next;
    next.page = page.page;
    next.content = page.content;
    // The step is the page's size plus the gap plus 1: a height of 100 and a gap of 10 move the
    // next page down by 111. The sub-pages are not copied.
    if (below)
        next.MoveBy(0, ClampToCoord(static_cast<int64_t>(page.page.Height()) + m_gaps[1] + 1));
    else
        next.MoveBy(ClampToCoord(static_cast<int64_t>(page.page.Width()) + m_gaps[0] + 1), 0);
    return next;
}

void CLQPagesLayouterDefault::NewPage()
{
    if (m_pages.empty())
        return;
    m_pages.push_back(Beside(m_pages.back(), m_orientation != 0));
    m_current = m_pages.size() - 1;
    m_currentSub = 0;
    OnNewPage(m_pages.back().page, false, false);
}

void CLQPagesLayouterDefault::NewSubPage()
{
    LayoutPage* page = Current();
    if (page == nullptr)
        return;
    LayoutPage& main = m_pages[m_current];
    // Built as a separate copy before the push, since page may point into subPages and a
    // reallocation would leave it dangling.
    LayoutPage sub = Beside(*page, m_orientation == 0);
    main.subPages.push_back(sub);
    m_currentSub = main.subPages.size();
    OnNewPage(sub.page, true, false);
}

bool CLQPagesLayouterDefault::NextSubPage()
{
    // With two sub-pages the index goes 0, 1, 2, and the next call returns false with the index
    // unchanged.
    if (m_pages.empty() || m_currentSub >= m_pages[m_current].subPages.size())
        return false;
    ++m_currentSub;
    return true;
}

void PlacePagedHorz(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                    ArrangeContext* pass)
{
    if (IGPSeatRecorder* recorder = RecorderOf(context, 0); recorder != nullptr && seat != nullptr)
        recorder->Place(seat, rect.left, rect.Width());
    ArrangeSeatAt(seat, rect, context, pass);
}

void PlacePagedVert(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                    ArrangeContext* pass)
{
    if (IGPSeatRecorder* recorder = RecorderOf(context, 1); recorder != nullptr && seat != nullptr)
        recorder->Place(seat, rect.top, rect.Height());
    ArrangeSeatAtVert(seat, rect, context, pass);
}

void BreakIntoPages(IQXVObjectIterator* seats, uint8_t direction, CLQPagesLayouterDefault* pages,
                    ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (pages == nullptr || recorder == nullptr)
        return;
    const auto pageStart = [&] {
        CGPRect page;
        pages->CopyPageRect(&page);
        return std::pair<int64_t, int64_t>(direction == 0 ? page.left : page.top,
                                           direction == 0 ? page.right : page.bottom);
    };
    auto [start, end] = pageStart();
    bool first = true;
    int64_t offset = 0;
    int32_t onPage = 0;
    SeatWalk walk(seats, context);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next()) {
        // A child that takes no part neither counts as standing on the page nor sets the offset.
        if (!seat->TakesPart(direction, context))
            continue;
        int32_t from = 0;
        int32_t to = 0;
        recorder->GetSpan(seat, &from, &to);
        if (first) {
            offset = start - from;
            first = false;
        }
        // The onPage test lets a child longer than a page stay where it starts instead of asking
        // for pages without end. Example: on a page from 0 to 100, spans 0-60 and 60-120 break at
        // the second; if the new page starts at 101, the offset becomes 41 and the child is
        // recorded at 101-161.
        if (to + offset > end && onPage > 0) {
            pages->NewPage();
            std::tie(start, end) = pageStart();
            // Replaces the old offset rather than adding to it, because from is still the position
            // recorded before paging.
            offset = start - from;
            onPage = 0;
        }
        // The sums stay in 64 bits until here, so the page test above compares unclamped values.
        recorder->Place(seat, ClampToCoord(from + offset), ClampToCoord(static_cast<int64_t>(to) - from));
        ++onPage;
    }
}
