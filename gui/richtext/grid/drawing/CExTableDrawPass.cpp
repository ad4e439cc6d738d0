/*
 * Draws the whole grid onto a surface in one pass, with Run fixing the order of the steps. The two
 * axis layouts come first, because the hidden sets and end drawn indexes they leave in the grid
 * bound every later walk. The cell walk then does more than paint: it records in each selected or
 * merged range which cells it met, and it notes the edited item. Merges, header highlights and the
 * edited item are drawn afterwards from those records. Two sets of highlighted rows and columns
 * keep a header from being highlighted twice.
 */
#include "gui/richtext/grid/drawing/CExTableDrawPass.h"

#include <algorithm>
#include <cstdio>

#include "GP/CGPTextFormat.h"
#include "GP/IGPPainterExTable.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRectList.h"
#include "common/graphics/GPCoord.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/groups/CExTableLayoutState.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"
#include "gui/richtext/grid/input/CExTableEditState.h"

// note [grid draw pass]
// Nothing is laid out in advance. In order:
//   1  headers measured ("AAA" + (1, 2)) when the grid's flags ask for it
//   2  frame: background, header bands, corner
//   3  row pass, column pass: sizes summed from index 0, closed groups hidden, stripes and
//      header separators; the index after the last one handled is the end drawn index
//   4  styled range fills
//   5  clip to the grid rectangle; cell pass row by row: cells, their lines, then the row's
//      group buttons and connectors; merged and edited items are only noted
//   6  styled range borders   7  merges   8  selection   9  the edited item, last
//   10 row numbers and column letters; the clip ends   11 whole-grid selection; EndDraw
// With a clip in the draw information the walks stop at the clip's far edge and nothing
// outside the clip reaches the painter; rows before it are still walked for their group
// hooks and hidden sets, and ranges get the pixels they would have had unclipped.

namespace {

// Callers add up positions in 64 bits and narrow them only here, so a long run of large sizes is
// clamped instead of wrapping to a negative coordinate.
CGPRect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    return CGPRect(ClampToCoord(left), ClampToCoord(top), ClampToCoord(right), ClampToCoord(bottom));
}

// Null does not count as an end mark: an index without an element still has a size and is drawn
// like the others.
bool IsEndMark(const CExTableElem* element)
{
    return element != nullptr && !const_cast<CExTableElem*>(element)->IsTypeOf(2);
}

// A hidden head's button must not be hit where an earlier pass placed it.
void ForgetHiddenButton(const CExTableElem* element)
{
    // The cast holds only because LayoutAxis passes over end marks before it calls this; a null
    // element stays null and is caught by the test below.
    const auto* axis = static_cast<const CExTableAxis*>(element);
    if (CExTableOpenshut* button = axis != nullptr ? axis->GetGroupButton() : nullptr) {
        button->SetButtonRect(CGPRect(0, 0, 0, 0));
        button->SetConnectorPending(false);
    }
}

// The cast gives both branches the common base type, which lets one layout walk serve rows and
// columns alike.
CExTableAxises& AxisOf(CExTable& grid, bool rows)
{
    return rows ? static_cast<CExTableAxises&>(*grid.GetRows()) : *grid.GetColumns();
}

} // namespace

// A null info is replaced by the pass's own m_noInfo, so the steps can read m_info without testing
// it.
CExTableDrawPass::CExTableDrawPass(CExTable& grid, IGPSurface* surface, const CGPRect& rect,
                                   IGPPainterExTable* painter, const CExTableDrawInfo* info)
    : m_grid(grid), m_surface(surface), m_rect(rect), m_painter(painter),
      m_info(info != nullptr ? info : &m_noInfo)
{
}

