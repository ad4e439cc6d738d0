#include "gui/layouts/table/CLKSubTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <utility>
#include <vector>

#include "QXV/IQXVObjectIterator.h"
#include "common/graphics/GPCoord.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/layouts/table/CTableCellUserPtr.h"
#include "gui/layouts/table/CTableRowUserPtr.h"
#include "gui/layouts/table/CTableSpan.h"
#include "gui/layouts/table/HeldSeatsIterator.h"
#include "gui/layouts/table/TableSeatsIterator.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"
#include "gui/widgets/requests/CWidgetRequest.h"

// note [table storage]
// The counts may run ahead of the arrays: a row or a column counts at once, and its seats
// are made when a pass, an iterator or an accessor needs them. The row seats sit in an
// array of the rows made so far. The cells sit row-major in an array of rows x stride
// slots, where the stride is the column count the array was built for; a cell's index is
// its row times that stride plus its column, so it knows its place from the array that
// holds it. The cell array is built anew when the columns outgrow the stride (every old
// cell copied to its row and column and renumbered), unless it holds one row at most; while
// the stride holds, new rows are appended to it. Cells are made eagerly for every slot of the array. Removing
// a row or a column closes the arrays up and renumbers what moved; only those removals tell a seat to let go
// of its widget first.
//
// Both arrays are double-ended, so that rows go in and out at either end without moving the
// others, and a seat keeps its index counted from its array's origin: its place is the kept
// index less the origin (modulo 2^32). A row inserted or removed renumbers the shorter side
// of the array: the seats after it, or those before it after moving the origin by the
// shift, which moves every kept index at once. A row added at the front so renumbers only
// itself and its cells. A seat let go of by its table keeps the place it had.
//
// note [nested tables]
// GetNestedTable(row): a null row answers this table; a row holding another widget than a
// nested table answers null; a row without one gets a new sub-table (which it holds, with
// the row as its holder) and its flag 8; otherwise the nested table it holds. The nested
// table's rows are the column table's seats as well, and AddNestedRow links each to its
// parent row.
//
// note [filling a row]
// FillRow(row, widget) wants a row inside the table and a table with columns. A widget of
// kind 8 (totes) gives a clone of each child, in order, to the row's cells, one per column,
// the children past the last column ignored; any other widget goes into the first cell,
// cloned unless it is of kind 9. AddChildCopy fills the last row, as InsertChild seats the
// last cell: a table without rows or columns adds nothing.
//
// note [table search]
// FindChild and RegisterNames walk the cells first (the widget base's walk over the child
// iterator: every cell's widget, then into each), then the row seats (each row's widget,
// then its attached widget, so that a nested table's cells are found through it), then, in
// the column table, the column seats' widgets. In each group the widgets themselves are
// tried before their subtrees, as the base does for the cells.

namespace {

// The seats from first to end (exclusive) placed anew and those after them moved by shift
// places: the shorter side is renumbered, the one before through the origin.
template <typename Seat>
void RenumberShorterSide(std::deque<RefPtr<Seat>>& seats, size_t first, size_t end, int32_t shift,
                         uint32_t* origin)
{
    size_t from = first;
    size_t to = seats.size();
    if (end < seats.size() - first) {
        *origin -= static_cast<uint32_t>(shift);
        from = 0;
        to = end;
    }
    for (size_t index = from; index < to; ++index) {
        if (seats[index])
            seats[index]->SetPosition(static_cast<int32_t>(index));
    }
}

// Moves count seats from the index from to the index at, which lies before it.
template <typename Seat>
void MoveSeatsBack(std::deque<RefPtr<Seat>>& seats, size_t from, size_t count, size_t at)
{
    const auto start = seats.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = start + static_cast<std::ptrdiff_t>(count);
    std::vector<RefPtr<Seat>> moved(std::make_move_iterator(start), std::make_move_iterator(end));
    seats.erase(start, end);
    seats.insert(seats.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(moved.begin()),
                 std::make_move_iterator(moved.end()));
}

} // namespace

