/*
 * Offers a layout table's rows, columns, cells and spans to forms and to code. A form call enters
 * at CallMethodByName, and its handler checks the number and kinds of the arguments, puts them
 * into the interface's row-first order and calls the inner IQuiTable. The inner methods look the
 * layout up through Table() on each call, and without one they change nothing and answer null,
 * false or 0. User values and header widgets are kept by the control in m_rows and m_columns,
 * whose predicates decide whether a seat still belongs to this table. Some row and column settings
 * are accepted from forms but only logged.
 */
#include "gui/controls/layouts/CQuiTable.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiStatic.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/TableCells.h"
#include "gui/controls/layouts/CQuiTableProxy.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/HandlerArguments.h"
#include "gui/widgets/lists/CWidgetSeatList.h"
#include "gui/widgets/lists/CWidgetSeatRangeNode.h"

QXV_DEBUG_CHANNEL("toolkit")

namespace {

// The kind's table in the registry is the one of its kind name.
constexpr const char* kTableKind = "table";

// Reads a creator argument leniently: a missing list, an index past the end or a null value all
// give 0. The list is walked from its start, so index 1 takes two GetNext calls.
int32_t IntArgument(IBDValueList* arguments, int index)
{
    if (arguments == nullptr || index < 0 || index >= arguments->GetCount())
        return 0;
    BDPosition position = nullptr;
    IBDValue* value = nullptr;
    for (int i = 0; i <= index; ++i)
        value = arguments->GetNext(&position);
    return value != nullptr ? value->GetInt() : 0;
}

// kCallBadArgumentCount unless the list holds exactly as many values as kinds,
// kCallBadArgumentKind unless each value is of its kind; the values go to values.
int ArgumentsOfKinds(IBDValueList* arguments, std::initializer_list<int16_t> kinds, IBDValue** values)
{
    // The count is settled before any value is looked at, so a wrong count wins over a wrong kind.
    // The caller's array must have room for as many values as there are kinds.
    if (arguments == nullptr || arguments->GetCount() != static_cast<int>(kinds.size()))
        return kCallBadArgumentCount;
    BDPosition position = nullptr;
    int index = 0;
    for (int16_t kind : kinds) {
        IBDValue* value = arguments->GetNext(&position);
        // The type must match exactly; a 64-bit integer is refused where kValueInt is asked for.
        // Values before the refused one are already stored, so callers use the array only after
        // kCallDone.
        if (value == nullptr || value->GetType() != kind)
            return kCallBadArgumentKind;
        values[index++] = value;
    }
    return kCallDone;
}

void AnswerSeat(IBDValue* result, IGPWidgetSeat* seat)
{
    // Seats are pointer-sized at both word sizes; the value is 64 bits wide for both.
    const uint64_t value = reinterpret_cast<uintptr_t>(seat);
    // The caller may pass no result when it does not want the seat. A null seat is answered as the
    // number 0.
    if (result != nullptr) {
        result->SetType(kValueUInt64);
        result->SetUInt64(&value);
    }
}

// The row becomes the current row of a proxy of this table: a proxy of another table
// would fill that table at an index of this one.
int AddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    IQXVObject* object = nullptr;
    const int status = GetObjectArgument(arguments, &object);
    if (status != kCallDone)
        return status;
    auto* table = dynamic_cast<IQuiTable*>(control);
    auto* proxy = object != nullptr && object->IsKindOf("qui_table_proxy")
                      ? dynamic_cast<CQuiTable::CQuiTableProxy*>(object)
                      : nullptr;
    // The proxy's table and the widget behind this control are compared as the same base type, so
    // that equal objects compare equal.
    if (table == nullptr || proxy == nullptr ||
        proxy->GetTable() != static_cast<IGPWidgetImpl*>(WidgetFromControl(control)))
        return kCallBadArgumentKind;
    // Every check stands before this call, because a row added for a refused proxy would stay in
    // the table.
    IGPWidgetSeat* row = table->AddItem();
    proxy->SetCurrentRow(dynamic_cast<CTableRow*>(SeatImplOf(row)));
    AnswerSeat(result, row);
    return kCallDone;
}

