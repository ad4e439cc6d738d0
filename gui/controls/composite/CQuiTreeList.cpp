/*
 * Serves the tree list's calls by passing them on to the content table of a list layout. Calls
 * about a row go through RowOf, which turns the handle into the table's own row seat or into null;
 * for null, setters leave everything as it is and getters answer 0, false or null, except where a
 * list-wide setting stands in. Cell calls go one step further, to the table that directly holds
 * the row, because a row's position counts only inside that table. List-wide settings go to the
 * content table itself.
 */
#include "gui/controls/composite/CQuiTreeList.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/TableCells.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

// The nothrow new hands AttachNewControl a null widget when memory runs out, instead of throwing.
IQuiControl* CQuiTreeList::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiTreeList>(new (std::nothrow) CLKLayoutList(
        CreatorBoolArgument(arguments, 0), CreatorBoolArgument(arguments, 1), 1));
}

CQuiTreeList::CQuiTreeList(CLKLayoutList* widget)
{
    AttachWidget(widget);
}

// Every row at any depth is a seat of the content table.
CTableRow* CQuiTreeList::RowOf(IGPWidgetSeat* row) const
{
    auto* seat = dynamic_cast<CTableRow*>(SeatImplOf(row));
    // The check compares with the content table and not with HoldingTable, so a row nested at any
    // depth passes as well.
    QXV_ASSERT(seat == nullptr || seat->GetOwner() == static_cast<IGPWidget2*>(Table()),
               "a row of another list was passed");
    return seat;
}

// Passing null through lets callers chain this after RowOf and test only the table. A table that
// is not null also proves the row is not null, which RemoveRow, GetCell and AddRowRange rely on
// when they use the seat.
CLKSubTable* CQuiTreeList::HoldingTable(CTableRow* row)
{
    return row != nullptr ? row->GetTable() : nullptr;
}

// An answer of 0 means either a gap of 0 or a list without a content table; the two can't be told
// apart here.
uint8_t CQuiTreeList::CQuiTreeListImpl::GetGap()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetRowLead() : 0;
}

void CQuiTreeList::CQuiTreeListImpl::SetGap(uint8_t gap)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetRowLead(gap);
}

uint8_t CQuiTreeList::CQuiTreeListImpl::GetIndent()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetIndent() : 0;
}

void CQuiTreeList::CQuiTreeListImpl::SetIndent(uint8_t indent)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetIndent(indent);
}

// The margins belong to the row's nested table, and nothing is kept for a row that has none. The
// call therefore has to come after the row has got its nested table.
void CQuiTreeList::CQuiTreeListImpl::SetRowChildMargins(IGPWidgetSeat* row, int8_t left, int8_t top,
                                                        int8_t right, int8_t bottom)
{
    CTableRow* seat = m_owner->RowOf(row);
    if (CLKSubTable* nested = seat != nullptr ? seat->GetNestedTable() : nullptr)
        nested->SetMargins(left, top, right, bottom);
}

// A horizontal 4 and a vertical 2 become left 4, top 2, right 4, bottom 2.
void CQuiTreeList::CQuiTreeListImpl::SetRowChildMarginsHV(IGPWidgetSeat* row, int8_t horizontal,
                                                          int8_t vertical)
{
    SetRowChildMargins(row, horizontal, vertical, horizontal, vertical);
}

uint8_t CQuiTreeList::CQuiTreeListImpl::GetRowIndent(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr ? seat->GetIndentByte() : 0;
}

void CQuiTreeList::CQuiTreeListImpl::SetRowIndent(IGPWidgetSeat* row, uint8_t indent)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetIndentByte(indent);
}

bool CQuiTreeList::CQuiTreeListImpl::GetRowIndentChildren(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr && seat->HasNodeFlag(kRowIndentsNested);
}

void CQuiTreeList::CQuiTreeListImpl::SetRowIndentChildren(IGPWidgetSeat* row, bool indent)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetNodeFlag(kRowIndentsNested, indent);
}

bool CQuiTreeList::CQuiTreeListImpl::GetRowKeepIndent(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr && seat->HasNodeFlag(kRowNoIndent);
}

// The value is stored without inversion: keep set to true sets kRowNoIndent, and false clears it.
void CQuiTreeList::CQuiTreeListImpl::SetRowKeepIndent(IGPWidgetSeat* row, bool keep)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetNodeFlag(kRowNoIndent, keep);
}

uint8_t CQuiTreeList::CQuiTreeListImpl::GetRowGap(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr ? seat->GetLead() : 0;
}

void CQuiTreeList::CQuiTreeListImpl::SetRowGap(IGPWidgetSeat* row, uint8_t gap)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetLead(gap);
}

// A row without a nested table, or a null row, gets the content table's own setting. That object
// is shared by the list, so changing it is not limited to the row asked about.
CSeatsArrangeSetting* CQuiTreeList::CQuiTreeListImpl::GetRowArrangeSetting(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    if (CLKSubTable* nested = seat != nullptr ? seat->GetNestedTable() : nullptr)
        return nested->GetRowSetting(true);
    return GetArrangeSetting();
}

IGPWidgetSeat* CQuiTreeList::CQuiTreeListImpl::AddRow(IGPWidgetSeat* parent)
{
    return InsertRow(nullptr, parent);
}

// A handle that is not a row seat is not refused: RowOf makes it null, so AddNestedRow sees the
// same as for no reference or no parent.
IGPWidgetSeat* CQuiTreeList::CQuiTreeListImpl::InsertRow(IGPWidgetSeat* reference, IGPWidgetSeat* parent)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->AddNestedRow(m_owner->RowOf(reference), m_owner->RowOf(parent))
                            : nullptr;
}