CLKSubTable::CLKSubTable(uint32_t initialCount) : CLQWidgetRect(initialCount) {}

CLKSubTable::~CLKSubTable()
{
    ReleaseAll();
    if (m_ranges)
        m_ranges->RemoveAll(false);
}

CGPPoint CLKSubTable::GetNestedOrigin() const
{
    CGPPoint origin{0, 0};
    for (const CLKSubTable* table = this; table != nullptr && table->m_holder != nullptr;
         table = table->m_holder->GetTable()) {
        const CGPRect placed = table->m_holder->GetAttachedRect();
        origin.x = AddCoord(origin.x, placed.left);
        origin.y = AddCoord(origin.y, placed.top);
    }
    return origin;
}

void CLKSubTable::PlaceNestedRequest(uint8_t code, CWidgetRequest* request) const
{
    if (m_holder == nullptr || request == nullptr)
        return;
    const CGPPoint origin = GetNestedOrigin();
    if (code == kRequestRectInWindow || code == kRequestRectInRoot)
        request->rect.Offset(origin.x, origin.y);
    else if (code == kRequestFindRect)
        request->point.Offset(origin.x, origin.y);
}

// Seats may outlive their table (an iterator or a tie holds them): they forget it here.
void CLKSubTable::ReleaseAll()
{
    for (RefPtr<CTableRow>& row : m_rows)
        row->SetAttached(nullptr);
    for (RefPtr<CTableCell>& cell : m_cells) {
        if (cell) {
            cell->ClearChild();
            cell->SetTable(nullptr);
        }
    }
    for (RefPtr<CTableRow>& row : m_rows) {
        row->ClearChild();
        row->SetTable(nullptr);
    }
    m_rows.clear();
    m_cells.clear();
    m_cellRows = 0;
    m_cellColumns = 0;
}

void CLKSubTable::ReleaseSeat(IGPWidgetSeatImpl* seat)
{
    if (seat == nullptr)
        return;
    auto* row = dynamic_cast<CTableRow*>(seat);
    if (row != nullptr)
        row->SetAttached(nullptr);
    seat->DetachChild();
    seat->ClearChild();
    // A seat let go of no longer speaks for the table.
    if (row != nullptr)
        row->SetTable(nullptr);
    else if (auto* cell = dynamic_cast<CTableCell*>(seat))
        cell->SetTable(nullptr);
}

IGPWidget2* CLKSubTable::SeatOwner()
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr ? static_cast<IGPWidget2*>(top) : this;
}

CTableRow* CLKSubTable::NewRowSeat()
{
    CTableRow* row = HasUserPointers() ? new (std::nothrow) CTableRowUserPtr(SeatOwner(), this, 1)
                                       : new (std::nothrow) CTableRow(SeatOwner(), this, 1);
    if (row == nullptr)
        return nullptr;
    row->SetHorzMode(7, 0);
    row->SetModeShared(false, true);
    return row;
}

CTableCell* CLKSubTable::NewCellSeat()
{
    return HasUserPointers() ? new (std::nothrow) CTableCellUserPtr(SeatOwner(), this, 1)
                             : new (std::nothrow) CTableCell(SeatOwner(), this, 1);
}

bool CLKSubTable::EnsureRows()
{
    const auto wanted = static_cast<size_t>(std::max(m_rowCount, 0));
    if (m_rows.size() >= wanted)
        return true;
    while (m_rows.size() < wanted) {
        auto row = RefPtr<CTableRow>::Adopt(NewRowSeat());
        if (!row)
            return false;
        row->SetPosition(static_cast<int32_t>(m_rows.size()));
        m_rows.push_back(std::move(row));
    }
    return true;
}

