/*
 * Places controls in a table row one after another through calls by name. "additem" goes from Call
 * to AddCell, which checks the argument, then the current row, then takes a column, widens the
 * table if needed and seats the control. Call answers kCallDone for an unknown name too, so that
 * status does not prove a control was placed.
 */
#include "gui/controls/layouts/CQuiTableProxy.h"

#include <algorithm>

#include "QUI/IQuiControl.h"
#include "common/text/LQText.h"
#include "gui/controls/composite/TableCells.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/HandlerArguments.h"

CQuiTable::CQuiTableProxy::CQuiTableProxy(CLKLayoutTable* table) : m_table(table) {}

CQuiTable::CQuiTableProxy::~CQuiTableProxy() = default;

void CQuiTable::CQuiTableProxy::SetCurrentRow(CTableRow* row)
{
    m_row = RefPtr<CTableRow>(row);
}

bool CQuiTable::CQuiTableProxy::IsKindOf(const char* kind)
{
    return kind != nullptr && StrEqualNoCase(kind, "qui_table_proxy");
}

int CQuiTable::CQuiTableProxy::Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*,
                                    uintptr_t)
{
    if (name == nullptr || !StrEqualNoCase(name, "additem"))
        return kCallDone;
    return AddCell(arguments);
}

// A row that left the table places nothing, nor does a counter at the last column there
// can be.
int CQuiTable::CQuiTableProxy::AddCell(IBDValueList* arguments)
{
    IQXVObject* object = nullptr;
    const int status = GetObjectArgument(arguments, &object);
    if (status != kCallDone)
        return status;
    auto* control = dynamic_cast<IQuiControl*>(object);
    if (WidgetFromControl(control) == nullptr)
        return kCallBadArgumentKind;
    CTableRow* row = m_row.Get();
    // The held reference keeps a removed row readable, but its position may now belong to another
    // row, so the seat found there is compared with the row itself.
    if (row == nullptr || m_table->RowSeatAt(row->GetPosition()) != row || m_column == INT32_MAX)
        return kCallDone;
    // The counter moves before the cell is filled, and both results below are dropped, so a failed
    // placement still uses up its column. With two columns and the counter at 2, the table grows
    // to max(2, 3) = 3 columns and the counter becomes 3.
    const int32_t column = m_column++;
    (void)m_table->SetSize(m_table->GetRowCount(), std::max(m_table->GetColumnCount(), column + 1));
    (void)SeatControlInCell(m_table.Get(), row->GetPosition(), column, control);
    return kCallDone;
}
