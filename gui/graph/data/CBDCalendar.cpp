/*
 * Keeps a month as a grid of day cells, seven to a row, padded with days of the months before and
 * after. Changing the year, month or shift only marks the grid stale; Grid rebuilds it on the next
 * access that needs dates and then tells the listener. Lookups between cells and dates go through
 * Grid first, so that cells and counts match the current month. Work marks, the two bytes and the
 * property bag belong to a cell index and do not depend on the rebuild.
 */
#include "gui/graph/data/CBDCalendar.h"

#include <chrono>

#include "BD/CBDCalendarNotifier.h"
#include "CO/ICOPlatform.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQCalendar.h"
#include "common/values/CLQBDPropBag.h"

namespace {

constexpr uint8_t kInMonth = 0x01;
// Neither bit set means that the cell has no explicit mark and the weekday decides.
constexpr uint8_t kMarkMask = 0x06;
constexpr uint8_t kHolidayMark = 0x02;
constexpr uint8_t kWorkingMark = 0x04;
constexpr int kMaxYear = 8191; // the year's 13 bits

// Takes the platform's date only if the call succeeds and year and month are in range, else the
// system clock's UTC date. The day is not checked here; SelectDay ignores one that the month does
// not have.
void TodayOf(int* year, int* month, int* day)
{
    ICOPlatform* platform = GetPlatform();
    int32_t y = 0, m = 0, d = 0;
    if (platform != nullptr && platform->GetUtcDate(&y, &m, &d) && y >= 1 && y <= kMaxYear && m >= 1 &&
        m <= 12) {
        *year = y;
        *month = m;
        *day = d;
        return;
    }
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    *year = static_cast<int>(today.year());
    *month = static_cast<int>(static_cast<unsigned>(today.month()));
    *day = static_cast<int>(static_cast<unsigned>(today.day()));
}

} // namespace

CBDCalendar::CBDCalendar(bool leadShift) : m_leadShift(leadShift)
{
    int day = 1;
    TodayOf(&m_year, &m_month, &day);
    // SelectDay searches the grid of m_year and m_month, so both must be filled before it runs.
    SelectDay(day);
}

CBDCalendar::~CBDCalendar()
{
    m_listener = nullptr;
}

void CBDCalendar::SetYear(int year)
{
    // An out-of-range year is ignored and the current grid stays valid.
    if (year < 1 || year > kMaxYear)
        return;
    m_year = year;
    // The listener hears of the change only at the rebuild, so several setters in a row cost one
    // rebuild and one notification.
    m_upToDate = false;
}

void CBDCalendar::SetMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    m_month = month;
    m_upToDate = false;
}

void CBDCalendar::SetLeadShift(bool shift)
{
    m_leadShift = shift;
    m_upToDate = false;
}

const CBDCalendar::GridCounts& CBDCalendar::Grid()
{
    if (!m_upToDate)
        Recompute();
    return m_counts;
}

// Lays out the cells from the weekday of the 1st. If that is a Wednesday in a 30-day month after a
// 31-day one, without the shift, leading is 2: cells 0 and 1 hold 30 and 31, cells 2 to 31 the
// month, and 10 cells trail.
void CBDCalendar::Recompute()
{
    const int days = DaysInMonth(m_year, m_month);
    // The shift puts Sunday in column 0. A month starting on a Sunday then has 7 leading cells, a
    // whole row of the previous month.
    const int leading = DayOfWeek(m_year, m_month, 1) + (m_leadShift ? 1 : 0);
    int previousYear = m_year, previousMonth = m_month;
    PrevMonth(&previousYear, &previousMonth);
    const int previousDays = DaysInMonth(previousYear, previousMonth);
    for (int i = 0; i < kCellCount; ++i) {
        Cell& cell = m_cells[static_cast<size_t>(i)];
        int day = 0;
        bool inMonth = false;
        if (i < leading) {
            day = previousDays - leading + 1 + i;
        } else if (i < leading + days) {
            day = i - leading + 1;
            inMonth = true;
        } else {
            day = i - leading - days + 1;
        }
        cell.day = static_cast<uint8_t>(day);
        // Replaces the in-month bit alone, so work marks stay on their cell index when the month
        // changes.
        cell.flags = static_cast<uint8_t>((cell.flags & ~kInMonth) | (inMonth ? kInMonth : 0));
    }
    m_counts.leading = static_cast<uint8_t>(leading);
    m_counts.trailing = static_cast<uint8_t>(kCellCount - leading - days);
    // Set before the notification so that a listener reading the grid does not start another
    // rebuild.
    m_upToDate = true;
    if (m_listener != nullptr)
        m_listener->OnCalendarChanged(this);
}

void CBDCalendar::CellDate(uint8_t cell, int* year, int* month, int* day)
{
    // Must come before m_cells is read below, as it may rewrite the days.
    const GridCounts& counts = Grid();
    int y = m_year, m = m_month;
    if (cell < counts.leading)
        PrevMonth(&y, &m);
    else if (cell >= kCellCount - counts.trailing)
        NextMonth(&y, &m);
    *year = y;
    *month = m;
    *day = m_cells[cell].day;
}

// Searches one section of the grid, because a day number such as 30 can occur both among the
// leading cells and in the month itself.
uint8_t CBDCalendar::FindDay(uint8_t first, uint8_t end, int day)
{
    for (uint8_t i = first; i < end; ++i) {
        if (m_cells[i].day == day)
            return i;
    }
    return kNoCell;
}

