/*
 * Keeps transitions in a grid of cells, where a negative next means no transition. SetCell writes
 * one cell, FillRow gives the still empty cells of a row a common transition through SetCell, and
 * GetCell reads one back. Lookups go through FindCell, which answers null outside the table and
 * for a row that could not be allocated. Changes move the generation, so a holder can tell that
 * what it read may be out of date.
 */
#include "parsing/states/CLQStateTable.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/states/CLQStateTableDriver.h"

// The operations that run once per byte scanned (driver steps, cell and condition lookups,
// the actions) are not traced.
QXV_DEBUG_CHANNEL("parsing")

CLQStateTable::CLQStateTable(int16_t rows, int16_t columns)
    : m_rows(rows > 0 ? rows : 0), m_columns(columns > 0 ? columns : 0)
{
    if (m_rows == 0)
        return;
    m_cells.reset(new (std::nothrow) std::unique_ptr<Cell[]>[m_rows]);
    if (!m_cells) {
        // With 0 rows FindCell refuses any row before it touches m_cells, which is null here.
        m_rows = 0;
        return;
    }
    // A row whose allocation fails stays null while the others remain usable, so code that reads
    // m_cells directly must test the row first.
    for (int row = 0; row < m_rows; ++row)
        m_cells[row].reset(new (std::nothrow) Cell[m_columns]);
}

void CLQStateTable::SetCell(int32_t row, int32_t column, int16_t next, const EVActionData* actionData,
                            IEVTransAction* action, uint32_t valueLow, uint32_t valueHigh)
{
    QXV_TRACE("row %d, column %d, next %d, action %p, value %08x%08x", row, column, next,
              static_cast<void*>(action), valueHigh, valueLow);
    Cell* cell = FindCell(row, column);
    if (cell == nullptr) {
        QXV_WARN("row %d, column %d lie outside the %d x %d table: nothing stored", row, column, m_rows,
                 m_columns);
        return;
    }
    ++m_generation;
    // A negative next leaves the cell open to a later FillRow.
    cell->m_next = next;
    cell->m_actionData = actionData != nullptr ? *actionData : EVActionData{};
    cell->m_action = RefPtr<IEVTransAction>(action);
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 2
    // give 0x0000000100000002.
    cell->m_value = (static_cast<uint64_t>(valueHigh) << 32) | valueLow;
}

void CLQStateTable::FillRow(int32_t row, int16_t next, IEVTransAction* action, uint32_t valueLow,
                            uint32_t valueHigh)
{
    QXV_TRACE("row %d, next %d, action %p, value %08x%08x", row, next, static_cast<void*>(action), valueHigh,
              valueLow);
    for (int column = 0; column < m_columns; ++column) {
        const Cell* cell = FindCell(row, column);
        // Cells set earlier keep their transition: with 4 columns and column 2 set, only 0, 1 and
        // 3 are filled, and the generation moves by 3.
        if (cell != nullptr && cell->m_next < 0)
            SetCell(row, column, next, nullptr, action, valueLow, valueHigh);
    }
}

IEVStateDriver* CLQStateTable::CreateDriver(IEVTransAction* defaultAction)
{
    QXV_TRACE("default action %p", static_cast<void*>(defaultAction));
    return CreateTableDriver(defaultAction);
}

CLQStateTableDriver* CLQStateTable::CreateTableDriver(IEVTransAction* defaultAction)
{
    return new (std::nothrow) CLQStateTableDriver(this, defaultAction);
}

int16_t CLQStateTable::GetCell(int32_t row, int32_t column, EVActionData* outActionData,
                               IEVTransAction** outAction, uint64_t* outValue)
{
    const Cell* cell = FindCell(row, column);
    if (outActionData != nullptr)
        *outActionData = cell != nullptr ? cell->m_actionData : EVActionData{};
    // This is the pointer the cell holds; no reference is taken here for the caller.
    if (outAction != nullptr)
        *outAction = cell != nullptr ? cell->m_action.Get() : nullptr;
    if (outValue != nullptr)
        *outValue = cell != nullptr ? cell->m_value : 0;
    return cell != nullptr ? cell->m_next : static_cast<int16_t>(-1);
}

void CLQStateTable::ClearActions()
{
    QXV_TRACE("%d rows", m_rows);
    ++m_generation;
    for (int row = 0; row < m_rows; ++row) {
        if (!m_cells[row])
            continue;
        // Only the action references go. Next, action data and value stay, so the transitions
        // remain and FillRow still passes over these cells.
        for (int column = 0; column < m_columns; ++column)
            m_cells[row][column].m_action.Reset();
    }
}
