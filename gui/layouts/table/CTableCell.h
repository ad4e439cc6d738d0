#pragma once

#include <cstdint>

#include "gui/layouts/table/CTableSeat.h"

class CLKSubTable;
class CTableColumn;
class CTableRow;

// A cell of a table: its index is row x stride + column, where the stride is the column
// count of the cell array that holds it (which differs from the table's column count until
// the array is rebuilt). Its owner is the column table; its table the one that holds it
// (not counted). An axis whose mode is shared takes its mode, value, bounds and consult size
// from the column (horizontal) or the row (vertical); an axis whose alignment is shared
// takes the alignment the same way. While the cell measures and runs its passes the style
// sheets of the ranges covering it stand on the context's stack (see note [range sheets]
// in CTableCell.cpp).
class CTableCell : public CTableSeat
{
public:
    CTableCell(IGPWidget2* owner, CLKSubTable* table, uint32_t count);

    // IGPWidgetPlacer
    uint8_t GetAlign(bool horizontal) override;
    uint8_t GetArrangeType(uint8_t axis) override;
    int32_t GetFixedValue(uint8_t axis) override;
    int32_t GetMinSize(uint8_t axis) override;
    int32_t GetMaxSize(uint8_t axis) override;
    int32_t GetConsultSize(ArrangeContext* context, uint8_t axis) override;
    int32_t GetStoredSize(uint8_t axis) override;
    void MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height) override;
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;
    void DoVertArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // IQXVObject
    // The seat's keys, then "cell.row" and "cell.column" (see note [cell keys] in
    // CTableCell.cpp).
    void SaveProperties(IBDPropBag* properties) override;

    // IGPWidgetSeatImpl
    IGPWidgetSeatImpl* CloneFor(IGPWidget2* owner) override;
    // See note [cell rectangle] in CTableCell.cpp.
    void GetRectThrough(CGPRect* out, const SeatRecorderPair* recorders) override;
    // Requests 1 to 4 go to the table's OnCellRequest.
    void OnBubbled(uint8_t code, CWidgetRequest* request) override;
    // A seat of a nested table stands in that table's coordinates: rectangles and points
    // asked through it are moved by where the table stands.
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;
    // -1 when the array holding the cell has no columns.
    int32_t GetRow();
    int32_t GetColumn();
    CTableRow* GetRowSeat();
    CTableColumn* GetColumnSeat();

protected:
    CTableCell(CTableCell& source, IGPWidget2* owner);
    ~CTableCell() override = default;

    uint32_t GetOrigin(const CLKSubTable& table) const override;

private:
    // The row or column seat the axis takes shared settings from; null without one.
    IGPWidgetSeatBase* SharedFrom(uint8_t axis);
};