void CQuiTreeList::CQuiTreeListImpl::RemoveRow(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    // The position is an index among the holder's rows only, so the removal has to go to the
    // holder. The same index in the content table would name a different row when the row is
    // nested.
    if (CLKSubTable* holder = HoldingTable(seat))
        holder->RemoveRow(seat->GetPosition(), true);
}

IQuiControl* CQuiTreeList::CQuiTreeListImpl::GetRowControl(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    // A row that holds a nested table has no control to answer, so the flag is tested before the
    // attached widget is looked at.
    if (seat == nullptr || seat->HasNodeFlag(kRowHoldsTable))
        return nullptr;
    return ControlFromWidget(seat->GetAttached(), false);
}

void CQuiTreeList::CQuiTreeListImpl::SetRowControl(IGPWidgetSeat* row, IQuiControl* control)
{
    CTableRow* seat = m_owner->RowOf(row);
    CLKLayoutTable* table = m_owner->Table();
    IGPWidgetImpl* widget = WidgetForTable(table, control);
    // WidgetForTable answers null both for a null control and for a refused one. The test on
    // control tells them apart: a null control is passed on to the table as a null widget, while a
    // refused one leaves the row as it was.
    if (seat != nullptr && (widget != nullptr || control == nullptr))
        table->AttachToRow(seat, widget);
}

// Item calls take the seat as given, without RowOf, so it need not be a row.
IQuiControl* CQuiTreeList::CQuiTreeListImpl::GetItemControl(IGPWidgetSeat* seat)
{
    return SeatControlOf(seat);
}

void CQuiTreeList::CQuiTreeListImpl::SetItemControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    SeatSetControl(seat, control);
}

// The seat has to pass the owner's QuerySeat first; otherwise nothing is tied and the answer is 0.
int32_t CQuiTreeList::CQuiTreeListImpl::TieSeat(IGPWidgetSeat* seat, IQuiControl* control)
{
    return m_owner->QuerySeat(seat) ? m_owner->TieToSeat(SeatImplOf(seat), control) : 0;
}

// The index is ignored, so every index gives the same control for a seat.
IQuiControl* CQuiTreeList::CQuiTreeListImpl::GetTiedControl(IGPWidgetSeat* seat, int32_t)
{
    return m_owner->GetTiedControl(seat);
}

void CQuiTreeList::CQuiTreeListImpl::GetRowExtra(IGPWidgetSeat* row, uint8_t* first, uint8_t* second)
{
    CTableRow* seat = m_owner->RowOf(row);
    // Either pointer may be null when the caller wants one value only. A pointer that is given is
    // written even for a null row, with 0, so the caller does not read an unset value.
    if (first != nullptr)
        *first = seat != nullptr ? seat->GetTopMargin() : 0;
    if (second != nullptr)
        *second = seat != nullptr ? seat->GetBottomMargin() : 0;
}

void CQuiTreeList::CQuiTreeListImpl::SetRowExtra(IGPWidgetSeat* row, uint8_t first, uint8_t second)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetMargins(first, second);
}

bool CQuiTreeList::CQuiTreeListImpl::IsRowExpanded(IGPWidgetSeat* row)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr && seat->IsFoldOpen();
}

void CQuiTreeList::CQuiTreeListImpl::SetRowExpanded(IGPWidgetSeat* row, bool expanded)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        seat->SetFoldOpen(expanded);
}

CSeatsArrangeSetting* CQuiTreeList::CQuiTreeListImpl::GetArrangeSetting()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetRowSetting(true) : nullptr;
}

// Cells stand in the row's line: the table holding the row, at the row's index there.
IQuiControl* CQuiTreeList::CQuiTreeListImpl::GetCellControl(IGPWidgetSeat* row, int32_t column)
{
    CTableRow* seat = m_owner->RowOf(row);
    return seat != nullptr ? CellControlOf(HoldingTable(seat), seat->GetPosition(), column) : nullptr;
}

// The result is dropped, so a control that can't be seated goes unreported. A null control changes
// nothing here, unlike in SetRowControl.
void CQuiTreeList::CQuiTreeListImpl::SetCellControl(IGPWidgetSeat* row, int32_t column, IQuiControl* control)
{
    if (CTableRow* seat = m_owner->RowOf(row))
        (void)SeatControlInCell(HoldingTable(seat), seat->GetPosition(), column, control);
}

IGPWidgetSeat* CQuiTreeList::CQuiTreeListImpl::GetCell(IGPWidgetSeat* row, int32_t column)
{
    CTableRow* seat = m_owner->RowOf(row);
    CLKSubTable* holder = HoldingTable(seat);
    return holder != nullptr ? holder->CellAt(seat->GetPosition(), column) : nullptr;
}

// A span over no column of the table is not made.
IGPWidgetSeat* CQuiTreeList::CQuiTreeListImpl::AddRowRange(IGPWidgetSeat* row, int32_t firstColumn,
                                                           int32_t lastColumn, bool userValue)
{
    CTableRow* seat = m_owner->RowOf(row);
    CLKSubTable* holder = HoldingTable(seat);
    // The clamp works on the two parameters in place, so it has to run before AddRange reads them.
    if (holder == nullptr || !holder->ClampColumnRange(&firstColumn, &lastColumn))
        return nullptr;
    // Used as both the first and the last line, which keeps the span within one row.
    const int32_t line = seat->GetPosition();
    return holder->AddRange(line, firstColumn, line, lastColumn, userValue);
}

// The counterpart of GetArrangeSetting: that one answers the row setting, this one the column
// setting.
CSeatsArrangeSetting* CQuiTreeList::CQuiTreeListImpl::GetSecondArrangeSetting()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetColumnSetting(true) : nullptr;
}

void CQuiTreeList::CQuiTreeListImpl::SetTableClassFlag(bool flag)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetFillWidth(flag);
}
