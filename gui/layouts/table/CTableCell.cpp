#include "gui/layouts/table/CTableCell.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "GP/WidgetStateRecord.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/styles/CGPStyleSheetList.h"

// note [range sheets]
// While a cell measures and runs its passes, and the context carries a style-sheet stack,
// the sheets of the range seats over the cell stand on that stack: every range of the
// cell's table that has a sheet and covers the cell's row and column (the rows ordered and
// clamped to the table, the columns through ClampColumnRange), then the ranges of the table
// above, with the cell standing in the holding row's place and the same column, as long as
// that table has a cell there. The sheets are pushed before the cell's step and popped
// after it.
//
// note [cell rectangle]
// A cell's rectangle is the intersection of its row's and its column's: the column's
// extent across (moved into the cell's table) and, along, the part of the row that its
// cells stand in. A cell that holds a widget answers instead where the pass placed it,
// inside that intersection, since its column's margins and its own alignment place the
// widget there; so the intersection is what an empty cell (which no pass places) answers,
// for instance to a derived table that draws it itself. Without a row or a column seat the
// cell answers its own rectangle.

namespace {

bool RangeCoversCell(CLKSubTable* table, CWidgetSeatRangeNode* range, int32_t row, int32_t column)
{
    int32_t firstRow = range->GetRangeValue(0);
    int32_t firstColumn = range->GetRangeValue(1);
    int32_t lastRow = range->GetRangeValue(2);
    int32_t lastColumn = range->GetRangeValue(3);
    if (!table->ClampRowRange(&firstRow, &lastRow) || !table->ClampColumnRange(&firstColumn, &lastColumn))
        return false;
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

void CollectRangeSheets(CTableCell* cell, CGPStyleSheetList* sheets)
{
    CLKSubTable* table = cell->GetTable();
    int32_t row = cell->GetRow();
    const int32_t column = cell->GetColumn();
    while (table != nullptr && row >= 0 && column >= 0) {
        if (CWidgetSeatList* ranges = table->GetRangeList()) {
            CWidgetSeatListNode* sentinel = ranges->GetSentinel();
            for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next()) {
                auto* range = dynamic_cast<CWidgetSeatRangeNode*>(node);
                if (range != nullptr && range->HasStyleSheet() &&
                    RangeCoversCell(table, range, row, column) && !sheets->Add(range->GetStyleSheet()))
                    return;
            }
        }
        CTableRow* holder = table->GetHolder();
        CLKSubTable* above = table->GetParentTable();
        if (holder == nullptr || above == nullptr)
            return;
        row = holder->GetPosition();
        if (above->CellAt(row, column) == nullptr)
            return;
        table = above;
    }
}

// The range sheets of a cell on the context's stack for the scope; see note [range sheets].
class RangeSheetScope
{
public:
    RangeSheetScope(CTableCell* cell, ArrangeContext* context)
    {
        WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
        m_stack = state != nullptr ? dynamic_cast<CGPStyleSheetStack*>(state->styleSheets) : nullptr;
        if (m_stack == nullptr)
            return;
        CollectRangeSheets(cell, &m_sheets);
        m_sheets.PushAll(m_stack);
    }
    ~RangeSheetScope()
    {
        if (m_stack != nullptr)
            m_sheets.PopAll(m_stack);
    }
    RangeSheetScope(const RangeSheetScope&) = delete;
    RangeSheetScope& operator=(const RangeSheetScope&) = delete;

private:
    CGPStyleSheetStack* m_stack;
    CGPStyleSheetList m_sheets;
};

} // namespace

CTableCell::CTableCell(IGPWidget2* owner, CLKSubTable* table, uint32_t count)
    : CTableSeat(owner, table, count)
{
}

CTableCell::CTableCell(CTableCell& source, IGPWidget2* owner) : CTableSeat(source, owner) {}

// note [cell keys]
// A saved cell names where it stands, so that a form reader puts its child back into the
// same cell: "cell.row" and "cell.column", 0-based. A span seat (CTableSpan) names its first
// cell the same way and adds "cell.rows" and "cell.columns", its extent; a reader takes an
// absent extent as 1 and makes a span whenever one of the two is present, so that a span of
// one cell stays a span.
void CTableCell::SaveProperties(IBDPropBag* properties)
{
    CTableSeat::SaveProperties(properties);
    if (properties == nullptr)
        return;
    const int32_t row = GetRow();
    const int32_t column = GetColumn();
    if (row < 0 || column < 0)
        return;
    properties->SetInt("cell.row", &row);
    properties->SetInt("cell.column", &column);
}

