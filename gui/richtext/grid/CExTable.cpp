#include "gui/richtext/grid/CExTable.h"

#include "GP/IGPPainter.h"
#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableCell.h"
#include "gui/richtext/grid/CExTableCellTexter.h"
#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRow.h"
#include "gui/richtext/grid/input/CExTableEditState.h"

// note [cell index]
// Through the tables a cell is three reads scattered over the heap (the row, its page list
// and a page) among the cells' texters. The grid therefore keeps every cell also in one
// index by place, where reading a cell is one read. The tables stay the truth: the rows and
// their cell tables set m_cellsChanged whenever a cell is made or cells move (a row or a
// cell inserted, one carried past the end deleted), and the next read builds the index
// again from the tables. A cell the grid makes itself goes straight into a current index,
// so filling a grid cell by cell never builds it again.

CExTable::CExTable(int32_t rowCount, int32_t columnCount)
    : m_flags(kMeasureRowHeader | kMeasureColumnHeader | kEditable), m_rows(rowCount, &m_cellsChanged),
      m_columns(columnCount)
{
}

// The range lists go first: their ranges keep nothing of the rows and columns. The edit
// state must not name a grid that is gone.
CExTable::~CExTable()
{
    ForgetEditedGrid(this);
    m_styled.RemoveAll();
    m_merges.RemoveAll();
    m_selection.RemoveAll();
}

void CExTable::SetFlag(uint16_t flag, bool on)
{
    m_flags = static_cast<uint16_t>(on ? (m_flags | flag) : (m_flags & ~flag));
}

CExTableRow* CExTable::GetRow(int32_t row, bool create)
{
    return static_cast<CExTableRow*>(m_rows.GetAxis(row, create));
}

CExTableAxis* CExTable::GetColumn(int32_t column, bool create)
{
    return m_columns.GetAxis(column, create);
}

// A plain read of a current index is most of a drawing's and a hit test's reads: it goes
// straight to the index, and every other call the whole way.
CExTableCell* CExTable::GetCell(int32_t row, int32_t column, bool create, uint8_t* hAlign, uint8_t* vAlign)
{
    if (create || hAlign != nullptr || vAlign != nullptr || m_cellsChanged)
        return FindOrMakeCell(row, column, create, hAlign, vAlign);
    if (!m_columns.IsAddressable(column) || !m_rows.IsAddressable(row))
        return nullptr;
    return m_cellIndex.Find(row, column);
}

// Out of line, so that GetCell's own path needs no registers saved.
[[gnu::noinline]] CExTableCell* CExTable::FindOrMakeCell(int32_t row, int32_t column, bool create,
                                                         uint8_t* hAlign, uint8_t* vAlign)
{
    if (hAlign != nullptr || vAlign != nullptr)
        ReadAligns(row, column, hAlign, vAlign);
    if (!m_columns.IsAddressable(column))
        return nullptr;
    if (create)
        return MakeCell(row, column);
    if (!m_rows.IsAddressable(row))
        return nullptr;
    if (m_cellsChanged && !RefreshCellIndex())
        return FindCellInRow(row, column);
    return m_cellIndex.Find(row, column);
}

void CExTable::ReadAligns(int32_t row, int32_t column, uint8_t* hAlign, uint8_t* vAlign) const
{
    if (hAlign != nullptr) {
        const CExTableAxis* axis = m_columns.FindAxis(column);
        const uint8_t own = axis != nullptr ? axis->GetAlign() : 0;
        *hAlign = own != 0 ? own : static_cast<uint8_t>(m_flags & kHAlignMask);
    }
    if (vAlign != nullptr) {
        const CExTableAxis* axis = m_rows.FindAxis(row);
        const uint8_t own = axis != nullptr ? axis->GetAlign() : 0;
        *vAlign = own != 0 ? own : static_cast<uint8_t>((m_flags & kVAlignMask) >> 4);
    }
}