// Form files give the column count first.
int SetTableMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[2] = {};
    const int status = ArgumentsOfKinds(arguments, {kValueInt, kValueInt}, values);
    auto* table = dynamic_cast<IQuiTable*>(control);
    // The form's (3, 5) means 3 columns and 5 rows and becomes SetTable(5, 3).
    if (status == kCallDone && table != nullptr)
        table->SetTable(values[1]->GetInt(), values[0]->GetInt());
    return status;
}

// Form files give the control, then the column, then the row.
int SetControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[3] = {};
    const int status = ArgumentsOfKinds(arguments, {kValueObject, kValueInt, kValueInt}, values);
    auto* table = dynamic_cast<IQuiTable*>(control);
    // The form's (control, 2, 4) seats the control in row 4, column 2. An object that is no
    // control reaches SetControl as null.
    if (status == kCallDone && table != nullptr)
        table->SetControl(values[2]->GetInt(), values[1]->GetInt(),
                          dynamic_cast<IQuiControl*>(values[0]->GetObject()));
    return status;
}

// The names below are validated and do nothing; a form author hears of it once.
void WarnIgnoredOnce(bool& warned, const char* name)
{
    // The flag is a static of the calling handler, so each name is logged once per process,
    // however many tables use it.
    if (warned)
        return;
    warned = true;
    QXV_WARN("the table ignores \"%s\": it has no effect", name);
}

int SetRowMarginMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[5] = {};
    // Three or five integers are accepted. The longer form is tried only after a count error: four
    // values fail both counts, while three values with a wrong kind keep the kind error.
    int status = ArgumentsOfKinds(arguments, {kValueInt, kValueInt, kValueInt}, values);
    if (status == kCallBadArgumentCount)
        status = ArgumentsOfKinds(arguments, {kValueInt, kValueInt, kValueInt, kValueInt, kValueInt}, values);
    // The status is tested first, so a call with bad arguments does not use up the one warning.
    static bool warned = false;
    if (status == kCallDone)
        WarnIgnoredOnce(warned, "SetRowMargin");
    return status;
}

int SetRowHeightMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[3] = {};
    const int status = ArgumentsOfKinds(arguments, {kValueInt, kValueString, kValueInt}, values);
    static bool warned = false;
    if (status == kCallDone)
        WarnIgnoredOnce(warned, "SetRowHeight");
    return status;
}

int SetRowAlignMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[2] = {};
    const int status = ArgumentsOfKinds(arguments, {kValueString, kValueInt}, values);
    static bool warned = false;
    if (status == kCallDone)
        WarnIgnoredOnce(warned, "SetRowAlign");
    return status;
}

int SetColumnAlignMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* values[2] = {};
    const int status = ArgumentsOfKinds(arguments, {kValueString, kValueInt}, values);
    static bool warned = false;
    if (status == kCallDone)
        WarnIgnoredOnce(warned, "SetColumnAlign");
    return status;
}

void RegisterTableMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", AddItemMethod);
    table->AddMethod("SetTable", SetTableMethod);
    table->AddMethod("SetControl", SetControlMethod);
    table->AddMethod("SetRowMargin", SetRowMarginMethod);
    table->AddMethod("SetRowHeight", SetRowHeightMethod);
    table->AddMethod("SetRowAlign", SetRowAlignMethod);
    table->AddMethod("SetColumnAlign", SetColumnAlignMethod);
}

IQuiControl* SeatWidgetControl(IGPWidgetSeatImpl* seat)
{
    return seat != nullptr ? ControlFromWidget(seat->GetWidget(), false) : nullptr;
}

void ReadAligns(IGPWidgetSeatBase* seat, uint8_t* horizontal, uint8_t* vertical)
{
    // Either output may be null when the caller wants only the other. Without a seat the requested
    // outputs are still written, as 0, so they are never left unset. True asks for the horizontal
    // alignment, false for the vertical one.
    if (horizontal != nullptr)
        *horizontal = seat != nullptr ? seat->GetOwnAlign(true) : 0;
    if (vertical != nullptr)
        *vertical = seat != nullptr ? seat->GetOwnAlign(false) : 0;
}