void CExTableDrawPass::Run()
{
    m_grid.SetRect(m_rect);
    MeasureHeaders();
    m_painter->DrawFrame(m_surface, &m_rect, m_headerWidth, m_headerHeight, m_grid.IsWholeSelected());
    // Both axes have to be laid out before any range or cell is handled: PlaceRanges, DrawFills
    // and the cell walk rely on the hidden sets and end drawn indexes set here.
    LayoutAxis(true);
    LayoutAxis(false);
    // Taken after the headers are measured, as it is the origin of every cell, range and header
    // position from here on.
    m_cellArea = m_grid.GetCellArea();
    PlaceRanges();
    DrawFills();
    const CGPRectList gridRegion(m_rect);
    GPClipToken* clip = m_surface->BeginClipRegion(&gridRegion, true);
    DrawCells();
    DrawBorders();
    DrawMerges();
    DrawSelection();
    DrawEdited();
    // Numbers and letters come after all highlighting, since a highlighted header cell is painted
    // over its whole rectangle and would cover its text.
    DrawRowNumbers();
    DrawColumnLetters();
    m_surface->EndClip(clip);
    // This selection covers the cell area as one region and needs no range in the selection list.
    if (m_grid.IsWholeSelected()) {
        const CGPRectList area(m_cellArea);
        m_painter->DrawSelection(m_surface, &area);
    }
    m_painter->EndDraw(m_surface, &m_rect);
}

void CExTableDrawPass::MeasureHeaders()
{
    const uint16_t flags = m_grid.GetFlags();
    // Either flag leads to one measurement that serves both headers: a text size of 30 and 14 is
    // stored as 31 and 16. The sizes are then read back from the grid, so the pass works with what
    // the grid kept.
    if ((flags & (CExTable::kMeasureRowHeader | CExTable::kMeasureColumnHeader)) != 0) {
        int size[2] = {0, 0};
        m_surface->MeasureText("AAA", &m_grid.GetFont(), size);
        m_grid.StoreMeasuredHeaders(size[0] + 1, size[1] + 2);
    }
    m_headerWidth = m_grid.GetRowHeaderWidth();
    m_headerHeight = m_grid.GetColumnHeaderHeight();
}

bool CExTableDrawPass::MeetsClip(const CGPRect& rect) const
{
    return !m_info->hasClip || rect.Overlaps(m_info->clip);
}

// A clip can shorten a walk but not lengthen it: with the grid ending at 600, a clip ending at 200
// gives 200, and one ending at 900 gives 600. The clip's near edge plays no part, because later
// positions depend on the sizes before it.
int32_t CExTableDrawPass::WalkLimit(bool rows) const
{
    const int32_t end = rows ? m_rect.bottom : m_rect.right;
    if (!m_info->hasClip)
        return end;
    return std::min(end, rows ? m_info->clip.bottom : m_info->clip.right);
}