CExTableCell* CExTable::MakeCell(int32_t row, int32_t column)
{
    CExTableRow* owner = GetRow(row, true);
    if (owner == nullptr)
        return nullptr;
    const bool indexCurrent = !m_cellsChanged;
    CExTableCell* cell = owner->GetCell(column, true);
    // Only this cell was made since the index was current.
    if (cell != nullptr && indexCurrent && m_cellsChanged)
        m_cellsChanged = !m_cellIndex.Add(row, column, cell);
    return cell;
}

CExTableCell* CExTable::FindCellInRow(int32_t row, int32_t column) const
{
    // Reads make no pages: a missing row or page is a missing cell.
    const auto* owner = static_cast<const CExTableRow*>(m_rows.FindAxis(row));
    return owner != nullptr ? static_cast<CExTableCell*>(owner->Find(column)) : nullptr;
}

// see note [cell index]
bool CExTable::RefreshCellIndex()
{
    if (!m_cellsChanged)
        return true;
    m_cellIndex.Clear();
    const CLQBinaryArray32& rows = m_rows.GetUsed();
    for (int32_t i = 0; i < rows.GetCount(); ++i) {
        const int32_t row = rows.GetAt(i);
        const auto* owner = static_cast<const CExTableRow*>(m_rows.FindAxis(row));
        const CLQBinaryArray32* columns = owner != nullptr ? &owner->GetUsed() : nullptr;
        for (int32_t j = 0; columns != nullptr && j < columns->GetCount(); ++j) {
            const int32_t column = columns->GetAt(j);
            if (!m_cellIndex.Add(row, column, static_cast<CExTableCell*>(owner->Find(column))))
                return false;
        }
    }
    m_cellsChanged = false;
    return true;
}

CExTableCell* CExTable::TopLeftCell(const CExTableRange* range, bool create)
{
    return range != nullptr ? GetCell(range->GetFirstRow(), range->GetFirstColumn(), create) : nullptr;
}

void CExTable::GetCellEdges(int32_t row, int32_t column, uint8_t edges[4])
{
    if (const CExTableCell* cell = GetCell(row, column, false); cell != nullptr && edges != nullptr)
        cell->GetEdges(edges);
}

void CExTable::GetCellEdges(const CExTableRange* range, uint8_t edges[4])
{
    if (const CExTableCell* cell = TopLeftCell(range, false); cell != nullptr && edges != nullptr)
        cell->GetEdges(edges);
}

void CExTable::SetCellEdges(int32_t row, int32_t column, const uint8_t edges[4])
{
    if (CExTableCell* cell = edges != nullptr ? GetCell(row, column, true) : nullptr)
        cell->SetEdges(edges);
}

void CExTable::SetCellEdges(const CExTableRange* range, const uint8_t edges[4])
{
    if (CExTableCell* cell = edges != nullptr ? TopLeftCell(range, true) : nullptr)
        cell->SetEdges(edges);
}

uint8_t CExTable::GetCellHAlign(int32_t row, int32_t column)
{
    const CExTableCell* cell = GetCell(row, column, false);
    return cell != nullptr ? cell->GetHAlign() : 0;
}

uint8_t CExTable::GetCellHAlign(const CExTableRange* range)
{
    const CExTableCell* cell = TopLeftCell(range, false);
    return cell != nullptr ? cell->GetHAlign() : 0;
}

void CExTable::SetCellHAlign(int32_t row, int32_t column, uint8_t align)
{
    if (CExTableCell* cell = GetCell(row, column, true))
        cell->SetHAlign(align);
}

void CExTable::SetCellHAlign(const CExTableRange* range, uint8_t align)
{
    if (CExTableCell* cell = TopLeftCell(range, true))
        cell->SetHAlign(align);
}

uint8_t CExTable::GetCellVAlign(int32_t row, int32_t column)
{
    const CExTableCell* cell = GetCell(row, column, false);
    return cell != nullptr ? cell->GetVAlign() : 0;
}

uint8_t CExTable::GetCellVAlign(const CExTableRange* range)
{
    const CExTableCell* cell = TopLeftCell(range, false);
    return cell != nullptr ? cell->GetVAlign() : 0;
}

void CExTable::SetCellVAlign(int32_t row, int32_t column, uint8_t align)
{
    if (CExTableCell* cell = GetCell(row, column, true))
        cell->SetVAlign(align);
}

