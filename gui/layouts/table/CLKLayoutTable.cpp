#include "gui/layouts/table/CLKLayoutTable.h"

#include <algorithm>
#include <new>

#include "GP/GPLayouterParams.h"
#include "GP/IGPSeatRecorder.h"
#include "common/graphics/GPCoord.h"
#include "gui/layouts/lists/FormerPlace.h"
#include "gui/layouts/table/CTableColumnUserPtr.h"
#include "gui/layouts/table/TableSeatsIterator.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/layouters/CLQTableLayouterDefault.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

// note [table size]
// SetSize(rows, columns) raises negative counts to 0, removes the rows from the last down to
// the new row count (without arrangement, each letting its widgets go), then the columns from
// the last down to the new column count, and stores both counts, which may also grow. It
// answers 1 when the row count changed, 2 when the column count did, 3 for both and 0 for
// neither, and asks for arrangement when it is not 0.

// note [row open bindings]
// A button bound to the table with argument 2 (the open state) works on the row that holds
// it: the row seat it stands in, directly or through a cell, in this table or a nested one.
//   SetBoundValue(button, 2, value, flag): the row opens for an odd value and closes for an
//     even one, with events 13 and 14 around the change, and the table asks for arrangement;
//     nothing when the row already is so. The button's every step thus toggles the row.
//   GetBoundValue(button, 2, value): the row's open state, 1 or 0, written only when the
//     value's parity differs from it.
//   IsBoundHidden(button, 2, value, hidden): hidden while the row has nothing to open (no
//     attached widget, or a nested table without rows), so that an expander shows only on
//     rows that have something under them.
// Other arguments, and a button that stands in no row of the tree, go to the widget base.

namespace {

constexpr uint32_t kBoundOpenState = 2;

void VisitTableTree(CLKSubTable* table, const std::function<void(CLKSubTable*)>& visit)
{
    visit(table);
    for (int32_t index = 0; index < table->GetRowSeatCount(); ++index) {
        CTableRow* row = table->RowSeatAt(index);
        if (CLKSubTable* nested = row != nullptr ? row->GetNestedTable() : nullptr)
            VisitTableTree(nested, visit);
    }
}

} // namespace

CLKLayoutTable::CLKLayoutTable(int32_t rows, int32_t columns, bool rowsFirst, bool userPointers,
                               uint32_t initialCount)
    : CLKSubTable(initialCount), m_columnCount(std::max(columns, 0))
{
    SetRowCountRaw(std::max(rows, 0));
    SetOption(kTableRowsFirst, rowsFirst);
    SetOption(kTableUserPointers, userPointers);
}

CLKLayoutTable::~CLKLayoutTable()
{
    ReleaseColumns();
    ReleaseAll();
    m_chooser = nullptr;
    SetLayouter(nullptr);
}

void CLKLayoutTable::ReleaseColumns()
{
    std::vector<RefPtr<CTableColumn>> columns;
    columns.swap(m_columns);
    for (RefPtr<CTableColumn>& column : columns)
        column->ClearChild();
}

void CLKLayoutTable::ForEachTable(const std::function<void(CLKSubTable*)>& visit)
{
    VisitTableTree(this, visit);
}

void CLKLayoutTable::SetLineOption(bool rows, bool on)
{
    const uint8_t bit = rows ? 1 : 2;
    m_lineOptions = static_cast<uint8_t>(on ? (m_lineOptions | bit) : (m_lineOptions & ~bit));
}

void CLKLayoutTable::SetClassFlag(uint8_t flag, bool on)
{
    SetCountByte(static_cast<uint8_t>(on ? (GetCountByte() | flag) : (GetCountByte() & ~flag)));
}

IGPLayouterTable* CLKLayoutTable::GetLayouter()
{
    if (m_layouter == nullptr) {
        m_layouter = new (std::nothrow) CLQTableLayouterDefault();
        SetOwnsLayouter(m_layouter != nullptr);
    }
    return m_layouter;
}

void CLKLayoutTable::SetLayouter(IGPLayouterTable* layouter)
{
    if (layouter == m_layouter)
        return;
    if (OwnsLayouter())
        delete m_layouter;
    m_layouter = layouter;
    SetOwnsLayouter(false);
}

