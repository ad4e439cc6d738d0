/*
 * Hands out a row's cells and raises the grid's flag, when one was given, as cells are made or
 * inserted.
 */
#include "gui/richtext/grid/CExTableRow.h"

#include <new>

#include "gui/richtext/grid/CExTableCell.h"

CExTableCell* CExTableRow::GetCell(int32_t column, bool create)
{
    return static_cast<CExTableCell*>(GetAt(column, create));
}

CExTableElem* CExTableRow::MakeElement()
{
    // Set before allocating, so a failed allocation, which returns null, raises it too.
    if (m_cellsChanged != nullptr)
        *m_cellsChanged = true;
    return new (std::nothrow) CExTableCell;
}

void CExTableRow::OnInserted(int32_t, const CExTableElem*)
{
    if (m_cellsChanged != nullptr)
        *m_cellsChanged = true;
}
