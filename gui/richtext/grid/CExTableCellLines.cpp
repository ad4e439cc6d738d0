#include "GP/IGPPainterExTable.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableColors.h"
#include "gui/richtext/grid/CExTableRange.h"

// How border words become painter lines: a border around a rectangle, and the lines of one
// cell of the cell pass.

namespace {

enum class GridLineDirection : uint8_t
{
    Horizontal,
    Vertical,
};

struct GridLinePen
{
    uint8_t strokes;
    uint32_t color;
};

GPBorderLine MakeGridBorderLine(const GridLinePen& pen, uint8_t mode, GridLineDirection direction,
                                bool lengthenStart, bool lengthenEnd)
{
    GPBorderLine line{};
    line.lineCount = pen.strokes;
    line.style = mode;
    line.direction[0] = direction == GridLineDirection::Vertical ? 1 : 0;
    line.direction[1] = lengthenStart ? 1 : 0;
    line.direction[2] = lengthenEnd ? 1 : 0;
    line.color = pen.color;
    return line;
}

void DrawGridBorderLine(IGPPainterExTable& painter, IGPSurface* surface, int x1, int y1, int x2, int y2,
                        const GridLinePen& pen, uint8_t mode, GridLineDirection direction)
{
    const GPBorderLine line = MakeGridBorderLine(pen, mode, direction, false, false);
    painter.DrawBorderLine(surface, x1, y1, x2, y2, &line);
}

// The extra lines of bits 26-31, each across the rectangle with mode 0.
void DrawExtraGridLines(IGPPainterExTable& painter, IGPSurface* surface, const CGPRect& r, uint32_t border,
                        const GridLinePen& pen)
{
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    struct Extra
    {
        int x1, y1, x2, y2;
    };
    const Extra extras[] = {
        {r.left, r.bottom, r.right, r.top}, // 26 bottom-left to top-right
        {r.left, r.top, r.right, r.bottom}, // 27 top-left to bottom-right
        {r.left, cy, cx, r.top},            // 28 middle left to middle top
        {cx, r.bottom, r.right, cy},        // 29 middle bottom to middle right
        {r.left, cy, cx, r.bottom},         // 30 middle left to middle bottom
        {cx, r.top, r.right, cy},           // 31 middle top to middle right
    };
    for (int i = 0; i < 6; ++i) {
        if ((border & (1u << (CExTableColors::kExtraLinesShift + i))) != 0)
            DrawGridBorderLine(painter, surface, extras[i].x1, extras[i].y1, extras[i].x2, extras[i].y2, pen,
                               0, GridLineDirection::Horizontal);
    }
}

// Where the cell lies in its styled range, and the range's edge bits.
struct RangePlace
{
    bool firstRow, lastRow, firstColumn, lastColumn;
    bool top, bottom, left, right;
};

} // namespace

bool CExTableColors::DrawBorder(IGPPainterExTable* painter, IGPSurface* surface, const CGPRect& rect,
                                uint32_t border, uintptr_t owner, bool withExtras)
{
    const uint32_t color = ReadBorderColor(border, owner);
    if (painter == nullptr || color == kNoColor)
        return false;
    const GridLinePen pen{static_cast<uint8_t>((border >> kBorderThicknessShift) & 3), color};
    const bool wide = ((border >> kBorderWidthShift) & 3) != 0;
    const bool left = (border & kBorderLeft) != 0;
    const bool top = (border & kBorderTop) != 0;
    const bool right = (border & kBorderRight) != 0;
    const bool bottom = (border & kBorderBottom) != 0;
    CGPRect r = rect;
    if (wide)
        r.InflateSides(left ? 1 : 0, top ? 1 : 0, right ? 1 : 0, bottom ? 1 : 0);
    const uint8_t leadingMode = wide ? 2 : 0;
    const uint8_t trailingMode = wide ? 1 : 0;
    struct Edge
    {
        bool on;
        int x1, y1, x2, y2;
        uint8_t mode;
        GridLineDirection direction;
        bool start, end;
    };
    const Edge edges[] = {
        {left, r.left, r.top, r.left, r.bottom, leadingMode, GridLineDirection::Vertical, top, bottom},
        {top, r.left, r.top, r.right, r.top, leadingMode, GridLineDirection::Horizontal, left, right},
        {right, r.right, r.top, r.right, r.bottom, trailingMode, GridLineDirection::Vertical, top, bottom},
        {bottom, r.left, r.bottom, r.right, r.bottom, trailingMode, GridLineDirection::Horizontal, left,
         right},
    };
    for (const Edge& e : edges) {
        if (!e.on || pen.strokes == 0)
            continue;
        const GPBorderLine line = MakeGridBorderLine(pen, e.mode, e.direction, e.start, e.end);
        painter->DrawBorderLine(surface, e.x1, e.y1, e.x2, e.y2, &line);
    }
    if (withExtras)
        DrawExtraGridLines(*painter, surface, r, border, pen);
    return true;
}