void CLKLayoutTable::SetItemData(void* chooser)
{
    m_chooser = static_cast<IGPWidget2Chooser*>(chooser);
}

IGPWidget2Chooser* CLKLayoutTable::GetChildChooser(uintptr_t, uintptr_t)
{
    return m_chooser;
}

bool CLKLayoutTable::EnsureColumns()
{
    const auto wanted = static_cast<size_t>(m_columnCount);
    if (m_columns.size() >= wanted)
        return true;
    m_columns.reserve(wanted);
    while (m_columns.size() < wanted) {
        CTableColumn* made = HasUserPointers() ? new (std::nothrow) CTableColumnUserPtr(this, 1)
                                               : new (std::nothrow) CTableColumn(this, 1);
        auto column = RefPtr<CTableColumn>::Adopt(made);
        if (!column)
            return false;
        // A column spans the rows, and takes its width from the columns' shared setting
        // until it is given one of its own.
        column->SetVertMode(7, 0);
        column->SetModeShared(true, true);
        column->SetPosition(static_cast<int32_t>(m_columns.size()));
        m_columns.push_back(std::move(column));
    }
    return true;
}

CTableColumn* CLKLayoutTable::ColumnSeatAt(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(m_columns.size()) ? m_columns[index].Get() : nullptr;
}

CTableColumn* CLKLayoutTable::GetColumnSeat(int32_t index)
{
    if (index < 0 || index >= m_columnCount)
        return nullptr;
    EnsureColumns();
    return ColumnSeatAt(index);
}

IQXVObjectIterator* CLKLayoutTable::NewSeatIteratorFor(uint32_t kind)
{
    if (kind != kTableColumnSeats)
        return CLKSubTable::NewSeatIteratorFor(kind);
    EnsureColumns();
    return new (std::nothrow) TableSeatsIterator(this, kTableColumnSeats, true, true);
}

int32_t CLKLayoutTable::AddColumn()
{
    ++m_columnCount;
    return m_columnCount - 1;
}

int32_t CLKLayoutTable::InsertColumn(int32_t position)
{
    const int32_t last = AddColumn();
    position = std::clamp(position, 0, last);
    if (!m_columns.empty() && EnsureColumns()) {
        std::rotate(m_columns.begin() + position, m_columns.begin() + last, m_columns.begin() + last + 1);
        for (int32_t index = position; index <= last; ++index)
            m_columns[index]->SetPosition(index);
    }
    ForEachTable([&](CLKSubTable* table) { table->MoveLastColumnTo(position); });
    return position;
}

bool CLKLayoutTable::RemoveColumnSeats(int32_t column)
{
    if (column < 0 || column >= m_columnCount)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    if (column < static_cast<int32_t>(m_columns.size())) {
        RefPtr<CTableColumn> seat = m_columns[column];
        m_columns.erase(m_columns.begin() + column);
        for (int32_t index = column; index < static_cast<int32_t>(m_columns.size()); ++index)
            m_columns[index]->SetPosition(index);
        ReleaseSeat(seat.Get());
    }
    ForEachTable([&](CLKSubTable* table) { table->RemoveCellColumn(column); });
    --m_columnCount;
    return true;
}

void CLKLayoutTable::RemoveColumn(int32_t column)
{
    if (RemoveColumnSeats(column))
        RequestArrange();
}

// See note [table size].
uint8_t CLKLayoutTable::SetSize(int32_t rows, int32_t columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t oldRows = GetRowCount();
    const int32_t oldColumns = m_columnCount;
    for (int32_t row = oldRows - 1; row >= rows; --row)
        RemoveRow(row, false);
    for (int32_t column = oldColumns - 1; column >= columns; --column)
        RemoveColumnSeats(column);
    SetRowCountRaw(rows);
    m_columnCount = columns;
    const uint8_t changed = static_cast<uint8_t>((rows != oldRows ? 1 : 0) | (columns != oldColumns ? 2 : 0));
    if (changed != 0)
        RequestArrange();
    return changed;
}

void CLKLayoutTable::RemoveAll()
{
    ReleaseColumns();
    m_columnCount = 0;
    CLKSubTable::RemoveAll();
}

