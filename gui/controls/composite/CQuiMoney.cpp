/*
 * Exposes a money field as a control by translating its terms into cells of the field's table.
 * That table has a header row above a digit row, with digit columns at even indexes and separators
 * at the odd ones between them. Callers count digit positions from the right starting at 1, and
 * DigitColumn turns a position into a column and rejects those out of range. Calls that need no
 * position go straight to the field, and answer null, false or 0, or do nothing, when it is
 * missing.
 */
#include "gui/controls/composite/CQuiMoney.h"

#include <new>

#include "GP/IGPPainterManager.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiFlash.h"
#include "gui/controls/common/PartControls.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableColumn.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/painting/lookup/CLQPainterManager.h"
#include "gui/widgets/decorations/CLQFlash.h"

namespace {

constexpr int32_t kHeaderRow = 0;
constexpr int32_t kDigitRow = 1;
// A fixed column whatever the digit count. The cursor cell's control calls use it, while
// GetCursorCell asks the field for its caret cell.
constexpr int32_t kCursorColumn = 2;
// Row display values: shown and hidden.
constexpr uint8_t kRowShown = 0;
constexpr uint8_t kRowHidden = 2;

int32_t RowOf(bool header)
{
    return header ? kHeaderRow : kDigitRow;
}

} // namespace

IQuiControl* CQuiMoney::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiMoney>(new (std::nothrow) CLQMoney(CreatorByteArgument(arguments, 0), 0, 1));
}

CQuiMoney::CQuiMoney(CLQMoney* widget)
{
    AttachWidget(widget);
}

// Columns run from the left and positions from the right, with a separator column after each digit
// but the last. With 8 positions, position 8 is column 0, position 3 is (8 - 3) * 2 = 10 and
// position 1 is column 14.
bool CQuiMoney::DigitColumn(int32_t position, int32_t* column)
{
    CLQMoney* money = Money();
    // On failure the output is left unwritten. A true answer also proves that the field exists,
    // and callers rely on this when they use Money() without a test of their own.
    if (money == nullptr || position < 1 || position > money->GetPositions())
        return false;
    *column = (money->GetPositions() - position) * 2;
    return true;
}

template <typename Change> void CQuiMoney::ForEachDigitColumn(Change change)
{
    CLQMoney* money = Money();
    if (money == nullptr)
        return;
    // Steps over the odd separator columns: with 3 positions it visits 0, 2 and 4.
    for (int32_t column = 0; column < 2 * money->GetPositions(); column += 2) {
        if (CTableColumn* seat = money->GetColumn(column))
            change(seat);
    }
    // A field already laid out takes the new columns at the next pass.
    (void)money->RequestArrange();
}

CGPDiscreteWords* CQuiMoney::CQuiMoneyImpl::GetDigits()
{
    // The field is itself the digit words object, so this is a plain conversion to its base, and
    // null stays null.
    return m_owner->Money();
}

// The separator left of position p's digit column stands in column 2(n - p) - 1, which the
// field names by the digit position below it, p - 1.
IGPPainterProvider* CQuiMoney::CQuiMoneyImpl::GetSeparatorProvider(bool header, int32_t position)
{
    CLQMoney* money = m_owner->Money();
    int32_t column = 0;
    // The column serves only as a range check here, since the field looks separators up by
    // position. With 8 digits, position 3 has digit column 10, and the separator at column 9 is
    // asked for as 2.
    if (!m_owner->DigitColumn(position, &column))
        return nullptr;
    IGPWidgetImpl* separator = money->GetSeparatorWidget(header, position - 1);
    IGPPainterManager* manager = separator != nullptr ? separator->GetPainterManager() : nullptr;
    return manager != nullptr ? manager->GetFirstProvider() : nullptr;
}

bool CQuiMoney::CQuiMoneyImpl::IsHeaderShown()
{
    CLQMoney* money = m_owner->Money();
    CTableRow* row = money != nullptr ? money->GetRow(kHeaderRow) : nullptr;
    // Display values other than kRowShown all count as not shown, not just kRowHidden.
    return row != nullptr && row->GetDisplay() == kRowShown;
}

void CQuiMoney::CQuiMoneyImpl::ShowHeader(bool show)
{
    CLQMoney* money = m_owner->Money();
    // Only the display value is changed. The other header calls do not look at it, so header
    // controls can be read or set while the row is hidden.
    if (CTableRow* row = money != nullptr ? money->GetRow(kHeaderRow) : nullptr)
        row->SetDisplay(show ? kRowShown : kRowHidden);
}

bool CQuiMoney::CQuiMoneyImpl::IsReadOnly()
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr && money->IsReadOnly();
}

void CQuiMoney::CQuiMoneyImpl::SetReadOnly(bool readOnly)
{
    if (CLQMoney* money = m_owner->Money())
        money->SetReadOnly(readOnly);
}