namespace {

// One direction of a wide styled border, seen along its lines: the lines stand across the
// a axis (at a0 + outer and a1 - inner) and run along the b axis. For vertical lines a is x
// and b is y; for horizontal lines the other way round.
struct WideLineView
{
    bool vertical;
    int a0, a1, b0, b1;
    bool firstA, lastA, edgeA0, edgeA1; // place in the range across the lines, and its edges
    bool firstB, lastB, edgeB0, edgeB1; // place along the lines, and its edges
};

struct WideLineWidths
{
    int outer;
    int inner;
};

void DrawWideLineAt(IGPPainterExTable& painter, IGPSurface* surface, const WideLineView& v, int a, int from,
                    int to, const GridLinePen& pen, uint8_t mode)
{
    if (v.vertical)
        DrawGridBorderLine(painter, surface, a, from, a, to, pen, mode, GridLineDirection::Vertical);
    else
        DrawGridBorderLine(painter, surface, from, a, to, a, pen, mode, GridLineDirection::Horizontal);
}

void DrawWideCapAt(IGPPainterExTable& painter, IGPSurface* surface, const WideLineView& v, int b, int from,
                   int to, const GridLinePen& pen, uint8_t mode)
{
    if (v.vertical)
        DrawGridBorderLine(painter, surface, from, b, to, b, pen, mode, GridLineDirection::Horizontal);
    else
        DrawGridBorderLine(painter, surface, b, from, b, to, pen, mode, GridLineDirection::Vertical);
}

// The lines of one direction; with cross the other direction is drawn too and meets these.
// Answers whether the default line at the b1 end must be drawn (last place with its edge
// clear and no crossing lines).
bool DrawWideLines(IGPPainterExTable& painter, IGPSurface* surface, const WideLineView& v, bool cross,
                   const WideLineWidths& w, const GridLinePen& pen)
{
    int from = v.b0;
    int to = v.b1;
    if (cross) {
        from = v.firstB && !v.edgeB0 ? v.b0 : v.b0 + w.outer;
        to = v.lastB && !v.edgeB1 ? v.b1 : v.b1 - w.inner;
    } else {
        from = v.firstB && v.edgeB0 ? v.b0 + w.outer : v.b0;
        to = v.lastB && v.edgeB1 ? v.b1 - w.inner : v.b1;
    }
    if (v.edgeA0 || !v.firstA)
        DrawWideLineAt(painter, surface, v, v.a0 + w.outer, from, to, pen, 1);
    if (v.edgeA1 || !v.lastA)
        DrawWideLineAt(painter, surface, v, v.a1 - w.inner, from, to, pen, 2);
    if (cross)
        return false;
    if (v.firstB && v.edgeB0)
        DrawWideCapAt(painter, surface, v, v.b0 + w.outer, v.a0 + w.outer, v.a1 - w.inner, pen, 1);
    if (v.lastB && v.edgeB1)
        DrawWideCapAt(painter, surface, v, v.b1 - w.inner, v.a0 + w.outer, v.a1 - w.inner, pen, 2);
    return v.lastB && !v.edgeB1;
}

} // namespace