IGPWidgetSeatImpl* CTableCell::CloneFor(IGPWidget2* owner)
{
    return new (std::nothrow) CTableCell(*this, owner);
}

// See note [cell rectangle].
void CTableCell::GetRectThrough(CGPRect* out, const SeatRecorderPair* recorders)
{
    CTableSeat::GetRectThrough(out, recorders);
    if (out == nullptr || GetWidget() != nullptr || GetTable() == nullptr)
        return;
    CLKLayoutTable* top = GetTable()->GetColumnTable();
    CTableColumn* column = top != nullptr ? top->ColumnSeatAt(GetColumn()) : nullptr;
    CTableRow* row = GetTable()->RowSeatAt(GetRow());
    if (column == nullptr || row == nullptr)
        return;
    CGPRect across;
    column->GetRectThrough(&across, recorders);
    across.Offset(-GetTable()->GetLeftInColumnTable(), 0);
    const CGPRect along = row->GetCellsRect(recorders);
    *out = CGPRect(across.left, along.top, across.right, along.bottom);
}

uint32_t CTableCell::GetOrigin(const CLKSubTable& table) const
{
    return table.GetCellOrigin();
}

int32_t CTableCell::GetRow()
{
    const int32_t stride = GetTable() != nullptr ? GetTable()->GetCellArrayColumns() : 0;
    return stride > 0 ? GetPosition() / stride : -1;
}

int32_t CTableCell::GetColumn()
{
    const int32_t stride = GetTable() != nullptr ? GetTable()->GetCellArrayColumns() : 0;
    return stride > 0 ? GetPosition() % stride : -1;
}

CTableRow* CTableCell::GetRowSeat()
{
    return GetTable() != nullptr ? GetTable()->GetRow(GetRow()) : nullptr;
}

CTableColumn* CTableCell::GetColumnSeat()
{
    return GetTable() != nullptr ? GetTable()->GetColumnSeat(GetColumn()) : nullptr;
}

IGPWidgetSeatBase* CTableCell::SharedFrom(uint8_t axis)
{
    if (axis == 0)
        return GetColumnSeat();
    return GetRowSeat();
}

uint8_t CTableCell::GetAlign(bool horizontal)
{
    if (!IsAlignShared(horizontal))
        return GetOwnAlign(horizontal);
    IGPWidgetSeatBase* shared = SharedFrom(horizontal ? 0 : 1);
    return shared != nullptr ? shared->GetAlign(horizontal) : 1;
}

uint8_t CTableCell::GetArrangeType(uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetArrangeType(axis) : CTableSeat::GetArrangeType(axis);
}

int32_t CTableCell::GetFixedValue(uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetFixedValue(axis) : CTableSeat::GetFixedValue(axis);
}

int32_t CTableCell::GetMinSize(uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetMinSize(axis) : CTableSeat::GetMinSize(axis);
}

int32_t CTableCell::GetMaxSize(uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetMaxSize(axis) : CTableSeat::GetMaxSize(axis);
}

int32_t CTableCell::GetConsultSize(ArrangeContext* context, uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetConsultSize(context, axis)
                             : CTableSeat::GetConsultSize(context, axis);
}

int32_t CTableCell::GetStoredSize(uint8_t axis)
{
    IGPWidgetSeatBase* shared = IsModeShared(axis) ? SharedFrom(axis) : nullptr;
    return shared != nullptr ? shared->GetStoredSize(axis) : CTableSeat::GetStoredSize(axis);
}

void CTableCell::MeasureSeat(ArrangeContext* context, int32_t* width, int32_t* height)
{
    RangeSheetScope sheets(this, context);
    CTableSeat::MeasureSeat(context, width, height);
}

void CTableCell::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RangeSheetScope sheets(this, context);
    CTableSeat::DoHorzArrange(context, parent);
}

void CTableCell::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    RangeSheetScope sheets(this, context);
    CTableSeat::DoVertArrange(context, parent);
}

void CTableCell::OnBubbled(uint8_t code, CWidgetRequest* request)
{
    if (code >= 1 && code <= 4 && GetTable() != nullptr)
        GetTable()->OnCellRequest(this, code, request);
}

void CTableCell::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    // Only placed requests read the table: others (a chooser letting go of its rows) may come
    // after the table went.
    const bool placed =
        code == kRequestRectInWindow || code == kRequestRectInRoot || code == kRequestFindRect;
    if (placed && GetTable() != nullptr)
        GetTable()->PlaceNestedRequest(code, request);
    CTableSeat::BubbleRequest(code, request);
}
