#include "gui/layouts/table/CTableSpan.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "gui/layouts/table/CLKSubTable.h"

CTableSpan::CTableSpan(CLKSubTable* table, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                       int32_t lastColumn)
    : CWidgetSeatRangeNode(table, 1, firstRow, firstColumn, lastRow, lastColumn)
{
}

// The cells are those the passes place the span over (ClampRowRange, ClampColumnRange): a
// span reaching past the table comes back over the same cells, and the table that reads it
// grows no further than the one saved.
void CTableSpan::SaveProperties(IBDPropBag* properties)
{
    CWidgetSeatRangeNode::SaveProperties(properties);
    auto* table = dynamic_cast<CLKSubTable*>(GetOwner());
    if (properties == nullptr || table == nullptr)
        return;
    int32_t firstRow = GetRangeValue(0);
    int32_t firstColumn = GetRangeValue(1);
    int32_t lastRow = GetRangeValue(2);
    int32_t lastColumn = GetRangeValue(3);
    if (!table->ClampRowRange(&firstRow, &lastRow) || !table->ClampColumnRange(&firstColumn, &lastColumn))
        return;
    const int32_t rows = lastRow - firstRow + 1;
    const int32_t columns = lastColumn - firstColumn + 1;
    properties->SetInt("cell.row", &firstRow);
    properties->SetInt("cell.column", &firstColumn);
    properties->SetInt("cell.rows", &rows);
    properties->SetInt("cell.columns", &columns);
}

IGPWidgetSeatImpl* CTableSpan::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableSpan(*this, owner);
}