// Step 3, for one axis.
void CExTableDrawPass::LayoutAxis(bool rows)
{
    CExTableAxises& axis = AxisOf(m_grid, rows);
    // The hidden set is built anew in each pass; indexes left from the last one would stay hidden
    // after their group was opened.
    axis.ClearHidden();
    CExTableLayoutState state(&m_grid, rows, nullptr, m_surface, false);
    const bool whole = m_grid.IsWholeSelected();
    // The first index starts right after the header band: a rectangle top of 10 and a header 20
    // high give 30.
    int64_t position = rows ? static_cast<int64_t>(m_rect.top) + m_headerHeight
                            : static_cast<int64_t>(m_rect.left) + m_headerWidth;
    const int32_t limit = WalkLimit(rows);
    int32_t index = axis.GetFirstDrawn();
    for (; position < limit && index < axis.GetCount(); ++index) {
        const CExTableElem* element = axis.Find(index);
        // Every element goes through the state, end marks included, and before any skip, so that
        // the state sees the groups open and close in order.
        const bool shown = state.Step(element);
        if (IsEndMark(element))
            continue;
        // A hidden index leaves the position alone, so the next shown one closes up to the one
        // before.
        if (!shown) {
            (void)axis.Hide(index, index);
            ForgetHiddenButton(element);
            continue;
        }
        const int64_t end = position + axis.GetSize(index);
        const CGPRect stripe = rows ? MakeRect(m_rect.left + m_headerWidth, position, m_rect.right, end)
                                    : MakeRect(position, m_rect.top + m_headerHeight, end, m_rect.bottom);
        // Only an index with an element of its own gets a stripe; one without still takes its size
        // and gets its header line.
        if (element != nullptr && MeetsClip(stripe)) {
            if (rows)
                m_painter->DrawRowStripe(m_surface, index, &stripe);
            else
                m_painter->DrawColumnStripe(m_surface, index, &stripe);
        }
        position = end;
        // A line without thickness at the far edge of the index just placed, across the header
        // band only. It is left out when that edge reaches the limit.
        const CGPRect line = rows ? MakeRect(m_rect.left, position, m_rect.left + m_headerWidth, position)
                                  : MakeRect(position, m_rect.top, position, m_rect.top + m_headerHeight);
        if (position < limit && MeetsClip(line)) {
            if (rows)
                m_painter->DrawRowHeaderLine(m_surface, index, line.left, line.right, line.top, m_headerWidth,
                                             whole);
            else
                m_painter->DrawColumnHeaderLine(m_surface, index, line.left, line.top, line.bottom,
                                                m_headerHeight, whole);
        }
    }
    // One past the last index handled, hidden ones and end marks included. From position 30 with
    // limit 75 and sizes of 20, indexes 0, 1 and 2 end at 50, 70 and 90, so the end is 3 and the
    // partly visible index 2 is drawn.
    axis.SetEndDrawn(index);
}

// The grid gives range pixels relative to the cell area, so they are moved by its corner: a left
// of 50 in an area starting at 120 becomes 170.
CGPRect CExTableDrawPass::RangeOnSurface(const CExTableRange& range) const
{
    CGPRect pixels;
    m_grid.GetRangePixels(range.GetCells(), &pixels);
    return MakeRect(static_cast<int64_t>(pixels.left) + m_cellArea.left,
                    static_cast<int64_t>(pixels.top) + m_cellArea.top,
                    static_cast<int64_t>(pixels.right) + m_cellArea.left,
                    static_cast<int64_t>(pixels.bottom) + m_cellArea.top);
}

// Every range gets the pixels of this pass up front, so that a clipped pass places them as
// an unclipped one does; the drawn extents start empty.
void CExTableDrawPass::PlaceRanges()
{
    CExTableRanges* lists[] = {m_grid.GetSelection(), m_grid.GetMerges(), m_grid.GetStyledRanges()};
    for (CExTableRanges* list : lists) {
        for (CExTableRange* range = list->First(); range != nullptr; range = list->Next(range)) {
            // Extents left from an earlier pass would make DrawMerged draw a merge that this pass
            // never met, and HighlightHeaders mark rows that are no longer in view.
            range->ClearDrawn();
            range->SetPixels(RangeOnSurface(*range));
        }
    }
}

