/*
 * Paints what a running drag shows over the grid, with the drag's parameters read from its
 * property bag. Draw first fetches "rc" into m_rc, on which both ways through the class rest. A
 * predraw call repaints the headers from the dragged row or column up to the grid's edge, shifted
 * to where the drag would put them. Any other call picks a painter routine by "type" and clips it
 * to the cell area when needed.
 */
#include "gui/richtext/grid/drawing/CExTableDragFeedback.h"

#include <cstdio>

#include "BD/IBDPropBag.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPPainterExTable.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPRectList.h"
#include "gui/richtext/grid/CExTable.h"

CExTableDragFeedback::CExTableDragFeedback(CExTable& grid, IGPSurface* surface, IGPPainterExTable* painter,
                                           IBDPropBag* bag)
    : m_grid(grid), m_surface(surface), m_painter(painter), m_bag(bag)
{
}

void CExTableDragFeedback::Draw()
{
    if (m_bag == nullptr || m_surface == nullptr || m_painter == nullptr)
        return;
    (void)m_bag->GetRect("rc", m_rc);
    if (m_bag->GetBool("predraw")) {
        const int32_t type = m_bag->GetInt("type");
        if (type == 1)
            RedrawRowHeaders();
        else if (type == 2)
            RedrawColumnHeaders();
        // A predraw of any other type paints nothing, and the feedback itself is left to a call
        // without "predraw".
        return;
    }
    DrawFeedback();
}

// The dragged row ends at the bar ("rc" top + 1); every row after it keeps its own height.
void CExTableDragFeedback::RedrawRowHeaders()
{
    const CGPRect& grid = m_grid.GetRect();
    const int32_t width = m_grid.GetRowHeaderWidth();
    const CGPRect area = m_grid.GetCellArea();
    CGPTextFormat format{1, 1, 0, 2, 2, &m_grid.GetFont()};
    // "r1" counts from the top of the cell area. With the area at 20, "r1" at 40 and the "rc" top
    // at 90, the dragged row's header spans 60 to 91, and a next row 18 high spans 91 to 109.
    int64_t top = static_cast<int64_t>(area.top) + m_bag->GetInt("r1");
    int64_t bottom = static_cast<int64_t>(m_rc.top) + 1;
    for (int32_t row = m_bag->GetInt("row");
         row >= 0 && row < m_grid.GetRows()->GetCount() && top < grid.bottom; ++row) {
        const CGPRect cell(grid.left, static_cast<int32_t>(top), grid.left + width,
                           static_cast<int32_t>(bottom));
        m_painter->DrawRowHeaderCell(m_surface, &cell, m_grid.GetHeaderState(row, true), false);
        char text[16];
        (void)std::snprintf(text, sizeof text, "%d", row + 1);
        m_surface->DrawText(&cell, text, &format);
        top = bottom;
        bottom = top + m_grid.GetRowHeight(row + 1);
    }
}

void CExTableDragFeedback::RedrawColumnHeaders()
{
    const CGPRect& grid = m_grid.GetRect();
    const int32_t height = m_grid.GetColumnHeaderHeight();
    const CGPRect area = m_grid.GetCellArea();
    CGPTextFormat format{1, 1, 0, 2, 2, &m_grid.GetFont()};
    // The same reckoning sideways: the dragged column ends at the "rc" left + 1 and the later ones
    // follow with their own widths.
    int64_t left = static_cast<int64_t>(area.left) + m_bag->GetInt("r1");
    int64_t right = static_cast<int64_t>(m_rc.left) + 1;
    for (int32_t column = m_bag->GetInt("col");
         column >= 0 && column < m_grid.GetColumns()->GetCount() && left < grid.right; ++column) {
        const CGPRect cell(static_cast<int32_t>(left), grid.top, static_cast<int32_t>(right),
                           grid.top + height);
        m_painter->DrawColumnHeaderCell(m_surface, &cell, m_grid.GetHeaderState(column, false), false);
        char text[8];
        m_surface->DrawText(&cell, CExTable::ColumnLetters(column, text), &format);
        left = right;
        right = left + m_grid.GetColumnWidth(column + 1);
    }
}

void CExTableDragFeedback::DrawFeedback()
{
    const CGPRect area = m_grid.GetCellArea();
    // The surface is clipped only when "rc" reaches outside the cell area; the same flag decides
    // at the end whether there is a clip to close.
    const bool clipped = !area.Contains(m_rc);
    GPClipToken* clip = nullptr;
    if (clipped) {
        const CGPRectList region(area);
        clip = m_surface->BeginClipRegion(&region, true);
    }
    // Only types 6 to 8 use the deflated copy; the two resize feedbacks take "rc" as it is.
    CGPRect inner = m_rc;
    inner.DeflateXY(2, 2);
    CGPRect range;
    (void)m_bag->GetRect("range", range);
    switch (m_bag->GetInt("type")) {
    case 1:
        m_painter->DrawRowResizeFeedback(m_surface, &m_rc, m_grid.GetRowHeaderWidth(),
                                         m_grid.GetHeaderState(m_bag->GetInt("row"), true));
        break;
    case 2:
        m_painter->DrawColumnResizeFeedback(m_surface, &m_rc, m_grid.GetColumnHeaderHeight(),
                                            m_grid.GetHeaderState(m_bag->GetInt("col"), false));
        break;
    case 6:
        m_painter->DrawRowRangeFeedback(m_surface, &inner, m_bag->GetInt("range.y"));
        break;
    case 7:
        m_painter->DrawColumnRangeFeedback(m_surface, &inner, m_bag->GetInt("range.x"));
        break;
    case 8:
        m_painter->DrawRangeFeedback(m_surface, &inner, &range, m_bag->GetInt("range.x"),
                                     m_bag->GetInt("range.y"));
        break;
    // Other types draw nothing but must still reach EndClip below, so there is no early return
    // here.
    default:
        break;
    }
    if (clipped)
        m_surface->EndClip(clip);
}