// See note [table storage].
bool CLKSubTable::EnsureCells()
{
    const int32_t rows = std::max(m_rowCount, 0);
    const int32_t columns = std::max(GetColumnCount(), 0);
    if (m_cellRows >= rows && m_cellColumns >= columns)
        return true;
    const int32_t stride = std::max(columns, m_cellColumns);
    const int32_t height = std::max(rows, m_cellRows);
    // Only the slots past the old ones are new while the stride holds, or while the array
    // holds one row at most: a single row's cells keep their indexes under any stride, so
    // a row widened cell by cell grows the array in place.
    size_t firstNew = m_cells.size();
    if (stride != m_cellColumns && m_cellRows > 1) {
        firstNew = 0;
        std::deque<RefPtr<CTableCell>> rebuilt(static_cast<size_t>(height) * static_cast<size_t>(stride));
        for (int32_t row = 0; row < m_cellRows; ++row) {
            for (int32_t column = 0; column < m_cellColumns; ++column)
                rebuilt[static_cast<size_t>(row) * stride + column] =
                    std::move(m_cells[static_cast<size_t>(row) * m_cellColumns + column]);
        }
        m_cells.swap(rebuilt);
    } else {
        m_cells.resize(static_cast<size_t>(height) * static_cast<size_t>(stride));
    }
    m_cellRows = height;
    m_cellColumns = stride;
    bool complete = true;
    for (size_t index = firstNew; index < m_cells.size(); ++index) {
        if (!m_cells[index]) {
            m_cells[index] = RefPtr<CTableCell>::Adopt(NewCellSeat());
            complete = complete && m_cells[index];
        }
        if (m_cells[index])
            m_cells[index]->SetPosition(static_cast<int32_t>(index));
    }
    return complete;
}

CTableRow* CLKSubTable::RowSeatAt(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(m_rows.size()) ? m_rows[index].Get() : nullptr;
}

CTableCell* CLKSubTable::CellAt(int32_t row, int32_t column) const
{
    if (row < 0 || column < 0 || row >= m_cellRows || column >= m_cellColumns)
        return nullptr;
    return m_cells[static_cast<size_t>(row) * m_cellColumns + column].Get();
}

void CLKSubTable::Renumber(int32_t fromRow)
{
    for (int32_t row = std::max(fromRow, 0); row < static_cast<int32_t>(m_rows.size()); ++row)
        m_rows[row]->SetPosition(row);
    for (size_t index = static_cast<size_t>(std::max(fromRow, 0)) * m_cellColumns; index < m_cells.size();
         ++index) {
        if (m_cells[index])
            m_cells[index]->SetPosition(static_cast<int32_t>(index));
    }
}

int32_t CLKSubTable::AddRow()
{
    ++m_rowCount;
    RequestArrange();
    return m_rowCount - 1;
}

// See note [table storage].
int32_t CLKSubTable::InsertRow(int32_t position)
{
    const int32_t last = AddRow();
    position = std::clamp(position, 0, last);
    const bool rowsMade = !m_rows.empty();
    const bool cellsMade = !m_cells.empty();
    if (rowsMade && EnsureRows()) {
        MoveSeatsBack(m_rows, static_cast<size_t>(last), 1, static_cast<size_t>(position));
        RenumberShorterSide(m_rows, static_cast<size_t>(position), static_cast<size_t>(position) + 1, 1,
                            &m_rowOrigin);
    }
    if (cellsMade && EnsureCells() && m_cellColumns > 0) {
        const auto stride = static_cast<size_t>(m_cellColumns);
        const size_t at = static_cast<size_t>(position) * stride;
        MoveSeatsBack(m_cells, static_cast<size_t>(last) * stride, stride, at);
        RenumberShorterSide(m_cells, at, at + stride, m_cellColumns, &m_cellOrigin);
    }
    return position;
}

