/*
 * Exposes a list layout's rows and cells as a control by working on the content table inside it.
 * Each operation asks the owner for that table first and does nothing, or answers null or 0, when
 * there is none. Rows are addressed by index and handed out as seats, while controls are tied to a
 * row's seat or placed in a cell. A row source, once set, is called back by the table about the
 * rows in view.
 */
#include "gui/controls/composite/CQuiList.h"

#include <new>

#include "QUI/IQuiRowSource.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/TableCells.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiList::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiList>(new (std::nothrow) CLKLayoutList(CreatorBoolArgument(arguments, 0),
                                                                       CreatorBoolArgument(arguments, 1), 1));
}

CQuiList::CQuiList(CLKLayoutList* widget)
{
    AttachWidget(widget);
}

IGPWidgetSeat* CQuiList::CQuiListImpl::AppendRow()
{
    CLKLayoutTable* table = m_owner->Table();
    // AddRow answers the new row's index, which is turned straight into the seat the caller fills.
    return table != nullptr ? table->GetRow(table->AddRow()) : nullptr;
}

IGPWidgetSeat* CQuiList::CQuiListImpl::InsertRow(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    // The seat is looked up by the index InsertRow returns, not by the one asked for, so the
    // caller gets the row that was really added even if the two differ.
    return table != nullptr ? table->GetRow(table->InsertRow(index)) : nullptr;
}

// The columns stay: only the rows and their cells go.
void CQuiList::CQuiListImpl::RemoveAllRows()
{
    // The qualifier picks the CLKSubTable version of RemoveAll; a version of the table's own would
    // not be run. Keep it, since the columns depend on it.
    if (CLKLayoutTable* table = m_owner->Table())
        table->CLKSubTable::RemoveAll();
}

void CQuiList::CQuiListImpl::GetGriddingOwner(uintptr_t a, uintptr_t b, uintptr_t c)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->AskOwner(a, b, c);
}

uint16_t CQuiList::CQuiListImpl::SetTableFlag(bool flag)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table == nullptr)
        return 0;
    // The old state has to be read before the change, because it is the answer. A 0 can also mean
    // that there is no table.
    const bool before = table->FillsWidth();
    table->SetFillWidth(flag);
    return before ? 1 : 0;
}

int32_t CQuiList::CQuiListImpl::TieRow(int32_t index, IQuiControl* control)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? m_owner->TieToSeat(table->GetRow(index), control) : 0;
}

IQuiControl* CQuiList::CQuiListImpl::GetRowTiedControl(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? m_owner->GetTiedControl(table->RowSeatAt(index)) : nullptr;
}

IGPWidgetSeat* CQuiList::CQuiListImpl::GetRow(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetRow(index) : nullptr;
}

void CQuiList::CQuiListImpl::GetRowBytes(int32_t index, uint8_t* first, uint8_t* second)
{
    CLKLayoutTable* table = m_owner->Table();
    // A missing table and a missing row end alike: both bytes are written as 0. The first byte is
    // the top margin, the second the bottom one, in the same order as SetRowBytes takes them, and
    // either pointer may be null.
    CTableRow* row = table != nullptr ? table->RowSeatAt(index) : nullptr;
    if (first != nullptr)
        *first = row != nullptr ? row->GetTopMargin() : 0;
    if (second != nullptr)
        *second = row != nullptr ? row->GetBottomMargin() : 0;
}

void CQuiList::CQuiListImpl::SetRowBytes(int32_t index, uint8_t first, uint8_t second)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table != nullptr)
        table->SetRowMargins(table->GetRow(index), first, second);
}

CSeatsArrangeSetting* CQuiList::CQuiListImpl::GetArrangeSetting()
{
    CLKLayoutTable* table = m_owner->Table();
    // This is the setting for rows; GetSecondArrangeSetting gives the one for columns.
    return table != nullptr ? table->GetRowSetting(true) : nullptr;
}

IQuiControl* CQuiList::CQuiListImpl::GetCellControl(int32_t row, int32_t column)
{
    return CellControlOf(m_owner->Table(), row, column);
}

bool CQuiList::CQuiListImpl::SetCellControl(int32_t row, int32_t column, IQuiControl* control)
{
    return SeatControlInCell(m_owner->Table(), row, column, control);
}

IGPWidgetSeat* CQuiList::CQuiListImpl::GetCellSeat(int32_t row, int32_t column)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->CellAt(row, column) : nullptr;
}

CSeatsArrangeSetting* CQuiList::CQuiListImpl::GetSecondArrangeSetting()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetColumnSetting(true) : nullptr;
}

void CQuiList::CQuiListImpl::SetRowSource(IQuiRowSource* source)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table == nullptr)
        return;
    // Null takes the callback away, so the table stops calling the earlier source.
    if (source == nullptr) {
        table->SetRowsInView(nullptr);
        return;
    }
    // The callback keeps plain pointers and holds no reference to the source. The source must
    // therefore outlive its use here, or be taken off with a null call before it goes. The list is
    // passed as its interface, so one source can tell several lists apart.
    IQuiList* list = this;
    table->SetRowsInView(
        [source, list](int32_t first, int32_t end) { return source->OnRowsInView(list, first, end); });
}