void CExTableColors::DrawStyledRangeLines(IGPPainterExTable& painter, IGPSurface* surface, const CGPRect& r,
                                          const CExTableLineInfo& info, bool& drawBottom, bool& drawRight)
{
    const uint32_t word = info.rangeBorder;
    const uint32_t color = ReadBorderColor(word, reinterpret_cast<uintptr_t>(info.range));
    if (color == kNoColor)
        return;
    const bool horizontal = (word & kOwnHorizontal) != 0 && (word & kHideHorizontal) == 0;
    const bool vertical = (word & kOwnVertical) != 0 && (word & kHideVertical) == 0;
    drawBottom = (word & kOwnHorizontal) == 0;
    drawRight = (word & kOwnVertical) == 0;
    const int widthBits = static_cast<int>((word >> kBorderWidthShift) & 3);
    if (widthBits == 0) {
        const GridLinePen pen{static_cast<uint8_t>((word >> kBorderThicknessShift) & 3), color};
        if (horizontal)
            DrawGridBorderLine(painter, surface, r.left, r.bottom, r.right, r.bottom, pen, 0,
                               GridLineDirection::Horizontal);
        if (vertical)
            DrawGridBorderLine(painter, surface, r.right, r.top, r.right, r.bottom, pen, 0,
                               GridLineDirection::Vertical);
    } else {
        const int width = widthBits + 1;
        const WideLineWidths widths{width - width / 2, width / 2};
        const GridLinePen pen{static_cast<uint8_t>((word >> kBorderInnerShift) & 3), color};
        const CGPRect& cells = info.rangeCells;
        const bool firstRow = info.row == cells.top, lastRow = info.row == cells.bottom;
        const bool firstColumn = info.column == cells.left, lastColumn = info.column == cells.right;
        const bool t = (word & kBorderTop) != 0, b = (word & kBorderBottom) != 0;
        const bool l = (word & kBorderLeft) != 0, rt = (word & kBorderRight) != 0;
        if (vertical) {
            const WideLineView view{true, r.left,   r.right, r.top, r.bottom, firstColumn, lastColumn, l,
                                    rt,   firstRow, lastRow, t,     b};
            drawBottom = DrawWideLines(painter, surface, view, horizontal, widths, pen) || drawBottom;
        }
        if (horizontal) {
            const WideLineView view{false, r.top, r.bottom,    r.left,     r.right, firstRow, lastRow,
                                    t,     b,     firstColumn, lastColumn, l,       rt};
            drawRight = DrawWideLines(painter, surface, view, vertical, widths, pen) || drawRight;
        }
    }
    if (info.borderCopied)
        DrawExtraGridLines(painter, surface, r, word,
                           GridLinePen{static_cast<uint8_t>((word >> kBorderThicknessShift) & 3), color});
}

// The cell pass's table for one cell, in order:
//   0. column 0 with a row indentation, row 0 with a column indentation: the edge moves in
//      and a grid line marks it; the moved rectangle is used from here on;
//   1. the cell's own border word, if it has one, leaving out the default line of each
//      edge it draws;
//   2. else the lines of the first styled range holding the cell, if any;
//   3. the default bottom and right grid lines not left out.
void CExTableColors::DrawCellLines(CExTable* grid, IGPPainterExTable* painter, IGPSurface* surface,
                                   const CGPRect& cell, const CExTableLineInfo& info)
{
    if (painter == nullptr)
        return;
    CGPRect r = cell;
    if (info.column == 0 && info.rowIndent > 0) {
        r.left += info.rowIndent;
        painter->DrawGridLine(surface, r.left, r.top, r.left, r.bottom);
    }
    if (info.row == 0 && info.columnIndent > 0) {
        r.top += info.columnIndent;
        painter->DrawGridLine(surface, r.left, r.top, r.right, r.top);
    }
    bool drawBottom = true;
    bool drawRight = true;
    const CExTableCell* own = grid != nullptr ? grid->GetCell(info.row, info.column, false) : nullptr;
    if (own != nullptr && (own->GetFlags() & CExTableCell::kOwnBorder) != 0) {
        const uint32_t word = own->GetBorder();
        if (DrawBorder(painter, surface, r, word, reinterpret_cast<uintptr_t>(own), true)) {
            drawBottom = (word & kBorderBottom) == 0;
            drawRight = (word & kBorderRight) == 0;
        }
    } else if (info.range != nullptr) {
        DrawStyledRangeLines(*painter, surface, r, info, drawBottom, drawRight);
    }
    if (drawBottom)
        painter->DrawGridLine(surface, r.left, r.bottom, r.right, r.bottom);
    if (drawRight)
        painter->DrawGridLine(surface, r.right, r.top, r.right, r.bottom);
}