void CLKSubTable::RemoveRow(int32_t row, bool rearrange)
{
    if (row < 0 || row >= m_rowCount)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (row < static_cast<int32_t>(m_rows.size())) {
        RefPtr<CTableRow> seat = m_rows[row];
        m_rows.erase(m_rows.begin() + row);
        ReleaseSeat(seat.Get());
        RenumberShorterSide(m_rows, static_cast<size_t>(row), static_cast<size_t>(row), -1, &m_rowOrigin);
    }
    if (row < m_cellRows) {
        const auto stride = static_cast<size_t>(m_cellColumns);
        const size_t at = static_cast<size_t>(row) * stride;
        std::vector<RefPtr<CTableCell>> gone(std::make_move_iterator(m_cells.begin() + at),
                                             std::make_move_iterator(m_cells.begin() + at + stride));
        m_cells.erase(m_cells.begin() + at, m_cells.begin() + at + stride);
        --m_cellRows;
        for (RefPtr<CTableCell>& cell : gone)
            ReleaseSeat(cell.Get());
        RenumberShorterSide(m_cells, at, at, -m_cellColumns, &m_cellOrigin);
    }
    --m_rowCount;
    if (rearrange)
        RequestArrange();
}

void CLKSubTable::RemoveRows(int32_t first, int32_t last)
{
    if (last < 0 || last >= m_rowCount)
        last = m_rowCount - 1;
    first = std::max(first, 0);
    if (last < first)
        return;
    for (int32_t row = last; row >= first; --row)
        RemoveRow(row, false);
    RequestArrange();
}

void CLKSubTable::RemoveAll()
{
    RefPtr<IGPWidgetImpl> protector(this);
    std::deque<RefPtr<CTableRow>> rows;
    rows.swap(m_rows);
    std::deque<RefPtr<CTableCell>> cells;
    cells.swap(m_cells);
    m_cellRows = m_cellColumns = 0;
    m_rowCount = 0;
    for (RefPtr<CTableCell>& cell : cells)
        ReleaseSeat(cell.Get());
    for (RefPtr<CTableRow>& row : rows)
        ReleaseSeat(row.Get());
    RequestArrange();
}

CTableRow* CLKSubTable::GetRow(int32_t index)
{
    if (index < 0 || index >= m_rowCount)
        return nullptr;
    EnsureRows();
    return RowSeatAt(index);
}

CTableCell* CLKSubTable::GetCell(int32_t row, int32_t column, bool create)
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= GetColumnCount())
        return nullptr;
    EnsureCells();
    CTableCell* cell = CellAt(row, column);
    if (cell != nullptr || !create || row >= m_cellRows || column >= m_cellColumns)
        return cell;
    const size_t index = static_cast<size_t>(row) * m_cellColumns + column;
    m_cells[index] = RefPtr<CTableCell>::Adopt(NewCellSeat());
    if (m_cells[index])
        m_cells[index]->SetPosition(static_cast<int32_t>(index));
    return m_cells[index].Get();
}

CTableRow* CLKSubTable::GetRowOfCell(int32_t cellIndex)
{
    if (cellIndex < 0 || m_cellColumns <= 0)
        return nullptr;
    return GetRow(cellIndex / m_cellColumns);
}

void CLKSubTable::SetCellWidget(int32_t row, int32_t column, IGPWidgetImpl* widget)
{
    RefPtr<IGPWidgetImpl> held(widget);
    CTableCell* cell = GetCell(row, column, true);
    if (cell == nullptr || (widget != nullptr && widget->GetOwner() != cell && !LeaveFormerPlace(widget)))
        return;
    cell->SetWidget(widget);
}

void CLKSubTable::SetRowWidget(int32_t row, IGPWidgetImpl* widget)
{
    RefPtr<IGPWidgetImpl> held(widget);
    CTableRow* seat = GetRow(row);
    if (seat == nullptr || (widget != nullptr && widget->GetOwner() != seat && !LeaveFormerPlace(widget)))
        return;
    seat->SetWidget(widget);
}

