#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"

// The kind number the page cursor answers to IsTypeOf.
inline constexpr int kKindPageCursor = 41;

// A page of a paged layout: the content rectangle inside the page rectangle; both move
// together.
struct LayoutPage
{
    CGPRect content;
    CGPRect page;
    // Pages adjacent to this one in the other orientation.
    std::vector<LayoutPage> subPages;

    void MoveBy(int32_t dx, int32_t dy);
};

// The page cursor a paged layout hands down as the arrange context's inherited adjuster:
// pages one after the other (below the last one, or to its right), each with sub-pages, and
// the current page the children are placed on. Not counted: the paged layout owns it for
// its passes. Unlike the layouters it keeps state. User-interface thread.
class CLQPagesLayouterDefault : public CLQObjectImpl<IQXVObject>
{
public:
    CLQPagesLayouterDefault() = default;
    virtual ~CLQPagesLayouterDefault() = default;

    // IQXVObject
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsTypeOf(int type) override { return type == kKindPageCursor; }

    // The current page's content width and height.
    virtual int32_t GetPageWidth();
    virtual int32_t GetPageHeight();
    // The current page's content corner and its distance along the pages from the first
    // page of its group; any may be null.
    virtual void GetPageOrigin(int32_t* left, int32_t* top, int32_t* distance);
    virtual void CopyPageRect(CGPRect* out);
    // Drops every page and starts one page of the size at the origin; the hook is told.
    virtual void Reset(const CGPRect& page);
    // A new page after the last one, which becomes current; the hook is told.
    virtual void NewPage();
    // A new sub-page beside the current page in the other orientation, which becomes
    // current; the hook is told.
    virtual void NewSubPage();
    // Makes the next sub-page of the current main page current; false when there is none.
    virtual bool NextSubPage();
    // Makes the current main page current again, so a new row of content walks its sub-pages
    // from the first.
    void BackToMainPage() { m_currentSub = 0; }
    // Told of each new page (sub: a sub-page; first: the page of a reset).
    virtual void OnNewPage(const CGPRect&, bool, bool) {}

    // 1: new pages go below the last one; 0: to its right.
    void SetOrientation(uint8_t orientation) { m_orientation = orientation; }
    void SetGaps(int16_t horizontal, int16_t vertical)
    {
        m_gaps[0] = horizontal;
        m_gaps[1] = vertical;
    }
    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    // The main pages in order, for the paged layout's page walk.
    const std::vector<LayoutPage>& GetPages() const { return m_pages; }

private:
    LayoutPage* Current();
    // The page beside the given one: below it (vertical) or to its right.
    LayoutPage Beside(const LayoutPage& page, bool below) const;

    uint8_t m_orientation = 1;
    int16_t m_gaps[2] = {0, 0};
    std::vector<LayoutPage> m_pages;
    size_t m_current = 0;
    // 0 while the main page is current, else the sub-page's index + 1.
    size_t m_currentSub = 0;
};

// The paged layouts' placement of one seat: recorded at the rectangle's left with its
// width (top with its height) and its horizontal (vertical) pass run.
void PlacePagedHorz(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                    ArrangeContext* pass);
void PlacePagedVert(IGPWidgetSeatImpl* seat, const CGPRect& rect, ArrangeContext* context,
                    ArrangeContext* pass);
// Breaks a box's placed children into the cursor's pages (see note [paging a box] in
// CLQPagesLayouterDefault.cpp).
void BreakIntoPages(IQXVObjectIterator* seats, uint8_t direction, CLQPagesLayouterDefault* pages,
                    ArrangeContext* context);
