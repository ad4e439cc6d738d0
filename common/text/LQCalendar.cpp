/*
 * Answers questions about months and weekdays by arithmetic and leaves the conversion of a time to
 * the C runtime. DaysInMonth and DayOfWeek pass their month through NormalizeMonth, which keeps
 * the table index within bounds; NextMonth and PrevMonth step the caller's values in place without
 * it.
 */
#include "common/text/LQCalendar.h"

#include <ctime>

namespace {

constexpr int kDaysOfMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int NormalizeMonth(int month)
{
    // 13 reduces to 0 and becomes 1, 14 becomes 1 and 25 becomes 12.
    int m = (month < 1 ? 1 : month) % 13;
    return m == 0 ? 1 : m;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ToCalendar(int64_t time, bool utc, std::tm& out)
{
#ifdef _WIN32
    __time64_t value = time;
    return (utc ? _gmtime64_s(&out, &value) : _localtime64_s(&out, &value)) == 0;
#else
    std::time_t value = static_cast<std::time_t>(time);
    // Where time_t is narrower than 64 bits, a value changed by the cast is refused instead of
    // giving a wrong date.
    if (static_cast<int64_t>(value) != time)
        return false;
    return (utc ? gmtime_r(&value, &out) : localtime_r(&value, &out)) != nullptr;
#endif
}

} // namespace

int DaysInMonth(int year, int month)
{
    int m = NormalizeMonth(month);
    if (m == 2 && IsLeapYear(year))
        return 29;
    return kDaysOfMonth[m - 1];
}

int DayOfWeek(int year, int month, int day)
{
    int64_t m = NormalizeMonth(month);
    int64_t y = year;
    if (m < 3) {
        // January and February count as months 13 and 14 of the year before, which puts the leap
        // day last. 2024-02-29 sums to 2579 with m 14 and y 2023, and modulo 7 gives 3, Thursday.
        m += 12;
        y -= 1;
    }
    int64_t weekday = (day + 2 * m + 3 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    // The remainder takes the sign of the sum, which can be negative for years below zero.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

bool TimeToDate(int64_t time, int* year, int* month, int* day, bool utc)
{
    std::tm calendar{};
    if (!ToCalendar(time, utc, calendar))
        return false;
    if (year != nullptr)
        *year = calendar.tm_year + 1900;
    if (month != nullptr)
        *month = calendar.tm_mon + 1;
    if (day != nullptr)
        *day = calendar.tm_mday;
    return true;
}

void NextMonth(int* year, int* month)
{
    if (year == nullptr || month == nullptr)
        return;
    if (*month >= 12) {
        *month = 1;
        ++*year;
    } else {
        ++*month;
    }
}

void PrevMonth(int* year, int* month)
{
    if (year == nullptr || month == nullptr)
        return;
    if (*month <= 1) {
        *month = 12;
        --*year;
    } else {
        --*month;
    }
}
