#include "gui/layouts/pages/CLKLayoutPages.h"

#include <algorithm>
#include <climits>
#include <new>

#include "GP/IGPPainter.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceTransformer.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WidgetTree.h"

// note [pages]
// The page frame comes from the "page" painter: its measure gives the page's size, and its
// content adjustment the content area inside the page (without a painter the page is the
// content alone). The cursor's pages are content areas, one page and a gap apart; the
// private seat stands at the first page's content area (after the gap and the page's
// leading margins), as wide as a content area and down to the bottom of the layout, and
// its passes run with the cursor as the inherited adjuster, so that a box inside breaks
// its children into the cursor's pages.
// The pages are walked main page by main page, each followed by its sub-pages (the pages
// beside it across the direction), numbered from 0 in that order.
// Drawing: the surface is zoomed by the piece mode (a percentage, the same on both axes)
// for the whole of it; every page whose rectangle meets the clip gets its background from
// the "page" painter ("cover" false, "page_no" its number), then the content draws, then
// every such page gets its cover ("cover" true). A page outside the clip is skipped but
// still counted; one partly inside is drawn clipped.
// The layout's preferred size is what the pages of the last arrangement cover (one page
// before the first), with a gap before and after them on each axis: pages stand one page
// and a gap apart, so summing every page on both axes would count a column of pages
// across as well.
// Scrolling: the passes answer that same covered length on their axis, so that the part
// of the pages past the layout's rectangle is its overflow. A scroller around the layout
// takes the overflow as its range and scrolls the pages and their content together; a
// layout that answered nothing would show only the pages that fit in the view.

namespace {

// The page, then its sub-pages, each numbered one more than the page walked before.
template <typename PageVisitor>
void VisitPageAndSubPages(const LayoutPage& page, int32_t* number, PageVisitor& visit)
{
    visit(page, (*number)++);
    for (const LayoutPage& sub : page.subPages)
        VisitPageAndSubPages(sub, number, visit);
}

} // namespace

CLKLayoutPages::CLKLayoutPages() : CLQWidgetBuddy(nullptr, 1)
{
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat()) {
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(7, 0);
        seat->SetPassAdjuster(true);
    }
}

CLKLayoutPages::CLKLayoutPages(CLKLayoutPages& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), CGPPainterManager(source), m_direction(source.m_direction),
      m_pieceMode(source.m_pieceMode), m_pagesAlign{source.m_pagesAlign[0], source.m_pagesAlign[1]},
      m_pageGaps{source.m_pageGaps[0], source.m_pageGaps[1]}
{
}

IQXVObject* CLKLayoutPages::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutPages(*this, 1);
}

IGPPainter* CLKLayoutPages::GetPagePainter()
{
    return CGPPainterManager::GetWidgetPainter(this, 0);
}

void CLKLayoutPages::SetPageGaps(int16_t x, int16_t y)
{
    m_pageGaps[0] = std::max<int16_t>(x, 0);
    m_pageGaps[1] = std::max<int16_t>(y, 0);
}

void CLKLayoutPages::SetPieceMode(uint8_t percent)
{
    m_pieceMode = std::min<uint8_t>(percent, 100);
}

template <typename PageVisitor> void CLKLayoutPages::ForEachPage(PageVisitor visit)
{
    int32_t number = 0;
    for (const LayoutPage& page : m_pager.GetPages())
        VisitPageAndSubPages(page, &number, visit);
}

void CLKLayoutPages::PageFrame(CGPRect* page, CGPRect* content)
{
    IGPPainter* painter = GetPagePainter();
    int pageNumber = 0;
    PainterContext painting{0, this, nullptr, &pageNumber, nullptr};
    int size[2] = {0, 0};
    if (painter != nullptr)
        painter->Measure(nullptr, &size[0], &size[1], &painting);
    *page = CGPRect(0, 0, std::max(size[0], 0), std::max(size[1], 0));
    *content = *page;
    if (painter != nullptr)
        painter->AdjustContentRect(nullptr, this, content, 0, &painting);
    if (content->IsEmpty())
        *content = *page;
}

CGPRect CLKLayoutPages::SeatArea(const CGPRect& content)
{
    const int32_t left = AddCoord(content.left, int64_t{m_pageGaps[0]} + m_frameContent.left - m_frame.left);
    const int32_t top = AddCoord(content.top, int64_t{m_pageGaps[1]} + m_frameContent.top - m_frame.top);
    const int32_t bottom = std::max(AddCoord(top, m_frameContent.Height()), content.bottom);
    return CGPRect(left, top, AddCoord(left, m_frameContent.Width()), bottom);
}

template <typename Step> void CLKLayoutPages::WithCursor(ArrangeContext* context, Step step)
{
    IQXVObject* adjuster = context->inheritedAdjuster;
    context->inheritedAdjuster = &m_pager;
    step();
    context->inheritedAdjuster = adjuster;
}

