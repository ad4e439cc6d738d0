/*
 * Checks the month grid of a calendar: 42 cells, six weeks of seven days, in which the days of the
 * neighbouring months fill both ends. Every test starts from the fixture's calendar with a fixed
 * today, so the expected cells can be worked out by hand. The tests change month, year or shift
 * and read cells back, which shows what is recomputed from the date and what stays attached to a
 * cell number.
 */
#include "gui/graph/data/CBDCalendar.h"

#include <gtest/gtest.h>

#include <vector>

#include "BD/CBDCalendarNotifier.h"
#include "BD/IBDPropBag.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"

namespace calendar_test {

struct Date
{
    int year;
    int month;
    int day;
    bool operator==(const Date&) const = default;
};

Date CellDateOf(IBDCalendar& calendar, uint8_t cell)
{
    // -1 occurs in no real date, so a call that reports success without filling its outputs still
    // fails the comparison.
    Date date{-1, -1, -1};
    EXPECT_TRUE(calendar.GetCellDate(cell, &date.year, &date.month, &date.day));
    return date;
}

// Keeps the calendar passed in each call, so one vector shows both how often and for which
// calendar it was told.
class CountingListener final : public CBDCalendarNotifier
{
public:
    void OnCalendarChanged(IBDCalendar* calendar) override { seen.push_back(calendar); }
    std::vector<IBDCalendar*> seen;
};

class CBDCalendarTest : public ::testing::Test
{
protected:
    // A calendar on February 2021 (the 1st a Monday), today the 10th.
    void SetUp() override
    {
        // The platform's day is set before the calendar is built, so the calendar opens on
        // February 2021 whatever the real date is.
        SharedPlatform().SetToday(2021, 2, 10);
        m_calendar = RefPtr<CBDCalendar>::Adopt(new CBDCalendar(true));
    }

