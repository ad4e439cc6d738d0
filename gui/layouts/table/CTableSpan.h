#pragma once

#include <cstdint>

#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

class CLKSubTable;

// A span seat of a table: a range seat over a rectangle of the owner table's cells, its
// values (first row, first column, last row, last column) as CLKSubTable::AddRange gives
// them. Saved, it names the cells it covers (see note [cell keys] in CTableCell.cpp).
class CTableSpan final : public CWidgetSeatRangeNode
{
public:
    CTableSpan(CLKSubTable* table, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
               int32_t lastColumn);

    // IQXVObject
    // The seat's keys, then "cell.row", "cell.column", "cell.rows" and "cell.columns" of
    // the cells the span covers in its table; no cell keys when it covers none.
    void SaveProperties(IBDPropBag* properties) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;

private:
    CTableSpan(CTableSpan& source, IGPWidget2* owner) : CWidgetSeatRangeNode(source, owner) {}
    ~CTableSpan() override = default;
};