// Step 4. A fill copied into the cells is painted cell by cell where a cell has no fill of
// its own; the walk is held to the drawn rows and columns.
void CExTableDrawPass::DrawFills()
{
    CExTableColors* colors = GetSharedColorTable();
    CExTableRangesNormal* styled = m_grid.GetStyledRanges();
    for (CExTableRange* range = styled->First(); range != nullptr; range = styled->Next(range)) {
        const CGPRect& pixels = range->GetPixels();
        CGPBrush brush;
        // Reading the fill comes last, after the cheap tests, and also fills in the brush used
        // below; a range without a readable fill is passed over.
        if (colors == nullptr || pixels.IsEmpty() || !pixels.Overlaps(m_cellArea) || !MeetsClip(pixels) ||
            !CExTableColors::ReadFill(range->Fill(), range->GetFillKind(), colors->GetTable(),
                                      reinterpret_cast<uintptr_t>(range), &brush))
            continue;
        if ((range->GetStyleFlags() & CExTableRange::kFillCopied) == 0) {
            m_painter->FillRange(m_surface, &pixels, &brush);
            continue;
        }
        // A range over rows 5 to 1000 with an end drawn index of 40 is walked to row 39. Without
        // this bound a whole-column range would visit every row it names.
        const int32_t lastRow = std::min(range->GetLastRow(), m_grid.GetRows()->GetEndDrawn() - 1);
        const int32_t lastColumn = std::min(range->GetLastColumn(), m_grid.GetColumns()->GetEndDrawn() - 1);
        for (int32_t row = range->GetFirstRow(); row <= lastRow; ++row) {
            for (int32_t column = range->GetFirstColumn(); column <= lastColumn; ++column) {
                const CExTableCell* cell = m_grid.GetCell(row, column, false);
                // The fills run before the cells, and a cell with its own fill is left out so that
                // the range's fill does not lie under it.
                if (cell != nullptr && (cell->GetFlags() & CExTableCell::kFillSet) != 0)
                    continue;
                CGPRect cellPixels;
                // Cell rectangles keep columns in left and right and rows in top and bottom, hence
                // the column first.
                m_grid.GetRangePixels(CGPRect(column, row, column, row), &cellPixels);
                cellPixels.Offset(m_cellArea.left, m_cellArea.top);
                if (!cellPixels.IsEmpty() && MeetsClip(cellPixels))
                    m_painter->FillRange(m_surface, &cellPixels, &brush);
            }
        }
    }
}

// Step 5.
void CExTableDrawPass::DrawCells()
{
    CExTableRows* rows = m_grid.GetRows();
    // A fresh state walks the row groups again from the first drawn row, this time with the
    // painter, as indents and connectors are needed now.
    CExTableLayoutState state(&m_grid, true, m_painter, m_surface, true);
    state.SetClip(m_info->hasClip ? &m_info->clip : nullptr);
    int64_t top = m_cellArea.top;
    for (int32_t row = rows->GetFirstDrawn(); row < rows->GetEndDrawn(); ++row) {
        // The reference point is the left end of the row's top edge and must be set before Step
        // handles the row.
        state.SetReference(CGPPoint(m_cellArea.left, ClampToCoord(top)));
        const CExTableElem* element = rows->Find(row);
        (void)state.Step(element);
        // The row has already gone through Step, so hidden rows and end marks still count for the
        // group state although they take no height.
        if (IsEndMark(element) || rows->IsHidden(row))
            continue;
        const int64_t bottom = top + rows->GetSize(row);
        const CGPRect rowRect = MakeRect(m_cellArea.left, top, m_rect.right, bottom);
        if (MeetsClip(rowRect))
            DrawRowCells(row, rowRect.top, rowRect.bottom, state);
        // Called even when the row misses the clip: button rectangles and connector positions are
        // kept there, and rows inside the clip continue from them.
        DrawRowGroup(row, rowRect, state);
        top = bottom;
    }
}

void CExTableDrawPass::DrawRowCells(int32_t row, int32_t top, int32_t bottom,
                                    const CExTableLayoutState& state)
{
    CExTableColumns* columns = m_grid.GetColumns();
    int64_t x = m_cellArea.left;
    for (int32_t column = columns->GetFirstDrawn(); column < columns->GetEndDrawn(); ++column) {
        // Skipped columns do not move x, just as they did not move the position in LayoutAxis, so
        // cells and headers stay in line.
        if (IsEndMark(columns->Find(column)) || columns->IsHidden(column))
            continue;
        const int64_t right = x + columns->GetSize(column);
        const CGPRect cellRect = MakeRect(x, top, right, bottom);
        // Moved on before the clip test, so that columns left of the clip still push the later
        // ones to their place.
        x = right;
        if (MeetsClip(cellRect))
            DrawCellAt(row, column, cellRect, state);
    }
}