void WriteAligns(IGPWidgetSeatBase* seat, uint8_t horizontal, uint8_t vertical)
{
    if (seat == nullptr)
        return;
    seat->SetAlign(true, horizontal);
    seat->SetAlign(false, vertical);
}

} // namespace

IQuiControl* CQuiTable::Create(IBDValueList* arguments)
{
    // The creator takes rows first, unlike the form method "SetTable". Negative counts are raised
    // to 0, so (-1, 4) makes a table of no rows and 4 columns, and a call without arguments makes
    // an empty one.
    const int32_t rows = std::max(IntArgument(arguments, 0), 0);
    const int32_t columns = std::max(IntArgument(arguments, 1), 0);
    return AttachNewControl<CQuiTable>(
        new (std::nothrow) CLKLayoutTable(rows, columns, true, CreatorBoolArgument(arguments, 2), 1));
}

CQuiTable::CQuiTable(CLKLayoutTable* widget)
    : m_table(HoldBaseTable(kTableKind)), m_rows([this](IGPWidgetSeatImpl* seat) {
          // A seat counts as a row of this table only if the table has that very seat at the
          // position the seat reports. Comparing positions alone would accept a row of another
          // table with the same index. The layout is asked at each test, since it may have changed
          // or gone since the value was stored.
          auto* row = dynamic_cast<CTableRow*>(seat);
          CLKLayoutTable* table = Table();
          return row != nullptr && table != nullptr && table->RowSeatAt(row->GetPosition()) == row;
      }),
      m_columns([this](IGPWidgetSeatImpl* seat) {
          // The same test for columns; the cast keeps a row seat from passing as a column.
          auto* column = dynamic_cast<CTableColumn*>(seat);
          CLKLayoutTable* table = Table();
          return column != nullptr && table != nullptr &&
                 table->ColumnSeatAt(column->GetPosition()) == column;
      })
{
    AttachWidget(widget);
}

int CQuiTable::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), RegisterTableMethods, this, name, arguments, result, extra);
}

CLKLayoutTable* CQuiTable::Table() const
{
    // Null when no widget is attached or it is of another class; the inner methods rely on this
    // and test it.
    return dynamic_cast<CLKLayoutTable*>(GetWidget());
}

void CQuiTable::Refresh()
{
    if (CLKLayoutTable* table = Table()) {
        // The cached sizes are dropped before the arrangement is requested, so that it cannot work
        // from the old ones.
        table->DropSizeCache(true);
        (void)table->RequestArrange();
    }
}

IGPWidgetSeatImpl* CQuiTable::OwnSeat(IGPWidgetSeat* seat) const
{
    // The seat must be null or one of this table's. The assertion states that precondition; the
    // returned seat does not depend on it.
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    QXV_ASSERT(impl == nullptr || impl->GetOwner() == static_cast<IGPWidget2*>(Table()),
               "a seat of another table was passed");
    return impl;
}

IQXVObject* CQuiTable::CQuiTableImpl::ReservedD()
{
    CLKLayoutTable* table = m_owner->Table();
    // Each call makes a new proxy over this table, the kind of object the form method "AddItem"
    // expects, so two proxies can stand at different rows. A failed allocation answers null.
    return table != nullptr ? new (std::nothrow) CQuiTableProxy(table) : nullptr;
}

IGPLayouterTable* CQuiTable::CQuiTableImpl::GetLayouter()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetLayouter() : nullptr;
}

void CQuiTable::CQuiTableImpl::SetLayouter(IGPLayouterTable* layouter)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetLayouter(layouter);
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::AddItem()
{
    CLKLayoutTable* table = m_owner->Table();
    // AddRow answers the index of the new row, which GetRow turns into the seat to return.
    return table != nullptr ? table->GetRow(table->AddRow()) : nullptr;
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::InsertItem(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    // The seat is looked up by the index InsertRow answers rather than by the one passed in, so
    // the result is the new row even if the table placed it elsewhere.
    return table != nullptr ? table->GetRow(table->InsertRow(index)) : nullptr;
}

void CQuiTable::CQuiTableImpl::RemoveItem(int32_t index)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->RemoveRow(index, true);
}

