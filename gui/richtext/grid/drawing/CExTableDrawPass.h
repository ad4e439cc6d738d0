#pragma once

#include <cstdint>

#include "common/containers/CIntRangeSet.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"

class CExTable;
class CExTableAxises;
class CExTableCell;
class CExTableLayoutState;
class CExTableRange;
class IGPPainterExTable;
class IGPSurface;

// One draw pass of a grid, run once: see note [grid draw pass] in the .cpp. Everything is
// borrowed for the pass.
class CExTableDrawPass
{
public:
    CExTableDrawPass(CExTable& grid, IGPSurface* surface, const CGPRect& rect, IGPPainterExTable* painter,
                     const CExTableDrawInfo* info);
    void Run();

private:
    void MeasureHeaders();
    void LayoutAxis(bool rows);
    void PlaceRanges();
    void DrawFills();
    void DrawCells();
    void DrawRowCells(int32_t row, int32_t top, int32_t bottom, const CExTableLayoutState& state);
    void DrawCellAt(int32_t row, int32_t column, const CGPRect& rect, const CExTableLayoutState& state);
    void DrawRowGroup(int32_t row, const CGPRect& rowRect, CExTableLayoutState& state);
    void DrawBorders();
    void DrawMerges();
    void DrawMerged(CExTableRange* merge, bool current);
    void DrawSelection();
    void DrawEdited();
    void HighlightHeaders(const CExTableRange& range, bool current);
    void HighlightRow(int32_t row, int state, bool first);
    void HighlightColumn(int32_t column, int state, bool first);
    void DrawRowNumbers();
    void DrawColumnLetters();
    bool MeetsClip(const CGPRect& rect) const;
    // The axis limit of the walk: the rectangle's end, or the clip's when nearer.
    int32_t WalkLimit(bool rows) const;
    CGPRect RangeOnSurface(const CExTableRange& range) const;

    CExTable& m_grid;
    IGPSurface* m_surface;
    CGPRect m_rect;
    IGPPainterExTable* m_painter;
    const CExTableDrawInfo* m_info; // may be null
    CExTableDrawInfo m_noInfo;
    int32_t m_headerWidth = 0;
    int32_t m_headerHeight = 0;
    CGPRect m_cellArea;
    CIntRangeSet m_highlightedRows;
    CIntRangeSet m_highlightedColumns;
    CExTableRange* m_editedMerge = nullptr;
    CExTableCell* m_editedCell = nullptr;
    CGPRect m_editedRect;
    CExTableCellDrawInfo m_editedInfo;
};