void CLKSubTable::SetRowObject(int32_t row, IGPWidgetImpl* object)
{
    RefPtr<IGPWidgetImpl> adopted = RefPtr<IGPWidgetImpl>::Adopt(object);
    CTableRow* seat = GetRow(row);
    if (seat == nullptr)
        return;
    seat->SetAttached(object);
    seat->SetNodeFlag(kRowHoldsTable, dynamic_cast<CLKSubTable*>(object) != nullptr);
}

void CLKSubTable::AttachToRow(CTableRow* row, IGPWidgetImpl* widget)
{
    if (row == nullptr || row->GetNestedTable() != nullptr)
        return;
    row->SetAttached(widget);
    row->SetNodeFlag(kRowHoldsTable, false);
}

// See note [nested tables].
CLKSubTable* CLKSubTable::GetNestedTable(CTableRow* row)
{
    if (row == nullptr)
        return this;
    if (CLKSubTable* nested = row->GetNestedTable())
        return nested;
    if (row->GetAttached() != nullptr)
        return nullptr;
    auto nested = RefPtr<CLKSubTable>::Adopt(new (std::nothrow) CLKSubTable(1));
    if (!nested)
        return nullptr;
    row->SetAttached(nested.Get());
    row->SetNodeFlag(kRowHoldsTable, true);
    return nested.Get();
}

CTableRow* CLKSubTable::AddNestedRow(CTableRow* before, CTableRow* parent)
{
    CLKSubTable* table = GetNestedTable(parent);
    if (table == nullptr)
        return nullptr;
    const int32_t index = before != nullptr && before->GetTable() == table
                              ? table->InsertRow(before->GetPosition())
                              : table->AddRow();
    CTableRow* row = table->GetRow(index);
    if (row != nullptr)
        row->SetParentRow(parent);
    return row;
}

bool CLKSubTable::ClampRowRange(int32_t* first, int32_t* last) const
{
    if (first == nullptr || last == nullptr)
        return false;
    if (*first > *last)
        std::swap(*first, *last);
    *first = std::max(*first, 0);
    *last = std::min(*last, m_rowCount - 1);
    return *first <= *last;
}

CWidgetSeatRangeNode* CLKSubTable::AddRange(int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                                            int32_t lastColumn, bool)
{
    auto* range = new (std::nothrow) CTableSpan(this, firstRow, firstColumn, lastRow, lastColumn);
    // A range covers the whole rectangle of its cells.
    if (range != nullptr) {
        range->SetHorzMode(7, 0);
        range->SetVertMode(7, 0);
    }
    return range != nullptr && AddRangeSeat(range) ? range : nullptr;
}

bool CLKSubTable::AddRangeSeat(CWidgetSeatRangeNode* seat)
{
    if (seat == nullptr)
        return false;
    if (!m_ranges)
        m_ranges.reset(new (std::nothrow) CWidgetSeatList());
    if (!m_ranges || !m_ranges->Append(seat, nullptr)) {
        seat->Release();
        return false;
    }
    return true;
}

// See note [filling a row].
bool CLKSubTable::FillRow(int32_t row, IGPWidgetImpl* widget)
{
    const int32_t columns = GetColumnCount();
    if (widget == nullptr || row < 0 || row >= m_rowCount || columns <= 0)
        return false;
    const auto seatClone = [&](IGPWidgetImpl* source, int32_t column) {
        auto copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(source->Clone(1)));
        if (copy)
            SetCellWidget(row, column, copy.Get());
        return static_cast<bool>(copy);
    };
    if (!widget->IsTypeOf(kKindTotes)) {
        if (widget->IsTypeOf(kKindInsertedAsIs)) {
            SetCellWidget(row, 0, widget);
            return true;
        }
        return seatClone(widget, 0);
    }
    IQXVObjectIterator* children = widget->NewChildIterator(1);
    if (children == nullptr)
        return false;
    bool seated = false;
    int32_t column = 0;
    for (children->First(0); !children->IsEnd(0) && column < columns; children->Next(), ++column) {
        if (auto* child = static_cast<IGPWidgetImpl*>(children->GetCurrent()))
            seated = seatClone(child, column) || seated;
    }
    children->Destroy();
    return seated;
}