// Settles who paints one cell: a merge is only recorded, the edited cell is kept for the end, a
// present cell draws itself, and a missing one goes to the cell painter. The lines follow for all
// but merged cells.
void CExTableDrawPass::DrawCellAt(int32_t row, int32_t column, const CGPRect& rect,
                                  const CExTableLayoutState& state)
{
    CExTableCellDrawInfo info;
    info.row = row;
    info.column = column;
    info.drawInfo = m_info;
    // The column's objects come first; the row's are asked for only when the column has no widget.
    info.cellWidget = m_grid.GetColumnCellObjects(column, &info.cellPainter);
    if (info.cellWidget == nullptr)
        info.cellWidget = m_grid.GetRowCellObjects(row, &info.cellPainter);
    // Group indent and button room concern the first column only. The button is held to that
    // column's width: 16 wanted in a column 10 wide gives 10.
    info.rowIndent = column == 0 ? state.GetIndent() : 0;
    const CExTableAxis* rowAxis = m_grid.GetRows()->FindAxis(row);
    if (column == 0 && rowAxis != nullptr && rowAxis->GetGroupButton() != nullptr)
        info.rowButtonWidth = std::min(state.GetButtonWidth(), m_grid.GetColumnWidth(0));
    // Recorded before the merge test below returns, so that selected cells inside a merge still
    // get their headers highlighted.
    if (CExTableRange* selected = m_grid.GetSelection()->FindAt(row, column, nullptr))
        selected->RecordDrawn(row, column);
    const CExTableEditState* edit = FindEditState();
    // Each cell of a merge only widens the recorded extent. DrawMerges later draws the merge once
    // over its full rectangle, which is why neither content nor lines are drawn here.
    if (CExTableRange* merge = m_grid.GetMerges()->FindAt(row, column, nullptr)) {
        merge->RecordDrawn(row, column);
        if (edit != nullptr && edit->IsCurrent(&m_grid, merge))
            m_editedMerge = merge;
        return;
    }
    // Besides finding the cell without making one, the call receives the alignments that go with
    // it into info.
    if (CExTableCell* cell = m_grid.GetCell(row, column, false, &info.hAlign, &info.vAlign)) {
        if (edit != nullptr && edit->IsCurrent(&m_grid, cell)) {
            // Rectangle and info are copied, as both are gone when DrawEdited runs. The lines
            // below are still drawn now, beneath the edited cell.
            m_editedCell = cell;
            m_editedRect = rect;
            m_editedInfo = info;
        } else {
            cell->Draw(&m_grid, m_painter, m_surface, rect, info);
        }
    } else {
        // A missing cell of a row or column with a cell painter: the painter draws it empty.
        CExTableCell::DrawWithCellPainter(info.cellPainter, m_surface, rect, info.cellWidget, nullptr);
    }
    CExTableLineInfo lines;
    lines.row = row;
    lines.column = column;
    lines.rowIndent = info.rowIndent;
    // Where styled ranges overlap, the first in list order supplies the border for this cell.
    if (const CExTableRange* styled = m_grid.GetStyledRanges()->FindAt(row, column, nullptr)) {
        lines.range = styled;
        lines.rangeBorder = styled->GetBorder();
        lines.rangeCells = styled->GetCells();
        lines.borderCopied = (styled->GetStyleFlags() & CExTableRange::kBorderCopied) != 0;
    }
    if (CExTableColors* colors = GetSharedColorTable())
        colors->DrawCellLines(&m_grid, m_painter, m_surface, rect, lines);
}

