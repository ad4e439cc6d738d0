#include "gui/layouts/pages/CLKLayoutPages.h"

#include <algorithm>
#include <climits>
#include <new>

#include "GP/IGPPainter.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPSurface.h"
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
// Drawing: every page whose rectangle meets the clip gets its background from the "page"
// painter ("cover" false, "page_no" its number), then the content draws, then every such
// page gets its cover ("cover" true). A page outside the clip is skipped but still
// counted; one partly inside is drawn clipped.
// The layout's preferred size is the pages of the last arrangement (one before the first)
// one after the other along the direction, each followed by a gap, with a gap before the
// first.

CLKLayoutPages::CLKLayoutPages() : CLQWidgetBuddy(nullptr, 1)
{
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat()) {
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(7, 0);
        seat->SetPassAdjuster(true);
    }
}

CLKLayoutPages::CLKLayoutPages(CLKLayoutPages& source, uint32_t initialCount)
    : CLQWidgetBuddy(source, initialCount), CGPPainterManager(source),
      m_direction(source.m_direction), m_pagesAlign{source.m_pagesAlign[0], source.m_pagesAlign[1]},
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

template <typename Step> int32_t CLKLayoutPages::WithCursor(ArrangeContext* context, Step step)
{
    IQXVObject* adjuster = context->inheritedAdjuster;
    context->inheritedAdjuster = &m_pager;
    step();
    context->inheritedAdjuster = adjuster;
    return 0;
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
        (void)WithCursor(measuring, [&] { seat->MeasureSeat(measuring, &measured[0], &measured[1]); });
    }
    const int64_t pages = std::max<int64_t>(m_pager.GetPageCount(), 1);
    const int64_t along[2] = {int64_t{m_frame.Width()} + m_pageGaps[0],
                              int64_t{m_frame.Height()} + m_pageGaps[1]};
    const bool vertical = m_direction != 0;
    *width = ClampToCoord(m_pageGaps[0] + along[0] * (vertical ? 1 : pages));
    *height = ClampToCoord(m_pageGaps[1] + along[1] * (vertical ? pages : 1));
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
    return WithCursor(context, [&] { PlacePagedHorz(seat, area, context, parent); });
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
    const CGPRect area = SeatArea(*content);
    return WithCursor(context, [&] { PlacePagedVert(seat, area, context, parent); });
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
    int32_t number = 0;
    for (const LayoutPage& page : m_pager.GetPages()) {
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
        ++number;
    }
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
    WalkPages(surface, context, false);
    if (IGPWidgetSeatImpl* seat = GetPrivateSeat())
        (void)seat->Draw(surface, rect, context, false);
    WalkPages(surface, context, true);
    context->clip = savedClip;
    context->rect = savedRect;
    return true;
}