void CExTable::SetCellVAlign(const CExTableRange* range, uint8_t align)
{
    if (CExTableCell* cell = TopLeftCell(range, true))
        cell->SetVAlign(align);
}

void CExTable::SetCellText(int32_t row, int32_t column, const char* text)
{
    if (CExTableCell* cell = GetCell(row, column, true))
        cell->SetText(text);
}

void CExTable::SetCellText(const CExTableRange* range, const char* text)
{
    if (CExTableCell* cell = TopLeftCell(range, true))
        cell->SetText(text);
}

void CExTable::SetCellObject(int32_t row, int32_t column, IQXVObject* object)
{
    if (CExTableCell* cell = GetCell(row, column, true))
        cell->SetObject(object);
}

void CExTable::SetCellObject(const CExTableRange* range, IQXVObject* object)
{
    if (CExTableCell* cell = TopLeftCell(range, true))
        cell->SetObject(object);
}

void CExTable::SetRowHeight(int32_t row, uint16_t pixels)
{
    m_rows.SetSize(row, pixels);
}

void CExTable::SetColumnWidth(int32_t column, uint16_t pixels)
{
    m_columns.SetSize(column, pixels);
}

void CExTable::SetRowHeaderWidth(uint8_t pixels)
{
    m_rowHeaderWidth = pixels;
    SetFlag(kMeasureRowHeader, pixels == kMeasuredHeader);
}

void CExTable::SetColumnHeaderHeight(uint8_t pixels)
{
    m_columnHeaderHeight = pixels;
    SetFlag(kMeasureColumnHeader, pixels == kMeasuredHeader);
}

void CExTable::SetDefaultHAlign(uint8_t align)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kHAlignMask) | (align & 0x0F));
}

void CExTable::SetDefaultVAlign(uint8_t align)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kVAlignMask) | ((align & 0x0F) << 4));
}

bool CExTable::IsResizable(bool columns) const
{
    return (m_flags & (columns ? kResizableColumns : kResizableRows)) != 0;
}

void CExTable::SetResizable(bool columns, bool on)
{
    SetFlag(columns ? kResizableColumns : kResizableRows, on);
}

uint8_t CExTable::GetRowAlign(int32_t row)
{
    const CExTableAxis* axis = m_rows.FindAxis(row);
    return axis != nullptr ? axis->GetAlign() : 0;
}

uint8_t CExTable::GetColumnAlign(int32_t column)
{
    const CExTableAxis* axis = m_columns.FindAxis(column);
    return axis != nullptr ? axis->GetAlign() : 0;
}

void CExTable::SetRowAlign(int32_t row, uint8_t align)
{
    if (CExTableAxis* axis = GetRow(row, true))
        axis->SetAlign(align);
}

void CExTable::SetColumnAlign(int32_t column, uint8_t align)
{
    if (CExTableAxis* axis = GetColumn(column, true))
        axis->SetAlign(align);
}

void CExTable::SetRowCellObjects(int32_t row, IQXVObject* widget, IGPPainter* painter)
{
    if (CExTableAxis* axis = GetRow(row, true))
        (void)axis->SetCellObjects(widget, painter);
}

void CExTable::SetColumnCellObjects(int32_t column, IQXVObject* widget, IGPPainter* painter)
{
    if (CExTableAxis* axis = GetColumn(column, true))
        (void)axis->SetCellObjects(widget, painter);
}

IQXVObject* CExTable::GetRowCellObjects(int32_t row, IGPPainter** painter)
{
    const CExTableAxis* axis = m_rows.FindAxis(row);
    return axis != nullptr ? axis->GetCellObjects(painter) : nullptr;
}

IQXVObject* CExTable::GetColumnCellObjects(int32_t column, IGPPainter** painter)
{
    const CExTableAxis* axis = m_columns.FindAxis(column);
    return axis != nullptr ? axis->GetCellObjects(painter) : nullptr;
}

void CExTable::SetEditable(bool editable)
{
    SetFlag(kEditable, editable);
    CExTableEditState* state = FindEditState();
    if (editable && state != nullptr && state->GetGrid() == this)
        state->SetEditing(true);
}