// The group buttons and connectors of a row, after its cells (see note [group walk]).
void CExTableDrawPass::DrawRowGroup(int32_t row, const CGPRect& rowRect, CExTableLayoutState& state)
{
    const CExTableAxis* axis = m_grid.GetRows()->FindAxis(row);
    CExTableOpenshut* own = axis != nullptr ? axis->GetGroupButton() : nullptr;
    // A head row continues the connector of the group around it.
    CExTableOpenshut* head = own != nullptr ? state.GetOuterHead() : state.GetHead();
    // The indent marks where this row's button or content starts; connectors reach it at half the
    // row's height, so a row from 100 to 120 is joined at 110.
    const int32_t indentX = m_cellArea.left + state.GetIndent();
    const int32_t middle = rowRect.top + rowRect.Height() / 2;
    if (head != nullptr && head->IsConnectorPending()) {
        const CGPRect& box = head->GetButtonRect();
        const CGPPoint start(box.left + box.Width() / 2, head->GetConnectorPosition());
        // A connector runs down from the middle of the head's button and then right, so it is
        // drawn only when the indent lies to the right of that middle.
        if (indentX > start.x) {
            if (MeetsClip(CGPRect(start.x, start.y, indentX, middle + 1)))
                m_painter->DrawConnector(m_surface, &start, middle, indentX);
            // Moved on even when the clip kept the line from being drawn: the next row of the
            // group starts its piece at this height.
            head->SetConnectorPosition(middle);
        }
    }
    if (own == nullptr)
        return;
    const int32_t width = std::min(state.GetButtonWidth(), m_grid.GetColumnWidth(0));
    const int32_t height = state.GetButtonHeight();
    // A button 16 high in a row 40 high from 100 starts at 112. In a row no higher than the button
    // it starts at the row's top.
    const int32_t top =
        rowRect.Height() > height ? rowRect.top + (rowRect.Height() - height) / 2 : rowRect.top;
    const CGPRect box(indentX, top, indentX + width, top + height);
    if (MeetsClip(box)) {
        // A head with a widget of its own is drawn by that widget, and otherwise by the painter
        // according to the open state.
        if (IQXVObject* widget = own->GetButtonWidget()) {
            CExTableCellDrawInfo info;
            info.row = row;
            info.drawInfo = m_info;
            m_grid.DrawCellWidget(widget, m_surface, &box, &info);
        } else {
            m_painter->DrawGroupButton(m_surface, &box, own->IsOpen());
        }
    }
    // A connector still pending in the state is brought down to the top of this button; for the
    // clip test it counts as one pixel wide.
    if (state.HasPendingConnector()) {
        const CGPPoint& start = state.GetConnectorStart();
        if (MeetsClip(CGPRect(start.x, start.y, start.x + 1, box.top + 1)))
            m_painter->DrawConnector(m_surface, &start, box.top, 0);
    }
    // Stored whether or not the button was painted: the rows below hang their connectors on this
    // box, starting from its bottom edge.
    own->SetButtonRect(box);
    own->SetConnectorPosition(box.bottom);
    own->SetConnectorPending(true);
}

// Step 6.
void CExTableDrawPass::DrawBorders()
{
    CExTableColors* colors = GetSharedColorTable();
    CExTableRangesNormal* styled = m_grid.GetStyledRanges();
    // Without the shared colors the loop ends before its first range, and no range border is
    // drawn.
    for (CExTableRange* range = styled->First(); range != nullptr && colors != nullptr;
         range = styled->Next(range)) {
        const CGPRect& pixels = range->GetPixels();
        if (pixels.IsEmpty() || !pixels.Overlaps(m_cellArea) || !MeetsClip(pixels))
            continue;
        // Extras are left off when the border was copied into the cells, the same flag that
        // DrawCellAt passes on as borderCopied.
        const bool extras = (range->GetStyleFlags() & CExTableRange::kBorderCopied) == 0;
        (void)colors->DrawBorder(m_painter, m_surface, pixels, range->GetBorder(),
                                 reinterpret_cast<uintptr_t>(range), extras);
    }
}

// Step 7.
void CExTableDrawPass::DrawMerges()
{
    CExTableRanges* merges = m_grid.GetMerges();
    for (CExTableRange* merge = merges->First(); merge != nullptr; merge = merges->Next(merge)) {
        // The edited merge keeps its recorded extent this way, which DrawEdited needs for its own
        // call of DrawMerged.
        if (merge != m_editedMerge)
            DrawMerged(merge, false);
    }
}

