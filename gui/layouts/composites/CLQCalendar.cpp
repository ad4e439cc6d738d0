#include "gui/layouts/composites/CLQCalendar.h"

#include <cstdio>
#include <new>

#include "GP/IGPPainter.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/decorations/CLWBoard.h"
#include "gui/layouts/table/CTableCell.h"
#include "gui/layouts/table/CTableRow.h"
#include "gui/widgets/arrange/SeatAxisRecord.h"
#include "gui/widgets/core/WidgetEventSender.h"

// note [calendar days]
// Day cell i is identified by its widgets' ids: the button (which the cell seat answers),
// the board and the day text all carry i. The button fires its click from its inner
// widget, the board, so the board's id is the one a click's sender shows. Filling
// writes the ids and the texts by position, so after the header moved (rows 0 and 6
// swapped, day row 5 now table row 0 with the header at the bottom) the widgets of a table
// position take the ids and texts of the day cell that position now stands for. A click
// selects the sender's cell in the model and raises 20, asks a deferred redraw and raises
// 21 from the calendar itself, to its subscribers and parents but not back through its own
// RaiseEvent; the click stops here. Event 2 from a widget whose id names no day cell goes on
// as any other event.

namespace {

constexpr int32_t kCalendarSize = 7;
constexpr int32_t kDayCells = 42;
constexpr int32_t kLastDayRow = 5;
constexpr uint8_t kCalendarAlignCentre = 2;

// Every cell, row and column seat fills both axes, with a mode of its own rather than the
// table's shared one.
void FillBothAxes(IGPWidgetSeatBase* seat)
{
    if (seat == nullptr)
        return;
    seat->SetHorzMode(kModeFill, 0);
    seat->SetVertMode(kModeFill, 0);
}

void SetCalendarText(IGPWidgetImpl* text, const char* value)
{
    if (text == nullptr)
        return;
    RefPtr<CLQValue> holder =
        RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(value, CLQValue::Flag::Clear));
    if (holder)
        text->AcceptState(0, holder.Get());
}

} // namespace

CLQCalendar::CLQCalendar(TextMaker makeText, uint32_t initialCount)
    : CLKLayoutTable(kCalendarSize, kCalendarSize, true, false, initialCount), m_makeText(makeText),
      m_model(RefPtr<CBDCalendar>::Adopt(new CBDCalendar(true)))
{
    BuildCells();
    m_model->SetListener(this);
    FillDays();
}

CLQCalendar::~CLQCalendar()
{
    m_model->SetListener(nullptr);
}

IQXVObject* CLQCalendar::Clone(uint32_t)
{
    auto* copy = new (std::nothrow) CLQCalendar(m_makeText, 1);
    if (copy == nullptr)
        return nullptr;
    copy->SetHeaderOnTop(IsHeaderOnTop());
    copy->SetHideOtherMonths(IsHidingOtherMonths());
    return copy;
}

void CLQCalendar::BuildCells()
{
    for (int32_t column = 0; column < kCalendarSize; ++column) {
        RefPtr<IGPWidgetImpl> header =
            m_makeText != nullptr ? RefPtr<IGPWidgetImpl>::Adopt(m_makeText()) : RefPtr<IGPWidgetImpl>();
        if (header)
            SetCellWidget(0, column, header.Get());
    }
    for (int32_t i = 0; i < kDayCells; ++i) {
        RefPtr<IGPWidgetImpl> text =
            m_makeText != nullptr ? RefPtr<IGPWidgetImpl>::Adopt(m_makeText()) : RefPtr<IGPWidgetImpl>();
        auto board = RefPtr<CLWBoard>::Adopt(new (std::nothrow) CLWBoard(false, text.Get(), 1));
        if (!board)
            continue;
        board->SetPainterManager(this);
        // The calendar painter reads the day's kind, selection and date from the grid.
        board->SetPainterItem(static_cast<IBDCalendar*>(m_model.Get()));
        // The board fills its cell for the painter; the day text sits in its middle.
        if (IGPWidgetSeatImpl* seat = board->GetPrivateSeat())
            seat->SetAligns(kCalendarAlignCentre, kCalendarAlignCentre);
        auto button = RefPtr<CLQButton>::Adopt(new (std::nothrow) CLQButton(board.Get(), 1));
        if (button)
            SetCellWidget(DayTableRow(i / kCalendarSize), i % kCalendarSize, button.Get());
    }
    for (int32_t row = 0; row < kCalendarSize; ++row) {
        FillBothAxes(GetRow(row));
        for (int32_t column = 0; column < kCalendarSize; ++column) {
            CTableCell* cell = GetCell(row, column, true);
            if (cell == nullptr)
                continue;
            FillBothAxes(cell);
            cell->SetAligns(kCalendarAlignCentre, kCalendarAlignCentre);
        }
    }
    for (int32_t column = 0; column < kCalendarSize; ++column)
        FillBothAxes(GetColumn(column));
}

// See note [calendar days].
void CLQCalendar::FillDays()
{
    IGPPainter* painter = CGPPainterManager::GetWidgetPainter(this, 0);
    char digits[16];
    for (int32_t i = 0; i < kDayCells; ++i) {
        CTableCell* cell = GetCell(DayTableRow(i / kCalendarSize), i % kCalendarSize, false);
        IGPWidgetImpl* button = cell != nullptr ? cell->GetWidget() : nullptr;
        if (button == nullptr)
            continue;
        button->SetId(static_cast<uint32_t>(i));
        if (IGPWidgetImpl* board = button->GetInnerWidget())
            board->SetId(static_cast<uint32_t>(i));
        IGPWidgetImpl* text = GetDayWidget(i / kCalendarSize, i % kCalendarSize);
        if (text == nullptr)
            continue;
        text->SetId(static_cast<uint32_t>(i));
        (void)std::snprintf(digits, sizeof digits, "%d", m_model->GetCellDay(static_cast<uint8_t>(i)));
        SetCalendarText(text, digits);
        if (painter != nullptr)
            painter->PrepareChild(text, text->GetFont(), static_cast<IBDCalendar*>(m_model.Get()));
    }
    ApplyHiding(IsHidingOtherMonths());
}