// The columns stay; nothing is asked of an empty table.
void CQuiTable::CQuiTableImpl::RemoveAllItems()
{
    CLKLayoutTable* table = m_owner->Table();
    // The qualified name calls the CLKSubTable version directly, even if a derived class overrides
    // RemoveAll.
    if (table != nullptr && table->GetRowCount() > 0)
        table->CLKSubTable::RemoveAll();
}

// Only the last row is clamped downwards: a last row below 0 removes nothing.
void CQuiTable::CQuiTableImpl::RemoveItems(int32_t first, int32_t last)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table == nullptr)
        return;
    // With 5 rows, (-2, 9) becomes 0 to 4 and empties the table, while (7, 9) becomes 7 to 4 and
    // removes nothing. In an empty table the last row becomes -1, so no range is left.
    first = std::max(first, 0);
    last = std::min(last, table->GetRowCount() - 1);
    if (first <= last)
        table->RemoveRows(first, last);
}

IQuiControl* CQuiTable::CQuiTableImpl::GetItemControl(int32_t row)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? SeatWidgetControl(table->RowSeatAt(row)) : nullptr;
}

void CQuiTable::CQuiTableImpl::SetItemControl(int32_t row, IQuiControl* control)
{
    CLKLayoutTable* table = m_owner->Table();
    IGPWidgetImpl* widget = WidgetForTable(table, control);
    // A null control is a request to clear the row's widget. A control for which WidgetForTable
    // gives no widget is a refusal, and the row keeps what it has; without this test the refusal
    // would clear the row.
    if (table != nullptr && (widget != nullptr || control == nullptr))
        table->SetRowWidget(row, widget);
}

void CQuiTable::CQuiTableImpl::SetRowOption(bool on)
{
    // True selects the rows; SetColumnOption makes the same call with false for the columns.
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetLineOption(true, on);
}

void CQuiTable::CQuiTableImpl::SetItemUserValue(int32_t row, uintptr_t value)
{
    CLKLayoutTable* table = m_owner->Table();
    // The value is stored against the row's seat and not its index, so it stays with the row when
    // others are inserted before it.
    if (table != nullptr)
        m_owner->m_rows.SetValue(table->GetRow(row), value);
}

IQuiControl* CQuiTable::CQuiTableImpl::FindItemByUserValue(uintptr_t value)
{
    // The answer is the control seated in the found row, so null can also mean a row that has the
    // value but holds no control.
    return SeatWidgetControl(m_owner->m_rows.FindByValue(value));
}

IQuiControl* CQuiTable::CQuiTableImpl::GetItemUserControl(int32_t row)
{
    CLKLayoutTable* table = m_owner->Table();
    CTableRow* seat = table != nullptr ? table->RowSeatAt(row) : nullptr;
    // A row without a user value answers null even when it holds a control; GetItemControl answers
    // the control in either case.
    return m_owner->m_rows.HasValue(seat) ? SeatWidgetControl(seat) : nullptr;
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::GetItemSeat(int32_t row)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetRow(row) : nullptr;
}

void CQuiTable::CQuiTableImpl::GetItemAlign(int32_t row, uint8_t* horizontal, uint8_t* vertical)
{
    CLKLayoutTable* table = m_owner->Table();
    ReadAligns(table != nullptr ? table->RowSeatAt(row) : nullptr, horizontal, vertical);
}

void CQuiTable::CQuiTableImpl::SetItemAlign(int32_t row, uint8_t horizontal, uint8_t vertical)
{
    CLKLayoutTable* table = m_owner->Table();
    WriteAligns(table != nullptr ? table->GetRow(row) : nullptr, horizontal, vertical);
}

IQuiControl* CQuiTable::CQuiTableImpl::GetItemHeader(int32_t row)
{
    CLKLayoutTable* table = m_owner->Table();
    CTableRow* seat = table != nullptr ? table->RowSeatAt(row) : nullptr;
    // The header comes from m_rows and is separate from the widget seated in the row, which
    // GetItemControl answers.
    return ControlFromWidget(m_owner->m_rows.GetWidget(seat), false);
}

void CQuiTable::CQuiTableImpl::SetItemHeader(int32_t row, IQuiControl* control)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table != nullptr)
        m_owner->m_rows.SetWidget(table->GetRow(row), WidgetFromControl(control));
}