uint8_t CBDCalendar::FindCell(int year, int month, int day)
{
    const GridCounts counts = Grid();
    const uint8_t trailingStart = static_cast<uint8_t>(kCellCount - counts.trailing);
    if (year == m_year && month == m_month)
        return FindDay(counts.leading, trailingStart, day);
    int y = m_year, m = m_month;
    PrevMonth(&y, &m);
    if (year == y && month == m)
        return FindDay(0, counts.leading, day);
    y = m_year;
    m = m_month;
    NextMonth(&y, &m);
    if (year == y && month == m)
        return FindDay(trailingStart, kCellCount, day);
    // Dates outside the three months on the grid have no cell, even if their day number appears.
    return kNoCell;
}

bool CBDCalendar::GetCellDate(uint8_t cell, int* year, int* month, int* day)
{
    if (!IsCell(cell) || year == nullptr || month == nullptr || day == nullptr)
        return false;
    CellDate(cell, year, month, day);
    return true;
}

void CBDCalendar::GetSelectedDate(int* year, int* month, int* day)
{
    // If the call fails, the caller's variables keep their values.
    static_cast<void>(GetCellDate(m_selected, year, month, day));
}

int CBDCalendar::GetCellDay(uint8_t cell)
{
    if (!IsCell(cell))
        return 0;
    Grid();
    return m_cells[cell].day;
}

bool CBDCalendar::IsCellYesterday(uint8_t cell)
{
    int y = 0, m = 0, d = 0;
    // The date is compared only after GetCellDate has filled it, so an invalid cell gives false.
    return GetCellDate(cell, &y, &m, &d) && IsYesterday(y, m, d);
}

bool CBDCalendar::IsCellToday(uint8_t cell)
{
    int y = 0, m = 0, d = 0;
    return GetCellDate(cell, &y, &m, &d) && IsToday(y, m, d);
}

bool CBDCalendar::IsCellTomorrow(uint8_t cell)
{
    int y = 0, m = 0, d = 0;
    return GetCellDate(cell, &y, &m, &d) && IsTomorrow(y, m, d);
}

bool CBDCalendar::IsCellBeforeToday(uint8_t cell)
{
    int y = 0, m = 0, d = 0;
    return GetCellDate(cell, &y, &m, &d) && IsBeforeToday(y, m, d);
}

bool CBDCalendar::IsCellInMonth(uint8_t cell)
{
    if (!IsCell(cell))
        return false;
    Grid();
    return (m_cells[cell].flags & kInMonth) != 0;
}

void CBDCalendar::SetSelected(uint8_t cell)
{
    // Above 41 the selection would read past the cells.
    if (IsCell(cell))
        m_selected = cell;
}

void CBDCalendar::SelectDay(int day)
{
    // Only cells of the current month are searched: asking for day 31 in a 30-day month leaves the
    // selection as it was.
    const uint8_t cell = FindCell(m_year, m_month, day);
    if (cell != kNoCell)
        m_selected = cell;
}

// An explicit mark wins over the weekend rule. Marks and columns do not depend on the month shown,
// so no rebuild is needed.
bool CBDCalendar::IsWorkingDay(uint8_t cell)
{
    if (!IsCell(cell))
        return false;
    const uint8_t mark = m_cells[cell].flags & kMarkMask;
    if (mark == kWorkingMark)
        return true;
    if (mark == kHolidayMark)
        return false;
    // Saturday and Sunday: columns 6 and 0 with the shift, 5 and 6 without.
    const int column = cell % 7;
    return m_leadShift ? column != 0 && column != 6 : column < 5;
}

void CBDCalendar::SetWorkingDay(uint8_t cell, bool working)
{
    if (!IsCell(cell))
        return;
    Cell& target = m_cells[cell];
    // Both mark bits are cleared first so that a cell cannot be holiday and working at once: flags
    // 0x05 marked as holiday become 0x03.
    target.flags =
        static_cast<uint8_t>((target.flags & ~kMarkMask) | (working ? kWorkingMark : kHolidayMark));
}

void CBDCalendar::ClearWorkingDay(uint8_t cell)
{
    // Returns the cell to the weekend rule.
    if (IsCell(cell))
        m_cells[cell].flags = static_cast<uint8_t>(m_cells[cell].flags & ~kMarkMask);
}

uint8_t CBDCalendar::GetCellByte1(uint8_t cell)
{
    // An invalid cell reads as 0, which a caller cannot tell from a stored 0.
    return IsCell(cell) ? m_cells[cell].byte1 : 0;
}

void CBDCalendar::SetCellByte1(uint8_t cell, uint8_t value)
{
    if (IsCell(cell))
        m_cells[cell].byte1 = value;
}

uint8_t CBDCalendar::GetCellByte2(uint8_t cell)
{
    return IsCell(cell) ? m_cells[cell].byte2 : 0;
}

void CBDCalendar::SetCellByte2(uint8_t cell, uint8_t value)
{
    if (IsCell(cell))
        m_cells[cell].byte2 = value;
}

IBDPropBag* CBDCalendar::GetCellBag(uint8_t cell, bool create)
{
    if (!IsCell(cell))
        return nullptr;
    RefPtr<IBDPropBag>& bag = m_cells[cell].bag;
    // Bags are made on first demand. Without create, null means that the cell has none yet; the
    // cell keeps its own reference to a bag it returns.
    if (bag.Get() == nullptr && create)
        bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    return bag.Get();
}