CTableRow* CLKLayoutTable::RowHolding(IGPWidgetImpl* widget)
{
    IGPWidget2* self = this;
    for (IGPWidgetSeatImpl* seat = widget != nullptr ? widget->GetSeat(true) : nullptr; seat != nullptr;
         seat = seat->GetOwnerSeat(true)) {
        if (seat->GetOwner() != self)
            continue;
        if (auto* row = dynamic_cast<CTableRow*>(seat))
            return row;
        auto* cell = dynamic_cast<CTableCell*>(seat);
        return cell != nullptr ? cell->GetRowSeat() : nullptr;
    }
    return nullptr;
}

// See note [row open bindings].
void CLKLayoutTable::SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag)
{
    CTableRow* row = argument == kBoundOpenState ? RowHolding(button) : nullptr;
    if (row == nullptr) {
        CLKSubTable::SetBoundValue(button, argument, value, flag);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(this);
    RowPlacement::SetOpenWithEvents(this, row, RowPlacement::IsOpenValue(value), true);
}

void CLKLayoutTable::GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value)
{
    CTableRow* row = argument == kBoundOpenState && value != nullptr ? RowHolding(button) : nullptr;
    if (row == nullptr) {
        CLKSubTable::GetBoundValue(button, argument, value);
        return;
    }
    bool open = RowPlacement::IsOpenValue(*value);
    RowPlacement::CopyOpenStateOf(row, &open);
    if (open != RowPlacement::IsOpenValue(*value))
        *value = open ? 1 : 0;
}

void CLKLayoutTable::IsBoundHidden(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool* hidden)
{
    CTableRow* row = argument == kBoundOpenState && hidden != nullptr ? RowHolding(button) : nullptr;
    if (row == nullptr) {
        CLKSubTable::IsBoundHidden(button, argument, value, hidden);
        return;
    }
    CLKSubTable* nested = row->GetNestedTable();
    *hidden = row->GetAttached() == nullptr || (nested != nullptr && nested->GetRowCount() == 0);
}

void CLKLayoutTable::CollectLineWidgets(std::vector<RefPtr<IGPWidgetImpl>>* widgets)
{
    CLKSubTable::CollectLineWidgets(widgets);
    for (const RefPtr<CTableColumn>& column : m_columns) {
        if (IGPWidgetImpl* widget = column->GetWidget())
            widgets->emplace_back(widget);
    }
}

void CLKLayoutTable::SetColumnWidget(int32_t column, IGPWidgetImpl* widget)
{
    RefPtr<IGPWidgetImpl> held(widget);
    CTableColumn* seat = GetColumnSeat(column);
    if (seat == nullptr || (widget != nullptr && widget->GetOwner() != seat && !LeaveFormerPlace(widget)))
        return;
    seat->SetWidget(widget);
}

void CLKLayoutTable::SetColumnMargins(CTableColumn* column, uint8_t left, uint8_t right)
{
    if (column != nullptr)
        column->SetMargins(left, right);
}

IGPWidgetImpl* CLKLayoutTable::GetCellWidgetFound(int32_t row, int32_t column, bool* found)
{
    CTableCell* cell = row < GetRowCount() && column < m_columnCount ? CellAt(row, column) : nullptr;
    if (found != nullptr)
        *found = cell != nullptr;
    return cell != nullptr ? cell->GetWidget() : nullptr;
}

IGPWidgetSeatImpl* CLKLayoutTable::InsertChild(IGPWidgetImpl* widget, bool)
{
    const int32_t row = GetRowCount() - 1;
    const int32_t column = m_columnCount - 1;
    if (widget == nullptr || row < 0 || column < 0)
        return nullptr;
    SetCellWidget(row, column, widget);
    CTableCell* cell = CellAt(row, column);
    return cell != nullptr && cell->GetWidget() == widget ? cell : nullptr;
}

void CLKLayoutTable::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const std::vector<RefPtr<CTableColumn>> columns = m_columns;
    for (const RefPtr<CTableColumn>& column : columns)
        column->OnStateChanged(code, a, b);
    CLKSubTable::OnStateChanged(code, a, b);
}