    RefPtr<CBDCalendar> m_calendar;
};

TEST_F(CBDCalendarTest, NewCalendarShowsTodaySelected)
{
    EXPECT_EQ(m_calendar->GetYear(), 2021);
    EXPECT_EQ(m_calendar->GetMonth(), 2);
    Date selected{-1, -1, -1};
    m_calendar->GetSelectedDate(&selected.year, &selected.month, &selected.day);
    EXPECT_EQ(selected, (Date{2021, 2, 10}));
    // One leading cell is taken by 31 January, so in this month the cell number equals the day.
    EXPECT_TRUE(m_calendar->IsSelected(10));
    EXPECT_TRUE(m_calendar->IsCellToday(10));
    EXPECT_FALSE(m_calendar->IsCellToday(11));
    EXPECT_TRUE(m_calendar->IsCellYesterday(9));
    EXPECT_TRUE(m_calendar->IsCellTomorrow(11));
    EXPECT_TRUE(m_calendar->IsCellBeforeToday(9));
    EXPECT_FALSE(m_calendar->IsCellBeforeToday(10));
}

TEST_F(CBDCalendarTest, FebruaryWithTheLeadShift)
{
    // 1 leading + 28 days + 13 trailing = 42 cells.
    EXPECT_EQ(m_calendar->GetLeadingCount(), 1);
    EXPECT_EQ(m_calendar->GetTrailingCount(), 13);
    struct Case
    {
        uint8_t cell;
        Date date;
        bool inMonth;
    };
    // The cells on each side of both month borders, plus the last cell: 41 - 28 = 13 March.
    const Case cases[] = {
        {0, {2021, 1, 31}, false}, {1, {2021, 2, 1}, true},    {28, {2021, 2, 28}, true},
        {29, {2021, 3, 1}, false}, {41, {2021, 3, 13}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(CellDateOf(*m_calendar, c.cell), c.date);
        EXPECT_EQ(m_calendar->GetCellDay(c.cell), c.date.day);
        EXPECT_EQ(m_calendar->IsCellInMonth(c.cell), c.inMonth);
    }
    // Dates of the neighbouring months are found while they are on the grid. 30 January and 14
    // March are one day past its ends, and the last date has the right month but the wrong year.
    EXPECT_EQ(m_calendar->FindCell(2021, 3, 1), 29);
    EXPECT_EQ(m_calendar->FindCell(2021, 1, 31), 0);
    EXPECT_EQ(m_calendar->FindCell(2021, 1, 30), IBDCalendar::kNoCell);
    EXPECT_EQ(m_calendar->FindCell(2021, 3, 14), IBDCalendar::kNoCell);
    EXPECT_EQ(m_calendar->FindCell(2020, 2, 1), IBDCalendar::kNoCell);
}

TEST_F(CBDCalendarTest, YearEndsWrapTheNeighbouringMonths)
{
    // Five leading cells before a Friday hold 27 to 31 December of the year before.
    m_calendar->SetMonth(1);
    EXPECT_EQ(CellDateOf(*m_calendar, 0), (Date{2020, 12, 27})) << "January 2021 starts on a Friday";
    EXPECT_EQ(m_calendar->GetLeadingCount(), 5);
    // December 2021 starts on a Wednesday, so 3 leading cells + 31 days put 1 January 2022 in cell
    // 34 and 8 January in cell 41.
    m_calendar->SetMonth(12);
    EXPECT_EQ(CellDateOf(*m_calendar, 41), (Date{2022, 1, 8}));
    EXPECT_EQ(m_calendar->FindCell(2022, 1, 1), 34);
}

TEST_F(CBDCalendarTest, WorkingDaysFollowMarksThenTheWeekend)
{
    // With the shift, column 0 is Sunday and column 6 Saturday.
    EXPECT_FALSE(m_calendar->IsWorkingDay(0));
    EXPECT_TRUE(m_calendar->IsWorkingDay(1));
    EXPECT_FALSE(m_calendar->IsWorkingDay(6));
    m_calendar->SetWorkingDay(0, true);
    EXPECT_TRUE(m_calendar->IsWorkingDay(0));
    m_calendar->SetWorkingDay(1, false);
    EXPECT_FALSE(m_calendar->IsWorkingDay(1));
    // Clearing removes the mark altogether, so the weekend rule decides again; it does not set the
    // opposite mark.
    m_calendar->ClearWorkingDay(0);
    EXPECT_FALSE(m_calendar->IsWorkingDay(0));
    // Cell 1 is now Monday 1 March, a working day by the weekend rule, so the false can only come
    // from the mark set in February.
    m_calendar->SetMonth(3);
    EXPECT_FALSE(m_calendar->IsWorkingDay(1)) << "marks belong to the cell";

    m_calendar->SetLeadShift(false);
    EXPECT_TRUE(m_calendar->IsWorkingDay(0)) << "without the shift column 0 is Monday";
    EXPECT_FALSE(m_calendar->IsWorkingDay(5));
    EXPECT_FALSE(m_calendar->IsWorkingDay(6));
    EXPECT_EQ(m_calendar->GetLeadingCount(), 0) << "March 2021 starts on a Monday";
}

TEST_F(CBDCalendarTest, OutOfRangeCellsAndDatesChangeNothing)
{
    // 42 is the first number past the grid and 255 the largest a uint8_t holds.
    for (uint8_t cell : {uint8_t{42}, uint8_t{63}, uint8_t{255}}) {
        SCOPED_TRACE(cell);
        m_calendar->SetSelected(cell);
        m_calendar->SetWorkingDay(cell, true);
        m_calendar->SetCellByte1(cell, 7);
        EXPECT_EQ(m_calendar->GetCellByte1(cell), 0);
        EXPECT_EQ(m_calendar->GetCellDay(cell), 0);
        EXPECT_FALSE(m_calendar->IsWorkingDay(cell));
        EXPECT_FALSE(m_calendar->IsCellToday(cell));
        EXPECT_FALSE(m_calendar->IsCellInMonth(cell));
        // Asking for creation makes no bag for a cell that does not exist.
        EXPECT_EQ(m_calendar->GetCellBag(cell, true), nullptr);
        Date date{-1, -1, -1};
        EXPECT_FALSE(m_calendar->GetCellDate(cell, &date.year, &date.month, &date.day));
        // A failed lookup leaves the caller's variables as they were.
        EXPECT_EQ(date, (Date{-1, -1, -1}));
    }
    EXPECT_TRUE(m_calendar->IsSelected(10));
    // Values outside the accepted range are ignored and not clamped, so month and year keep their
    // old values.
    m_calendar->SetMonth(13);
    m_calendar->SetMonth(0);
    m_calendar->SetYear(0);
    m_calendar->SetYear(8192);
    EXPECT_EQ(m_calendar->GetMonth(), 2);
    EXPECT_EQ(m_calendar->GetYear(), 2021);
    // February 2021 has no 30th, so the selection stays on the 10th; the 28th is the last day that
    // works.
    m_calendar->SelectDay(30);
    EXPECT_TRUE(m_calendar->IsSelected(10));
    m_calendar->SelectDay(28);
    EXPECT_TRUE(m_calendar->IsSelected(28));
}

TEST_F(CBDCalendarTest, CellDataStaysWithTheCell)
{
    // Without the create flag a lookup only reports; once made, the same bag comes back on every
    // later lookup.
    EXPECT_EQ(m_calendar->GetCellBag(5, false), nullptr);
    IBDPropBag* bag = m_calendar->GetCellBag(5, true);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(m_calendar->GetCellBag(5, false), bag);
    m_calendar->SetCellByte1(5, 3);
    m_calendar->SetCellByte2(5, 4);
    m_calendar->SetYear(2030);
    EXPECT_EQ(m_calendar->GetCellByte1(5), 3);
    EXPECT_EQ(m_calendar->GetCellByte2(5), 4);
    EXPECT_EQ(m_calendar->GetCellBag(5, false), bag);
}

TEST_F(CBDCalendarTest, ListenerIsToldOncePerRecomputation)
{
    CountingListener listener;
    m_calendar->SetListener(&listener);
    m_calendar->SetMonth(5);
    m_calendar->SetYear(2022);
    EXPECT_TRUE(listener.seen.empty()) << "recomputed lazily";
    // The first read after the two changes does the one recomputation and tells the listener; the
    // second finds the grid up to date.
    m_calendar->GetCellDay(3);
    m_calendar->IsCellInMonth(3);
    EXPECT_EQ(listener.seen, (std::vector<IBDCalendar*>{m_calendar.Get()}));
    // The listener lives on this stack frame while the calendar lives in the fixture, so it must
    // be detached before the function ends.
    m_calendar->SetListener(nullptr);
}

} // namespace calendar_test