// A merge is drawn once, as one cell over all of its cells, only when the pass met it.
void CExTableDrawPass::DrawMerged(CExTableRange* merge, bool current)
{
    if (!merge->HasDrawn())
        return;
    const CGPRect rect = merge->GetPixels();
    CExTableCellDrawInfo info;
    info.current = current;
    info.row = merge->GetFirstRow();
    info.column = merge->GetFirstColumn();
    info.drawInfo = m_info;
    // The top-left cell supplies the content and alignments for the whole merge; if it is missing,
    // only the lines or highlights are drawn.
    if (CExTableCell* cell = m_grid.GetCell(info.row, info.column, false, &info.hAlign, &info.vAlign))
        cell->Draw(&m_grid, m_painter, m_surface, rect, info);
    if (current) {
        HighlightHeaders(*merge, true);
    } else {
        // Only the bottom and right edges are drawn here, in place of the lines that the merge's
        // cells skipped in DrawCellAt.
        m_painter->DrawGridLine(m_surface, rect.left, rect.bottom, rect.right, rect.bottom);
        m_painter->DrawGridLine(m_surface, rect.right, rect.top, rect.right, rect.bottom);
    }
    // Cleared last, because HighlightHeaders above still reads the extent.
    merge->ClearDrawn();
}

// Step 8.
void CExTableDrawPass::DrawSelection()
{
    CExTableRangesSelect* selection = m_grid.GetSelection();
    for (CExTableRange* range = selection->First(); range != nullptr; range = selection->Next(range)) {
        // The cut-down copy decides visibility and is what gets filled. The frame below takes the
        // full pixels, so a selection that runs out of the grid shows no false edge at its border.
        CGPRect visible = range->GetPixels();
        visible.Intersect(m_rect);
        if (visible.IsEmpty() || !MeetsClip(visible))
            continue;
        HighlightHeaders(*range, false);
        const CGPRectList region(visible);
        m_painter->DrawSelection(m_surface, &region);
        const int kind = range->GetKind() == CExTableRange::kRows      ? 2
                         : range->GetKind() == CExTableRange::kColumns ? 3
                                                                       : 1;
        const CGPRect& pixels = range->GetPixels();
        m_painter->DrawSelectionFrame(m_surface, &pixels, kind);
    }
}

// Step 9.
void CExTableDrawPass::DrawEdited()
{
    // An edited merge is drawn in place of a single cell, and its headers are highlighted inside
    // DrawMerged.
    if (m_editedMerge != nullptr) {
        DrawMerged(m_editedMerge, true);
        return;
    }
    if (m_editedCell == nullptr)
        return;
    // The info was noted with current still false, so it is set just before the only draw of this
    // cell.
    m_editedInfo.current = true;
    m_editedCell->Draw(&m_grid, m_painter, m_surface, m_editedRect, m_editedInfo);
    // A header that the selection has already highlighted keeps the state it was given there.
    if (!m_highlightedRows.Contains(m_editedInfo.row))
        HighlightRow(m_editedInfo.row, 1, true);
    if (!m_highlightedColumns.Contains(m_editedInfo.column))
        HighlightColumn(m_editedInfo.column, 1, true);
}

void CExTableDrawPass::HighlightHeaders(const CExTableRange& range, bool current)
{
    // A range whose cells the walk never met has no extent to highlight, although its pixels may
    // lie in view.
    if (!range.HasDrawn())
        return;
    const CGPRect& drawn = range.GetDrawn();
    // A whole-rows selection gives its row headers state 2 and its column headers 1; whole columns
    // give 3 and 1 the other way round. The edited item uses 1 for both.
    const int rowState = !current && range.GetKind() == CExTableRange::kRows ? 2 : 1;
    const int columnState = !current && range.GetKind() == CExTableRange::kColumns ? 3 : 1;
    // The extent of the cells met is walked, not the range's own, so a whole-columns range stops
    // at the last row drawn.
    for (int32_t row = drawn.top; row <= drawn.bottom; ++row) {
        if (!m_highlightedRows.Contains(row))
            HighlightRow(row, rowState, row == drawn.top);
    }
    for (int32_t column = drawn.left; column <= drawn.right; ++column) {
        if (!m_highlightedColumns.Contains(column))
            HighlightColumn(column, columnState, column == drawn.left);
    }
}

