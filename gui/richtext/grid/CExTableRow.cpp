#include "gui/richtext/grid/CExTableRow.h"

#include <new>

#include "gui/richtext/grid/CExTableCell.h"

CExTableCell* CExTableRow::GetCell(int32_t column, bool create)
{
    return static_cast<CExTableCell*>(GetAt(column, create));
}

CExTableElem* CExTableRow::MakeElement()
{
    return new (std::nothrow) CExTableCell;
}
