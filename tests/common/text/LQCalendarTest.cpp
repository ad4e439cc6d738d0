/*
 * Checks calendar arithmetic: month lengths, weekday numbers, stepping a year and month pair
 * forwards and backwards, and turning Unix seconds into a date in UTC or local time. The first
 * three work on plain numbers. The conversion to local time depends on the process's time zone,
 * which PinTimeZone fixes before the cases run.
 */
#include "common/text/LQCalendar.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LQCalendarTest, DaysInMonth)
{
    struct Case
    {
        const char* name;
        int year;
        int month;
        int expected;
    };
    // A century year is a leap year only if 400 divides it, hence 29 days for 2000 and 28 for
    // 1900. Month 14 gives 31, not February's 28, so months are not simply reduced modulo 12.
    const Case cases[] = {
        {"leap century", 2000, 2, 29},
        {"plain century", 1900, 2, 28},
        {"leap year", 2024, 2, 29},
        {"common year", 2023, 2, 28},
        {"month 0 is January", 2023, 0, 31},
        {"negative month is January", 2023, -4, 31},
        {"month 13 reduces to January", 2023, 13, 31},
        {"month 14 reduces to January", 2023, 14, 31},
        {"December", 2023, 12, 31},
        {"April", 2023, 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DaysInMonth(c.year, c.month), c.expected);
    }
}

TEST(LQCalendarTest, DayOfWeek)
{
    struct Case
    {
        const char* name;
        int year;
        int month;
        int day;
        int expected;
    };
    // Weekdays run from 0 for Monday to 6 for Sunday, unlike tm_wday in the C library, where
    // Sunday is 0.
    const Case cases[] = {
        {"new year 2024", 2024, 1, 1, 0},      {"new year's eve 2023", 2023, 12, 31, 6},
        {"leap day 2000", 2000, 2, 29, 1},     {"epoch", 1970, 1, 1, 3},
        {"month 0 as January", 2024, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.expected);
    }
}

TEST(LQCalendarTest, NextAndPrevMonthCrossYears)
{
    int year = 2024, month = 12;
    NextMonth(&year, &month);
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(month, 1);
    PrevMonth(&year, &month);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 12);
    year = 2024;
    month = 1;
    PrevMonth(&year, &month);
    EXPECT_EQ(year, 2023);
    EXPECT_EQ(month, 12);
    // With either part missing there is no telling whether the year changes, so a null month
    // leaves the year alone.
    NextMonth(&year, nullptr);
    EXPECT_EQ(year, 2023);
}

void PinTimeZone(const char* zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone);
    // The C library may go on using the old zone until it is told to read TZ again. The setting
    // belongs to the whole process and stays in force after the test.
    _tzset();
#else
    setenv("TZ", zone, 1);
    tzset();
#endif
}

TEST(LQCalendarTest, TimeToDate)
{
    struct Case
    {
        const char* name;
        int64_t time;
        bool utc;
        int year;
        int month;
        int day;
    };
    // 1709251200 is midnight UTC on 1 March 2024. Five hours to the west it is still 19:00 on 29
    // February, so the same time must give two different dates depending on the flag.
    const Case cases[] = {
        {"epoch", 0, true, 1970, 1, 1},
        {"leap day", 1709208000, true, 2024, 2, 29},
        {"first of March, UTC", 1709251200, true, 2024, 3, 1},
        {"first of March, five hours west", 1709251200, false, 2024, 2, 29},
    };
    PinTimeZone("QXV5"); // five hours behind UTC, no daylight saving
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No expected value is -1, so an output that was not written shows up.
        int year = -1, month = -1, day = -1;
        EXPECT_TRUE(TimeToDate(c.time, &year, &month, &day, c.utc));
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

} // namespace