// Notes the row as highlighted before anything is drawn, even when there is no header or the clip
// hides it. The first caller to reach a row thus fixes its state, and DrawSelection runs before
// DrawEdited.
void CExTableDrawPass::HighlightRow(int32_t row, int state, bool first)
{
    (void)m_highlightedRows.AddRange(row, row);
    if (m_headerWidth <= 0)
        return;
    // The rows before this one are summed: with heights of 20 and 25 above it, row 2 starts 45
    // below the top of the cell area.
    const int64_t top = m_cellArea.top + m_grid.GetRows()->SumSizes(0, row - 1);
    const CGPRect cell =
        MakeRect(m_rect.left, top, m_rect.left + m_headerWidth, top + m_grid.GetRowHeight(row));
    if (MeetsClip(cell))
        m_painter->DrawRowHeaderCell(m_surface, &cell, state, first);
}

// The column counterpart of HighlightRow, with the same rule that the first caller fixes the
// state.
void CExTableDrawPass::HighlightColumn(int32_t column, int state, bool first)
{
    (void)m_highlightedColumns.AddRange(column, column);
    if (m_headerHeight <= 0)
        return;
    const int64_t left = m_cellArea.left + m_grid.GetColumns()->SumSizes(0, column - 1);
    const CGPRect cell =
        MakeRect(left, m_rect.top, left + m_grid.GetColumnWidth(column), m_rect.top + m_headerHeight);
    if (MeetsClip(cell))
        m_painter->DrawColumnHeaderCell(m_surface, &cell, state, first);
}

// Step 10: a hidden index takes its number without drawing; an index of size 0 neither
// draws nor counts.
void CExTableDrawPass::DrawRowNumbers()
{
    if (m_headerWidth <= 0)
        return;
    CExTableRows* rows = m_grid.GetRows();
    CGPTextFormat format{1, 1, 0, 2, 2, &m_grid.GetFont()};
    int64_t top = m_cellArea.top;
    // With row 1 hidden and row 2 of size 0, row 0 shows 1, the hidden row uses up 2 and row 3
    // shows 3.
    int32_t number = 0;
    for (int32_t row = rows->GetFirstDrawn(); row < rows->GetEndDrawn(); ++row) {
        if (rows->IsHidden(row)) {
            ++number;
            continue;
        }
        const int32_t height = rows->GetSize(row);
        if (height == 0)
            continue;
        ++number;
        const CGPRect cell = MakeRect(m_rect.left, top, m_rect.left + m_headerWidth, top + height);
        // Moved on before the clip test, so that rows above the clip still place the numbers below
        // them.
        top += height;
        if (!MeetsClip(cell))
            continue;
        char text[16];
        (void)std::snprintf(text, sizeof text, "%d", number);
        m_surface->DrawText(&cell, text, &format);
    }
}

void CExTableDrawPass::DrawColumnLetters()
{
    if (m_headerHeight <= 0)
        return;
    CExTableColumns* columns = m_grid.GetColumns();
    CGPTextFormat format{1, 1, 0, 2, 2, &m_grid.GetFont()};
    int64_t left = m_cellArea.left;
    // Counts like the row numbers but from 0, as ColumnLetters takes an index: with column 1
    // hidden and column 2 of size 0, column 3 gets the letters of index 2.
    int32_t number = 0;
    for (int32_t column = columns->GetFirstDrawn(); column < columns->GetEndDrawn(); ++column) {
        if (columns->IsHidden(column)) {
            ++number;
            continue;
        }
        const int32_t width = columns->GetSize(column);
        if (width == 0)
            continue;
        const CGPRect cell = MakeRect(left, m_rect.top, left + width, m_rect.top + m_headerHeight);
        left += width;
        char text[8];
        // Taken before the clip test, so a column outside the clip still uses up its letters.
        const int32_t index = number++;
        if (MeetsClip(cell))
            m_surface->DrawText(&cell, CExTable::ColumnLetters(index, text), &format);
    }
}