void CLQCalendar::OnCalendarChanged(IBDCalendar*)
{
    FillDays();
}

void CLQCalendar::ApplyHiding(bool hide)
{
    for (int32_t i = 0; i < kDayCells; ++i) {
        CTableCell* cell = GetDayCell(i / kCalendarSize, i % kCalendarSize);
        if (cell != nullptr)
            cell->SetDisplay(hide && !m_model->IsCellInMonth(static_cast<uint8_t>(i)) ? kCalendarHiddenDay
                                                                                      : 0);
    }
}

void CLQCalendar::SetHideOtherMonths(bool hide)
{
    ApplyHiding(hide);
}

bool CLQCalendar::IsHidingOtherMonths()
{
    CTableCell* first = GetDayCell(0, 0);
    CTableCell* last = GetDayCell(kLastDayRow, kCalendarSize - 1);
    return (first != nullptr && first->GetDisplay() == kCalendarHiddenDay) ||
           (last != nullptr && last->GetDisplay() == kCalendarHiddenDay);
}

void CLQCalendar::SetHeaderOnTop(bool top)
{
    if (top == IsHeaderOnTop())
        return;
    const bool hidden = IsHidingOtherMonths();
    const int32_t bottom = kCalendarSize - 1;
    for (int32_t column = 0; column < kCalendarSize; ++column) {
        CTableCell* upper = GetCell(0, column, true);
        CTableCell* lower = GetCell(bottom, column, true);
        if (upper != nullptr && lower != nullptr)
            upper->SwapWith(lower);
    }
    CTableRow* upperRow = GetRow(0);
    CTableRow* lowerRow = GetRow(bottom);
    if (upperRow != nullptr && lowerRow != nullptr)
        upperRow->SwapWith(lowerRow);
    SetOption(kTableRowsFirst, top);
    FillDays();
    ApplyHiding(hidden);
    (void)RequestArrange();
}

CTableCell* CLQCalendar::GetDayCell(int32_t row, int32_t column)
{
    if (column < 0 || column >= kCalendarSize)
        return nullptr;
    if (row < 0 || (row & 0x80) != 0)
        row = 0;
    else if (row > kLastDayRow)
        row = kLastDayRow;
    return GetCell(DayTableRow(row), column, false);
}

IGPWidgetImpl* CLQCalendar::GetDayWidget(int32_t row, int32_t column)
{
    CTableCell* cell = GetDayCell(row, column);
    IGPWidgetImpl* button = cell != nullptr ? cell->GetWidget() : nullptr;
    auto* board = dynamic_cast<CLWBoard*>(button != nullptr ? button->GetInnerWidget() : nullptr);
    return board != nullptr ? board->GetWrappedWidget() : nullptr;
}

CTableCell* CLQCalendar::GetHeaderCell(int32_t column)
{
    if (column < 0 || column >= kCalendarSize)
        return nullptr;
    return GetCell(IsHeaderOnTop() ? 0 : kCalendarSize - 1, column, false);
}

IGPWidgetImpl* CLQCalendar::GetHeaderWidget(int32_t column)
{
    CTableCell* cell = GetHeaderCell(column);
    return cell != nullptr ? cell->GetWidget() : nullptr;
}

bool CLQCalendar::IsRequestTarget()
{
    IGPPainter* painter = CGPPainterManager::GetWidgetPainter(this, 0);
    return painter != nullptr && painter->IsOpaque(this);
}

// See note [calendar days].
bool CLQCalendar::RaiseEvent(WidgetEventSender* record, uint32_t code, IBDPropBag* params,
                             IQXVObject** result)
{
    IGPWidget2* sender = record != nullptr ? record->sender : nullptr;
    if (code != kEventClick || sender == nullptr || sender->GetId() >= static_cast<uint32_t>(kDayCells))
        return CLKLayoutTable::RaiseEvent(record, code, params, result);
    RefPtr<IGPWidgetImpl> protector(this);
    int oldDate[3] = {};
    m_model->GetSelectedDate(&oldDate[0], &oldDate[1], &oldDate[2]);
    SelectClickedCell(static_cast<uint8_t>(sender->GetId()));
    int newDate[3] = {};
    m_model->GetSelectedDate(&newDate[0], &newDate[1], &newDate[2]);
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new (std::nothrow) CLQBDPropBag(CaseFold::On));
    if (bag) {
        const char* const names[6] = {"old_y", "old_m", "old_d", "y", "m", "d"};
        const int values[6] = {oldDate[0], oldDate[1], oldDate[2], newDate[0], newDate[1], newDate[2]};
        for (int i = 0; i < 6; ++i)
            bag->SetInt(names[i], &values[i]);
    }
    (void)FireEvent(this, kCalendarEventChanging, bag.Get(), false);
    Redraw(true);
    (void)FireEvent(this, kCalendarEventChanged, bag.Get(), false);
    return true;
}

void CLQCalendar::SelectClickedCell(uint8_t cell)
{
    if (m_model->IsCellInMonth(cell)) {
        m_model->SetSelected(cell);
        return;
    }
    int year = 0, month = 0, day = 0;
    if (!m_model->GetCellDate(cell, &year, &month, &day))
        return;
    // The next read recomputes the grid, which tells this calendar to refill its days.
    m_model->SetYear(year);
    m_model->SetMonth(month);
    m_model->SelectDay(day);
}