bool CQuiTable::CQuiTableImpl::GetItemState(int32_t row)
{
    CLKLayoutTable* table = m_owner->Table();
    CTableRow* seat = table != nullptr ? table->RowSeatAt(row) : nullptr;
    // The state is the row's fold: true means open, and a row that does not exist reads as closed.
    return seat != nullptr && seat->IsFoldOpen();
}

void CQuiTable::CQuiTableImpl::SetItemState(int32_t row, bool state)
{
    CLKLayoutTable* table = m_owner->Table();
    if (CTableRow* seat = table != nullptr ? table->GetRow(row) : nullptr)
        seat->SetFoldOpen(state);
}

uint8_t CQuiTable::CQuiTableImpl::GetRowByte()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetLineByte(true) : 0;
}

void CQuiTable::CQuiTableImpl::SetRowByte(uint8_t value)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetLineByte(true, value);
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::AddColumn()
{
    // The largest index asks for a place after the last column, and InsertColumn then works with
    // the index the table really used.
    return InsertColumn(INT32_MAX);
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::InsertColumn(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table == nullptr)
        return nullptr;
    // The new column's index is kept from the table's answer, because the requested one may lie
    // past the end, as it does when AddColumn calls.
    const int32_t column = table->InsertColumn(index);
    (void)table->RequestArrange();
    return table->GetColumn(column);
}

void CQuiTable::CQuiTableImpl::RemoveColumn(int32_t index)
{
    CLKLayoutTable* table = m_owner->Table();
    // With 3 columns only the indices 0 to 2 reach the table; a negative or larger index is
    // ignored.
    if (table != nullptr && index >= 0 && index < table->GetColumnCount())
        table->RemoveColumn(index);
}

IQuiControl* CQuiTable::CQuiTableImpl::GetColumnControl(int32_t column)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? SeatWidgetControl(table->ColumnSeatAt(column)) : nullptr;
}

void CQuiTable::CQuiTableImpl::SetColumnControl(int32_t column, IQuiControl* control)
{
    CLKLayoutTable* table = m_owner->Table();
    IGPWidgetImpl* widget = WidgetForTable(table, control);
    // As with rows, null clears the column's widget, while a control without a usable widget
    // leaves the column unchanged.
    if (table != nullptr && (widget != nullptr || control == nullptr))
        table->SetColumnWidget(column, widget);
}

void CQuiTable::CQuiTableImpl::SetColumnOption(bool on)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetLineOption(false, on);
}

void CQuiTable::CQuiTableImpl::SetColumnUserValue(int32_t column, uintptr_t value)
{
    CLKLayoutTable* table = m_owner->Table();
    if (table != nullptr)
        m_owner->m_columns.SetValue(table->GetColumn(column), value);
}

IQuiControl* CQuiTable::CQuiTableImpl::FindColumnByUserValue(uintptr_t value)
{
    return SeatWidgetControl(m_owner->m_columns.FindByValue(value));
}

IQuiControl* CQuiTable::CQuiTableImpl::GetColumnUserControl(int32_t column)
{
    CLKLayoutTable* table = m_owner->Table();
    CTableColumn* seat = table != nullptr ? table->ColumnSeatAt(column) : nullptr;
    // Only a column that was given a user value answers its control here.
    return m_owner->m_columns.HasValue(seat) ? SeatWidgetControl(seat) : nullptr;
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::GetColumnSeat(int32_t column)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetColumn(column) : nullptr;
}

void CQuiTable::CQuiTableImpl::GetColumnAlignBytes(int32_t column, uint8_t* horizontal, uint8_t* vertical)
{
    CLKLayoutTable* table = m_owner->Table();
    ReadAligns(table != nullptr ? table->ColumnSeatAt(column) : nullptr, horizontal, vertical);
}

void CQuiTable::CQuiTableImpl::SetColumnAlignBytes(int32_t column, uint8_t horizontal, uint8_t vertical)
{
    CLKLayoutTable* table = m_owner->Table();
    WriteAligns(table != nullptr ? table->GetColumn(column) : nullptr, horizontal, vertical);
}

uint8_t CQuiTable::CQuiTableImpl::GetColumnByte()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->GetLineByte(false) : 0;
}