void CLKSubTable::AddChildCopy(uintptr_t, IGPWidgetImpl* source)
{
    FillRow(m_rowCount - 1, source);
}

void CLKSubTable::CollectLineWidgets(std::vector<RefPtr<IGPWidgetImpl>>* widgets)
{
    for (const RefPtr<CTableRow>& row : m_rows) {
        if (IGPWidgetImpl* widget = row->GetWidget())
            widgets->emplace_back(widget);
        if (IGPWidgetImpl* attached = row->GetAttached())
            widgets->emplace_back(attached);
    }
}

// See note [table search].
IGPWidgetImpl* CLKSubTable::FindChild(uint32_t id, const char* name, const char* path, uint32_t flags)
{
    if (IGPWidgetImpl* found = CLQWidgetRect::FindChild(id, name, path, flags))
        return found;
    RefPtr<IGPWidgetImpl> protector(this);
    std::vector<RefPtr<IGPWidgetImpl>> lines;
    CollectLineWidgets(&lines);
    id &= kWidgetIdMask;
    const bool byName = name != nullptr && name[0] != '\0';
    for (const RefPtr<IGPWidgetImpl>& widget : lines) {
        if ((id != 0 && widget->GetId() == id) || (flags != 0 && widget->IsTypeOf(static_cast<int>(flags))) ||
            (byName && widget->IsNamed(name)))
            return widget.Get();
    }
    for (const RefPtr<IGPWidgetImpl>& widget : lines) {
        if (IGPWidgetImpl* found = widget->FindChild(id, name, path, flags))
            return found;
    }
    return nullptr;
}

// See note [table search].
void CLKSubTable::RegisterChildNames(CWidgetNameTable* table, uint8_t mode, bool remove)
{
    CLQWidgetRect::RegisterChildNames(table, mode, remove);
    std::vector<RefPtr<IGPWidgetImpl>> lines;
    CollectLineWidgets(&lines);
    for (const RefPtr<IGPWidgetImpl>& widget : lines)
        widget->RegisterNames(table, mode, remove);
}

void CLKSubTable::SetRowMargins(CTableRow* row, uint8_t top, uint8_t bottom)
{
    if (row != nullptr)
        row->SetMargins(top, bottom);
}

IQXVObjectIterator* CLKSubTable::NewChildIterator(uint32_t flag)
{
    return new (std::nothrow) TableSeatsIterator(this, kTableCells, flag != 0, false);
}

IQXVObjectIterator* CLKSubTable::NewSeatIterator(uint32_t)
{
    return new (std::nothrow) TableSeatsIterator(this, kTableCells, true, true);
}

// Seats without a widget are left out: a reader drops a seat node that brings no child, and
// which cells a table has made depends on the order it was filled in, so writing them would
// make the same table save differently.
IQXVObjectIterator* CLKSubTable::CreateChildIterator()
{
    std::vector<RefPtr<IGPWidgetSeatImpl>> seats;
    const auto keep = [&seats](IGPWidgetSeatImpl* seat) {
        if (seat != nullptr && seat->GetWidget() != nullptr)
            seats.emplace_back(seat);
    };
    const int32_t columns = GetCellArrayColumns();
    const int32_t cells = GetCellArrayRows() * columns;
    for (int32_t index = 0; index < cells; ++index)
        keep(CellAt(index / columns, index % columns));
    if (m_ranges) {
        for (CWidgetSeatListNode* node = m_ranges->GetFirstSeat(); node != nullptr;
             node = m_ranges->GetNext(node))
            keep(node);
    }
    return new (std::nothrow) HeldSeatsIterator(std::move(seats));
}

IQXVObjectIterator* CLKSubTable::NewSeatIteratorFor(uint32_t kind)
{
    if (kind == kTableColumnSeats)
        return nullptr;
    if (kind != kTableRowSeats)
        return NewSeatIterator(kind);
    EnsureRows();
    return new (std::nothrow) TableSeatsIterator(this, kTableRowSeats, true, true);
}

