/*
 * Adapts the grid-bound colour interface to the shared colour holder by adding the stored grid
 * pointer to each call. Setters pass their arguments through unchecked, since the holder does the
 * null and kind tests. Getters differ by source: row and column colours arrive as plain values and
 * are tested against kNoColor, while fills are read through a temporary brush that is copied out
 * on success.
 */
#include "gui/richtext/grid/CExTableColorPart.h"

#include "common/graphics/CGPBrush.h"
#include "gui/richtext/grid/CExTableColors.h"

namespace {

bool SetColorBrush(uint32_t color, CGPBrush* brush)
{
    // Testing before the write keeps the caller's brush unchanged for an uncoloured row or column.
    if (color == CExTableColors::kNoColor || brush == nullptr)
        return false;
    brush->SetColor(color);
    return true;
}

// A fill is read into a brush of its own first, so that a fill without colour leaves the
// caller's brush as it was.
template <typename Read> bool ReadIntoBrush(CGPBrush* brush, Read read)
{
    if (brush == nullptr)
        return false;
    CGPBrush own;
    // The reader may already have changed its brush when it answers false, so the copy must wait
    // for its answer.
    if (!read(&own))
        return false;
    *brush = own;
    return true;
}

} // namespace

bool CExTableColorPart::GetRowColor(int row, CGPBrush* brush)
{
    return SetColorBrush(GetSharedColorTable()->GetRowColor(m_grid, row), brush);
}

bool CExTableColorPart::GetColumnColor(int column, CGPBrush* brush)
{
    return SetColorBrush(GetSharedColorTable()->GetColumnColor(m_grid, column), brush);
}

bool CExTableColorPart::GetCellFill(int row, int column, CGPBrush* brush)
{
    // The holder's ReadFill sets both colours before it reports that the first is kNoColor, hence
    // the detour through ReadIntoBrush. The lambda captures by reference, which holds because it
    // runs before this call returns.
    return ReadIntoBrush(
        brush, [&](CGPBrush* into) { return GetSharedColorTable()->GetCellFill(m_grid, row, column, into); });
}

void CExTableColorPart::SetRowColor(int row, uint32_t color)
{
    GetSharedColorTable()->SetRowColor(m_grid, row, color);
}

void CExTableColorPart::SetColumnColor(int column, uint32_t color)
{
    GetSharedColorTable()->SetColumnColor(m_grid, column, color);
}

void CExTableColorPart::SetCellColor(int row, int column, uint32_t color)
{
    GetSharedColorTable()->SetCellColor(m_grid, row, column, color);
}

void CExTableColorPart::SetCellBorder(int row, int column, const GPCellBorderDesc* border)
{
    GetSharedColorTable()->SetCellBorder(m_grid, row, column, border);
}

void CExTableColorPart::SetCellFill(int row, int column, int kind, const GPCellFillDesc* fill)
{
    GetSharedColorTable()->SetCellFill(m_grid, row, column, kind, fill);
}

bool CExTableColorPart::GetRangeFill(const CExTableRanges* ranges, CGPBrush* brush)
{
    // False covers both a list without any styled twin and a twin whose fill has no colour.
    return ReadIntoBrush(
        brush, [&](CGPBrush* into) { return GetSharedColorTable()->GetRangeFill(m_grid, ranges, into); });
}

void CExTableColorPart::SetRangeColor(const CExTableRanges* ranges, uint32_t color)
{
    GetSharedColorTable()->SetRangeColor(m_grid, ranges, color);
}

void CExTableColorPart::SetRangeBorder(const CExTableRanges* ranges, const GPCellBorderDesc* border,
                                       bool copy)
{
    GetSharedColorTable()->SetRangeBorder(m_grid, ranges, border, copy);
}

void CExTableColorPart::SetRangeFill(const CExTableRanges* ranges, int kind, const GPCellFillDesc* fill,
                                     bool copy)
{
    GetSharedColorTable()->SetRangeFill(m_grid, ranges, kind, fill, copy);
}