void CQuiTable::CQuiTableImpl::SetColumnByte(uint8_t value)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetLineByte(false, value);
}

void CQuiTable::CQuiTableImpl::SetTable(int32_t rows, int32_t columns)
{
    // SetSize's result is dropped, so the caller does not learn whether the size was taken.
    if (CLKLayoutTable* table = m_owner->Table())
        (void)table->SetSize(rows, columns);
}

IQuiControl* CQuiTable::CQuiTableImpl::GetControl(int32_t row, int32_t column)
{
    return CellControlOf(m_owner->Table(), row, column);
}

void CQuiTable::CQuiTableImpl::SetControl(int32_t row, int32_t column, IQuiControl* control)
{
    (void)SeatControlInMadeCell(m_owner->Table(), row, column, control);
}

// A static with the prefix '&' made through the toolkit. The cell's seat holds it; without a
// made seat it goes again and null is answered rather than a control already freed.
IQuiControl* CQuiTable::CQuiTableImpl::SetCellText(int32_t row, int32_t column, const char* text)
{
    CLKLayoutTable* table = m_owner->Table();
    IQXVGui* gui = GetGui();
    // The cell is looked for before the static is made, so a position outside the table costs no
    // control.
    if (table == nullptr || gui == nullptr || table->CellAt(row, column) == nullptr)
        return nullptr;
    // The creation reference is adopted and held until the seat has the control. If seating fails,
    // leaving the function releases it and the static goes. A failed creation is caught by the
    // cast below, which gives null.
    RefPtr<IQuiControl> made = RefPtr<IQuiControl>::Adopt(gui->CreateStatic("", '&', nullptr));
    auto* shown = dynamic_cast<IQuiStatic*>(made.Get());
    if (shown == nullptr)
        return nullptr;
    (void)shown->SetText(text);
    // The local reference ends on return, so the caller gets a borrowed pointer, kept alive by the
    // cell's seat and good only while the control stays there.
    return SeatControlInMadeCell(table, row, column, made.Get()) ? made.Get() : nullptr;
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::GetCellSeat(int32_t row, int32_t column)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->CellAt(row, column) : nullptr;
}

bool CQuiTable::CQuiTableImpl::GetLayoutOption()
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr && table->RowsFirst();
}

void CQuiTable::CQuiTableImpl::SetLayoutOption(bool on)
{
    if (CLKLayoutTable* table = m_owner->Table())
        table->SetRowsFirst(on);
}

IGPWidgetSeat* CQuiTable::CQuiTableImpl::AddSpan(int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                                                 int32_t lastColumn, bool userValue)
{
    CLKLayoutTable* table = m_owner->Table();
    return table != nullptr ? table->AddRange(firstRow, firstColumn, lastRow, lastColumn, userValue)
                            : nullptr;
}

void CQuiTable::CQuiTableImpl::RemoveSpan(IGPWidgetSeat* span)
{
    CLKLayoutTable* table = m_owner->Table();
    // The cast lets only spans through: a row, column or cell seat becomes null and nothing is
    // removed. The arrangement is requested only after a span was handed to the list for removal.
    auto* range = dynamic_cast<CWidgetSeatRangeNode*>(m_owner->OwnSeat(span));
    CWidgetSeatList* ranges = table != nullptr ? table->GetRangeList() : nullptr;
    if (range != nullptr && ranges != nullptr) {
        (void)ranges->Remove(range);
        (void)table->RequestArrange();
    }
}

IQuiControl* CQuiTable::CQuiTableImpl::GetSeatControl(IGPWidgetSeat* seat)
{
    return SeatControlOf(m_owner->OwnSeat(seat));
}

void CQuiTable::CQuiTableImpl::SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    SeatSetControl(m_owner->OwnSeat(seat), control);
}

CGPStyleSheet* CQuiTable::CQuiTableImpl::GetSeatStyleSheet(IGPWidgetSeat* seat)
{
    // Only spans answer a style sheet here; any other seat, or none, gives null.
    auto* range = dynamic_cast<CWidgetSeatRangeNode*>(m_owner->OwnSeat(seat));
    return range != nullptr ? range->GetStyleSheet() : nullptr;
}