CSeatsArrangeSetting* CLKSubTable::GetArrangeSetting(IGPWidgetSeatImpl* seat)
{
    if (auto* row = dynamic_cast<CTableRow*>(seat))
        return row->GetTable() != nullptr ? row->GetTable()->GetRowSetting(false) : nullptr;
    if (dynamic_cast<CTableColumn*>(seat) != nullptr)
        return GetColumnSetting(false);
    if (dynamic_cast<CWidgetSeatRangeNode*>(seat) != nullptr)
        return GetRangeSetting(false);
    return nullptr;
}

void CLKSubTable::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const std::vector<RefPtr<CTableRow>> rows(m_rows.begin(), m_rows.end());
    for (const RefPtr<CTableRow>& row : rows)
        row->OnStateChanged(code, a, b);
    const std::vector<RefPtr<CTableCell>> cells(m_cells.begin(), m_cells.end());
    for (const RefPtr<CTableCell>& cell : cells) {
        if (cell)
            cell->OnStateChanged(code, a, b);
    }
    if (m_ranges)
        m_ranges->NotifyAll(code, a, b);
}

int32_t CLKSubTable::GetColumnCount()
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr ? top->GetColumnCount() : 0;
}

uint8_t CLKSubTable::GetIndent()
{
    if (m_holder == nullptr)
        return 0;
    return m_holder->GetEffectiveIndent();
}

uint8_t CLKSubTable::GetRowLead()
{
    return m_holder != nullptr ? m_holder->GetLead() : 0;
}

bool CLKSubTable::HasUserPointers()
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top->HasUserPointers();
}

bool CLKSubTable::ClampColumnRange(int32_t* first, int32_t* last)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top->ClampColumnRange(first, last);
}

bool CLKSubTable::GetColumnExtent(IGPSeatRecorder* recorder, int32_t first, int32_t last, int32_t* start,
                                  int32_t* end)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top->GetColumnExtent(recorder, first, last, start, end);
}

CTableColumn* CLKSubTable::GetColumnSeat(int32_t index)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr ? top->GetColumnSeat(index) : nullptr;
}

CSeatsArrangeSetting* CLKSubTable::GetRowSetting(bool create)
{
    if (create && !m_rowSetting)
        m_rowSetting.reset(new (std::nothrow) CSeatsArrangeSetting());
    if (m_rowSetting)
        return m_rowSetting.get();
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top != this ? top->GetRowSetting(false) : nullptr;
}

CSeatsArrangeSetting* CLKSubTable::GetColumnSetting(bool create)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr ? top->GetColumnSetting(create) : nullptr;
}

CSeatsArrangeSetting* CLKSubTable::GetRangeSetting(bool create)
{
    if (create && !m_ranges)
        m_ranges.reset(new (std::nothrow) CWidgetSeatList());
    if (m_ranges)
        return m_ranges->GetArrangeSetting(create);
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top != this ? top->GetRangeSetting(false) : nullptr;
}

template <typename Test> bool CLKSubTable::AnyCellOfColumn(int32_t column, const Test& test)
{
    for (int32_t row = 0; row < m_cellRows; ++row) {
        CTableCell* cell = CellAt(row, column);
        if (cell != nullptr && test(cell))
            return true;
    }
    for (const RefPtr<CTableRow>& row : m_rows) {
        CLKSubTable* nested = row->HasNodeFlag(kRowHoldsTable) ? row->GetNestedTable() : nullptr;
        if (nested != nullptr && nested->AnyCellOfColumn(column, test))
            return true;
    }
    return false;
}

bool CLKSubTable::ColumnTakesPartInFlow(int32_t column, uint8_t axis, ArrangeContext* context)
{
    if (AnyCellOfColumn(
            column, [&](CTableCell* cell) { return cell->TakesPartInFlow(axis, nullptr, context, false); }))
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const RefPtr<CTableRow>& row) { return row->GetWidget() != nullptr; });
}