void CLKLayoutPages::CoveredSize(int32_t* width, int32_t* height)
{
    // The farthest page corner from the first page's, in content areas (all one size).
    int64_t farthest[2] = {0, 0};
    const CGPRect first = m_pager.GetPages().empty() ? CGPRect() : m_pager.GetPages().front().content;
    ForEachPage([&](const LayoutPage& page, int32_t) {
        farthest[0] = std::max(farthest[0], int64_t{page.content.left} - first.left);
        farthest[1] = std::max(farthest[1], int64_t{page.content.top} - first.top);
    });
    *width = ClampToCoord(int64_t{m_pageGaps[0]} * 2 + farthest[0] + m_frame.Width());
    *height = ClampToCoord(int64_t{m_pageGaps[1]} * 2 + farthest[1] + m_frame.Height());
}

bool CLKLayoutPages::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    if (width == nullptr || height == nullptr)
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    PageFrame(&m_frame, &m_frameContent);
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat()) {
        ArrangeContext fresh;
        ArrangeContext* measuring = context != nullptr ? context : &fresh;
        int32_t measured[2] = {0, 0};
        WithCursor(measuring, [&] { seat->MeasureSeat(measuring, &measured[0], &measured[1]); });
    }
    CoveredSize(width, height);
    return true;
}

int32_t CLKLayoutPages::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    if (content == nullptr || context == nullptr || seat == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    PageFrame(&m_frame, &m_frameContent);
    const CGPRect area = SeatArea(*content);
    WithCursor(context, [&] { PlacePagedHorz(seat, area, context, parent); });
    // The pages are broken in the vertical pass: those of the last one are the width's.
    int32_t covered[2] = {0, 0};
    CoveredSize(&covered[0], &covered[1]);
    return covered[0];
}

int32_t CLKLayoutPages::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    if (content == nullptr || context == nullptr || seat == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    PageFrame(&m_frame, &m_frameContent);
    // Content areas one page and a gap apart: the cursor adds its gap and one pixel to a
    // content area's length.
    const int64_t margins[2] = {int64_t{m_frame.Width()} - m_frameContent.Width(),
                                int64_t{m_frame.Height()} - m_frameContent.Height()};
    m_pager.SetOrientation(m_direction);
    m_pager.SetGaps(static_cast<int16_t>(std::clamp<int64_t>(m_pageGaps[0] + margins[0] - 1, 0, INT16_MAX)),
                    static_cast<int16_t>(std::clamp<int64_t>(m_pageGaps[1] + margins[1] - 1, 0, INT16_MAX)));
    m_pager.Reset(CGPRect(0, 0, m_frameContent.Width(), m_frameContent.Height()));
    // The content breaks itself into the pages in its own vertical pass: with the pages
    // dropped, that pass must run even where its place is unchanged.
    seat->SetVertMark(true);
    const CGPRect area = SeatArea(*content);
    WithCursor(context, [&] { PlacePagedVert(seat, area, context, parent); });
    int32_t covered[2] = {0, 0};
    CoveredSize(&covered[0], &covered[1]);
    return covered[1];
}

void CLKLayoutPages::WalkPages(IGPSurface* surface, WidgetDrawContext* context, bool cover)
{
    IGPWidgetSeatImpl* seat = GetPrivateSeat();
    if (seat == nullptr)
        return;
    CGPRect seatRect;
    seat->GetOwnRect(&seatRect);
    const int64_t dx = int64_t{context->origin.x} + seatRect.left - (m_frameContent.left - m_frame.left);
    const int64_t dy = int64_t{context->origin.y} + seatRect.top - (m_frameContent.top - m_frame.top);
    ForEachPage([&](const LayoutPage& page, int32_t pageNumber) {
        int32_t number = pageNumber;
        CGPRect drawn(AddCoord(page.content.left, dx), AddCoord(page.content.top, dy), 0, 0);
        drawn.right = AddCoord(drawn.left, m_frame.Width());
        drawn.bottom = AddCoord(drawn.top, m_frame.Height());
        const CGPRect& clip = context->clip;
        if (drawn.left < clip.right && clip.left < drawn.right && drawn.top < clip.bottom &&
            clip.top < drawn.bottom) {
            const bool whole = clip.left <= drawn.left && drawn.right <= clip.right &&
                               clip.top <= drawn.top && drawn.bottom <= clip.bottom;
            GPClipToken* token = PushSurfaceClip(surface, &context->clip, !whole);
            RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
            bag->SetBool("cover", &cover);
            bag->SetInt("page_no", &number);
            DrawWithPainter(surface, this, &drawn, &context->state, &number, bag.Get());
            if (token != nullptr)
                surface->EndClip(token);
        }
    });
}

// See note [pages].
bool CLKLayoutPages::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (context == nullptr || rect == nullptr)
        return false;
    if (SkipChildrenOnce(context))
        return true;
    RefPtr<IGPWidgetImpl> protector(this);
    const CGPRect savedClip = context->clip;
    const CGPRect savedRect = context->rect;
    IGPSurfaceTransformer* zoom = surface != nullptr ? surface->GetTransformer() : nullptr;
    if (zoom != nullptr)
        zoom->PushZoom(m_pieceMode, m_pieceMode);
    WalkPages(surface, context, false);
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        (void)seat->Draw(surface, rect, context, false);
    WalkPages(surface, context, true);
    if (zoom != nullptr)
        zoom->PopZoom();
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}
