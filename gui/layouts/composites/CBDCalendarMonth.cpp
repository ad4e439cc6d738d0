#include "gui/layouts/composites/CBDCalendarMonth.h"

namespace {

// The page's fixed shape: the cells of the shown month and the days around it.
constexpr int32_t kFirstOfMonthCell = 5;
constexpr int32_t kLastOfMonthCell = 35;
constexpr int32_t kPreviousMonthFirstDay = 26;

} // namespace

bool CBDCalendarMonth::IsInShownMonth(int32_t cell)
{
    return cell >= kFirstOfMonthCell && cell <= kLastOfMonthCell;
}

bool CBDCalendarMonth::IsWorkingDay(int32_t cell)
{
    const int32_t column = cell % 7;
    return IsCell(cell) && column >= 1 && column <= 5;
}

int32_t CBDCalendarMonth::GetDayNumber(int32_t cell)
{
    if (!IsCell(cell))
        return 0;
    if (cell < kFirstOfMonthCell)
        return kPreviousMonthFirstDay + cell;
    if (cell <= kLastOfMonthCell)
        return cell - kFirstOfMonthCell + 1;
    return cell - kLastOfMonthCell;
}

void CBDCalendarMonth::MoveMonth(int32_t step)
{
    m_month += step;
    if (m_month < 1) {
        m_month = 12;
        --m_year;
    } else if (m_month > 12) {
        m_month = 1;
        ++m_year;
    }
}

void CBDCalendarMonth::SelectCell(int32_t cell)
{
    if (!IsCell(cell))
        return;
    if (IsInShownMonth(cell)) {
        m_selected = cell;
    } else {
        // The page keeps its shape: the chosen day is selected in the month it moved to.
        const int32_t day = GetDayNumber(cell);
        MoveMonth(cell < kFirstOfMonthCell ? -1 : 1);
        m_selected = kFirstOfMonthCell + day - 1;
    }
    if (m_notifier != nullptr)
        m_notifier->OnCalendarChanged(this);
}

void CBDCalendarMonth::GetSelectedDate(int32_t* year, int32_t* month, int32_t* day)
{
    if (year != nullptr)
        *year = m_year;
    if (month != nullptr)
        *month = m_month;
    if (day != nullptr)
        *day = GetDayNumber(m_selected);
}
