/*
 * Maps one running index onto a table's cells, row seats or column seats, asking the table for
 * counts and seats at each call.
 */
#include "gui/layouts/table/TableSeatsIterator.h"

#include "gui/layouts/table/CLKLayoutTable.h"

int32_t TableSeatsIterator::Count()
{
    if (m_which == kTableRowSeats)
        return m_table->GetRowSeatCount();
    if (m_which == kTableColumnSeats) {
        auto* top = dynamic_cast<CLKLayoutTable*>(m_table);
        return top != nullptr ? top->GetColumnSeatCount() : 0;
    }
    return m_table->GetCellArrayRows() * m_table->GetCellArrayColumns();
}

IGPWidgetSeatImpl* TableSeatsIterator::SeatAt(int32_t index)
{
    if (m_which == kTableRowSeats)
        return m_table->RowSeatAt(index);
    // The unchecked cast relies on Count answering 0 for a table of another class.
    if (m_which == kTableColumnSeats)
        return static_cast<CLKLayoutTable*>(m_table)->ColumnSeatAt(index);
    const int32_t columns = m_table->GetCellArrayColumns();
    // With 4 columns, index 6 is row 1, column 2; the test avoids dividing by zero.
    return columns > 0 ? m_table->CellAt(index / columns, index % columns) : nullptr;
}

void TableSeatsIterator::First(uint32_t flag)
{
    CLQWidgetArrayBaseIterator::First(flag);
    SkipEmpty();
}

void TableSeatsIterator::Next()
{
    CLQWidgetArrayBaseIterator::Next();
    SkipEmpty();
}

void TableSeatsIterator::SkipEmpty()
{
    // Steps with the base's Next, since this class's own would call back here.
    while (!m_seats && !IsEnd(0) && GetCurrent() == nullptr)
        CLQWidgetArrayBaseIterator::Next();
}