bool CLKLayoutTable::ClampColumnRange(int32_t* first, int32_t* last)
{
    if (first == nullptr || last == nullptr)
        return false;
    if (*first > *last)
        std::swap(*first, *last);
    *first = std::max(*first, 0);
    *last = std::min(*last, m_columnCount - 1);
    return *first <= *last;
}

bool CLKLayoutTable::GetColumnExtent(IGPSeatRecorder* recorder, int32_t first, int32_t last, int32_t* start,
                                     int32_t* end)
{
    if (start == nullptr || end == nullptr || !ClampColumnRange(&first, &last))
        return false;
    const auto spanOf = [&](int32_t index, int32_t* from, int32_t* to) {
        CTableColumn* column = GetColumnSeat(index);
        if (column == nullptr)
            return;
        if (recorder != nullptr) {
            recorder->GetSpan(column, from, to);
            return;
        }
        CGPRect rect;
        column->GetOwnRect(&rect);
        *from = rect.left;
        *to = rect.right;
    };
    int32_t unused = 0;
    spanOf(first, start, &unused);
    spanOf(last, &unused, end);
    return true;
}

CSeatsArrangeSetting* CLKLayoutTable::GetColumnSetting(bool create)
{
    if (create && !m_columnSetting)
        m_columnSetting.reset(new (std::nothrow) CSeatsArrangeSetting());
    return m_columnSetting.get();
}

bool CLKLayoutTable::ColumnTakesPartInFlow(int32_t column, uint8_t axis, ArrangeContext* context)
{
    // A table without cells keeps its columns, so that a list's headers keep their widths
    // while it has no items.
    if (GetCellArrayRows() == 0)
        return true;
    CTableColumn* seat = ColumnSeatAt(column);
    return CLKSubTable::ColumnTakesPartInFlow(column, axis, context) ||
           (seat != nullptr && seat->GetWidget() != nullptr);
}

IGPWidgetImpl* CLKLayoutTable::GetColumnWidget(int32_t column)
{
    CTableColumn* seat = GetColumnSeat(column);
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

int32_t CLKLayoutTable::GetColumnWidth(int32_t column)
{
    CTableColumn* seat = GetColumnSeat(column);
    if (seat == nullptr)
        return 0;
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return rect.Width();
}

bool CLKLayoutTable::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // The rows and columns measure alone without a context; the table's size needs their
    // cells.
    ArrangeContext frame;
    if (context == nullptr)
        context = &frame;
    IGPLayouterTable* layouter = GetLayouter();
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    EnsureColumns();
    EnsureRows();
    EnsureCells();
    TableLayouterParams rows;
    rows.spacing = m_rowSpacing;
    TableLayouterParams columns;
    columns.spacing = m_columnSpacing;
    int32_t rowsWidth = 0;
    int32_t columnsHeight = 0;
    *height = std::max(layouter->MeasureRows(this, context, &rows, &rowsWidth), 0);
    *width = std::max(layouter->MeasureColumns(this, context, &columns, &columnsHeight), 0);
    *width = std::max(*width, rowsWidth);
    *height = std::max(*height, columnsHeight);
    return true;
}

// See note [table passes] in CLKSubTableArrange.cpp.
int32_t CLKLayoutTable::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterTable* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    EnsureColumns();
    EnsureRows();
    EnsureCells();
    TableLayouterParams params;
    params.spacing = m_columnSpacing;
    const int32_t width = std::max(layouter->ArrangeColumnsHorz(this, content, &params, context, parent), 0);
    CGPRect rows = *content;
    rows.right = AddCoord(rows.left, width);
    if (FillsWidth())
        rows.right = std::max(rows.right, content->right);
    CLKSubTable::OnHorzArrange(&rows, context, parent);
    return width;
}

int32_t CLKLayoutTable::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    IGPLayouterTable* layouter = GetLayouter();
    if (content == nullptr || context == nullptr || layouter == nullptr)
        return 0;
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t height = std::max(CLKSubTable::OnVertArrange(content, context, parent), 0);
    CGPRect columns = *content;
    columns.bottom = AddCoord(columns.top, height);
    if (FillsHeight())
        columns.bottom = std::max(columns.bottom, content->bottom);
    layouter->ArrangeColumnsVert(this, &columns, context, parent);
    return height;
}