IQuiControl* CQuiMoney::CQuiMoneyImpl::GetHeaderControl(int32_t position)
{
    int32_t column = 0;
    if (!m_owner->DigitColumn(position, &column))
        return nullptr;
    // No null test is needed on the field, as DigitColumn has just succeeded.
    return ControlFromWidget(m_owner->Money()->GetCellWidget(kHeaderRow, column), false);
}

void CQuiMoney::CQuiMoneyImpl::SetHeaderControl(int32_t position, IQuiControl* control)
{
    int32_t column = 0;
    // A position out of range is dropped silently. A null control is not filtered out, so whatever
    // WidgetFromControl makes of it goes to the cell.
    if (m_owner->DigitColumn(position, &column))
        m_owner->Money()->SetCellWidget(kHeaderRow, column, WidgetFromControl(control));
}

IQuiControl* CQuiMoney::CQuiMoneyImpl::GetRowControl(bool header)
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? ControlFromWidget(money->GetRowWidget(RowOf(header)), false) : nullptr;
}

void CQuiMoney::CQuiMoneyImpl::SetRowControl(bool header, IQuiControl* control)
{
    if (CLQMoney* money = m_owner->Money())
        money->SetRowWidget(RowOf(header), WidgetFromControl(control));
}

IQuiControl* CQuiMoney::CQuiMoneyImpl::GetCursorControl()
{
    CLQMoney* money = m_owner->Money();
    // This is the control of the blinking caret itself, not of the cell it stands in, which
    // GetCursorCellControl covers.
    return money != nullptr ? PartControlOf<CQuiFlash>(money->GetCaret(), "flash", "cursor") : nullptr;
}

IQuiControl* CQuiMoney::CQuiMoneyImpl::GetCursorCellControl()
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? ControlFromWidget(money->GetCellWidget(kDigitRow, kCursorColumn), false)
                            : nullptr;
}

void CQuiMoney::CQuiMoneyImpl::SetCursorCellControl(IQuiControl* control)
{
    if (CLQMoney* money = m_owner->Money())
        money->SetCellWidget(kDigitRow, kCursorColumn, WidgetFromControl(control));
}

IQuiControl* CQuiMoney::CQuiMoneyImpl::GetFirstCellControl()
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? ControlFromWidget(money->GetLeadWidget(), false) : nullptr;
}

void CQuiMoney::CQuiMoneyImpl::SetFirstCellControl(IQuiControl* control)
{
    if (CLQMoney* money = m_owner->Money())
        money->SetLeadWidget(WidgetFromControl(control));
}

uint8_t CQuiMoney::CQuiMoneyImpl::GetOption()
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? money->GetOptions() : 0;
}

void CQuiMoney::CQuiMoneyImpl::SetOption(uint8_t option)
{
    if (CLQMoney* money = m_owner->Money())
        money->SetOptions(option);
}

void CQuiMoney::CQuiMoneyImpl::SetDigitArrangeType(uint8_t type)
{
    // SetHorzMode takes type and size together, so the size each column has now is read back and
    // passed again; otherwise changing the type would lose it.
    m_owner->ForEachDigitColumn(
        [type](CTableColumn* seat) { seat->SetHorzMode(type, seat->GetFixedValue(0)); });
}

void CQuiMoney::CQuiMoneyImpl::SetDigitArrangeSize(int32_t size)
{
    // The mirror case: each column keeps its own type and takes the new size. Because each call
    // preserves the other's value, the two can be made in either order.
    m_owner->ForEachDigitColumn(
        [size](CTableColumn* seat) { seat->SetHorzMode(seat->GetArrangeType(0), size); });
}

uint8_t CQuiMoney::CQuiMoneyImpl::GetDigitCount()
{
    CLQMoney* money = m_owner->Money();
    // A 0 means that there is no field; otherwise this is the top of the range of positions that
    // DigitColumn accepts.
    return money != nullptr ? money->GetPositions() : 0;
}

IGPWidgetSeat* CQuiMoney::CQuiMoneyImpl::GetRow(bool header)
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? money->GetRow(RowOf(header)) : nullptr;
}

IGPWidgetSeat* CQuiMoney::CQuiMoneyImpl::GetHeaderCell(int32_t position)
{
    int32_t column = 0;
    if (!m_owner->DigitColumn(position, &column))
        return nullptr;
    // The header seat itself is returned, for the same row and column whose widget
    // GetHeaderControl wraps.
    return m_owner->Money()->GetCell(kHeaderRow, column, false);
}

IGPWidgetSeat* CQuiMoney::CQuiMoneyImpl::GetCursorCell()
{
    CLQMoney* money = m_owner->Money();
    // The field names the cell here, rather than the fixed column used for the cursor cell's
    // control.
    return money != nullptr ? money->GetCaretCell() : nullptr;
}

IGPWidgetSeat* CQuiMoney::CQuiMoneyImpl::GetFirstCell()
{
    CLQMoney* money = m_owner->Money();
    return money != nullptr ? money->GetLeadCell() : nullptr;
}