bool CLKSubTable::ColumnTakesPartInDraw(int32_t column, WidgetDrawContext* context)
{
    if (AnyCellOfColumn(column, [&](CTableCell* cell) { return cell->IsVisibleInDraw(context); }))
        return true;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const RefPtr<CTableRow>& row) { return row->GetWidget() != nullptr; });
}

IGPLayouterTable* CLKSubTable::GetLayouter()
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr ? top->GetLayouter() : nullptr;
}

CLKLayoutTable* CLKSubTable::GetColumnTable()
{
    IGPWidget2* owner = m_holder != nullptr ? m_holder->GetOwner() : nullptr;
    return dynamic_cast<CLKLayoutTable*>(owner);
}

CLKSubTable* CLKSubTable::GetParentTable()
{
    return m_holder != nullptr ? m_holder->GetTable() : nullptr;
}

int32_t CLKSubTable::GetLeftInColumnTable()
{
    int32_t left = 0;
    for (CLKSubTable* table = this; table->m_holder != nullptr; table = table->m_holder->GetTable()) {
        left += table->m_holder->GetAttachedRect().left;
        if (table->m_holder->GetTable() == nullptr)
            break;
    }
    return left;
}

IGPWidgetImpl* CLKSubTable::GetRowWidget(int32_t row)
{
    CTableRow* seat = GetRow(row);
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

int32_t CLKSubTable::GetRowHeight(int32_t row)
{
    CTableRow* seat = GetRow(row);
    if (seat == nullptr)
        return 0;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return rect.Height();
}

IGPWidgetImpl* CLKSubTable::GetColumnWidget(int32_t column)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top != this ? top->GetColumnWidget(column) : nullptr;
}

int32_t CLKSubTable::GetColumnWidth(int32_t column)
{
    CLKLayoutTable* top = GetColumnTable();
    return top != nullptr && top != this ? top->GetColumnWidth(column) : 0;
}

IGPWidgetImpl* CLKSubTable::GetCellWidget(int32_t row, int32_t column)
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= GetColumnCount())
        return nullptr;
    CTableCell* cell = CellAt(row, column);
    return cell != nullptr ? cell->GetWidget() : nullptr;
}

void CLKSubTable::MoveLastColumnTo(int32_t column)
{
    if (m_cells.empty() || !EnsureCells())
        return;
    const int32_t last = GetColumnCount() - 1;
    if (column < 0 || column >= last || last >= m_cellColumns)
        return;
    const auto stride = static_cast<size_t>(m_cellColumns);
    for (int32_t row = 0; row < m_cellRows; ++row) {
        auto start = m_cells.begin() + static_cast<std::ptrdiff_t>(row * stride);
        std::rotate(start + column, start + last, start + last + 1);
    }
    Renumber(0);
}

void CLKSubTable::RemoveCellColumn(int32_t column)
{
    if (column < 0 || column >= m_cellColumns)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t stride = m_cellColumns - 1;
    std::vector<RefPtr<CTableCell>> gone;
    std::vector<RefPtr<CTableCell>> kept;
    kept.reserve(static_cast<size_t>(m_cellRows) * static_cast<size_t>(stride));
    for (int32_t row = 0; row < m_cellRows; ++row) {
        for (int32_t index = 0; index < m_cellColumns; ++index) {
            RefPtr<CTableCell>& cell = m_cells[static_cast<size_t>(row) * m_cellColumns + index];
            (index == column ? gone : kept).push_back(std::move(cell));
        }
    }
    m_cells.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    m_cellColumns = stride;
    if (stride == 0)
        m_cellRows = 0;
    m_cells.resize(static_cast<size_t>(m_cellRows) * static_cast<size_t>(stride));
    Renumber(0);
    for (RefPtr<CTableCell>& cell : gone)
        ReleaseSeat(cell.Get());
}
