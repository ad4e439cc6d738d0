#pragma once

#include <cstdint>

#include "gui/widgets/buddy/CLQWidgetBuddy.h"
#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"
#include "gui/widgets/painters/CGPPainterManager.h"

// One content widget broken into pages, like a print preview (see note [pages] in
// CLKLayoutPages.cpp): the content stands in the buddy's private seat, its page cursor is
// handed down as the passes' inherited adjuster (boxes inside break their children into
// its pages), and the "page" painter draws each page's background before the content and
// its cover after it. The page frame (the page's size around its content area) comes from
// the "page" painter. User-interface thread only.
class CLKLayoutPages final : public CLQWidgetBuddy, public CGPPainterManager
{
public:
    CLKLayoutPages();

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidget2
    IQXVObject* GetPager() override { return &m_pager; }

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    uint8_t GetOwnDirection() override { return m_direction; }
    // The pages summed as the last arrangement broke them, with the gaps.
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // See note [pages].
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

    // CLQWidgetRect
    // Both passes answer the length the pages cover on their axis, so that a scroller
    // around the layout scrolls through every page (see note [pages]).
    int32_t OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;
    int32_t OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent) override;

    // CLQPainterManager
    const char* GetPainterType() override { return "page"; }

    // The page painter, null without one.
    IGPPainter* GetPagePainter();
    // Axis flag true: horizontal. Kept for the public control.
    uint8_t GetPagesAlign(bool horizontal) const { return m_pagesAlign[horizontal ? 0 : 1]; }
    void SetPagesAlign(bool horizontal, uint8_t align) { m_pagesAlign[horizontal ? 0 : 1] = align; }
    // The zoom of the pages and their content while they draw, a percentage on both axes:
    // 0-100, more is taken as 100.
    uint8_t GetPieceMode() const { return m_pieceMode; }
    void SetPieceMode(uint8_t percent);
    // The space after every page, and once more before the first, per axis.
    void SetPageGaps(int16_t x, int16_t y);
    int16_t GetPageGap(bool horizontal) const { return m_pageGaps[horizontal ? 0 : 1]; }
    // 0 horizontal, 1 vertical, 2 the parent's; kept for the next arrangement.
    void SetDirection(uint8_t direction) { m_direction = direction; }
    CLQPagesLayouterDefault& GetCursor() { return m_pager; }

private:
    CLKLayoutPages(CLKLayoutPages& source, uint32_t initialCount);
    ~CLKLayoutPages() override = default;

    // The page frame: the page rectangle at the origin and the content area inside it.
    void PageFrame(CGPRect* page, CGPRect* content);
    // The private seat's rectangle in the layout: the first page's content area, down to
    // the bottom of the layout's content.
    CGPRect SeatArea(const CGPRect& content);
    // Runs the step with the cursor as the context's inherited adjuster.
    template <typename Step> void WithCursor(ArrangeContext* context, Step step);
    // The width and height the pages of the last arrangement cover, with the gaps.
    void CoveredSize(int32_t* width, int32_t* height);
    // Calls visit(page, number) for every page in walk order (see note [pages]).
    template <typename PageVisitor> void ForEachPage(PageVisitor visit);
    // Draws every page's background (cover false) or cover that meets the clip.
    void WalkPages(IGPSurface* surface, WidgetDrawContext* context, bool cover);

    CLQPagesLayouterDefault m_pager;
    uint8_t m_direction = 1;
    uint8_t m_pieceMode = 100;
    uint8_t m_pagesAlign[2] = {1, 1};
    int16_t m_pageGaps[2] = {8, 8};
    // The page frame of the last pass: the content area's place inside a page.
    CGPRect m_frame;
    CGPRect m_frameContent;
};
