#include "common/text/LQFileTime.h"

#include "CO/CODateTime.h"
#include "common/text/LQCalendar.h"

#include <ctime>

// note [civil days]
// Dates are counted in days from 1601-01-01, the first day of a 400-year Gregorian cycle,
// so a day number splits into whole cycles of 146097 days, then centuries of 36524 days
// (the fourth of a cycle is a day longer), four-year groups of 1461 days and single years
// of 365 days (the fourth of a group is a day longer). The way back sums the same periods.

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kTicksPerDay = kTicksPerSecond * 86400;
// The largest time the system's own conversions accept.
constexpr uint64_t kLastFileTime = 0x7FFFFFFFFFFFFFFFull;
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

constexpr int kDaysPerCycle = 146097;
constexpr int kDaysPerCentury = 36524;
constexpr int kDaysPerGroup = 1461;
constexpr int kDaysPerYear = 365;

struct CivilDate
{
    int year;
    int month;
    int day;
};

// See note [civil days].
CivilDate DateFromDays(uint32_t days)
{
    uint32_t cycles = days / kDaysPerCycle;
    days %= kDaysPerCycle;
    uint32_t centuries = days / kDaysPerCentury;
    if (centuries == 4)
        centuries = 3;
    days -= centuries * kDaysPerCentury;
    uint32_t groups = days / kDaysPerGroup;
    days %= kDaysPerGroup;
    uint32_t years = days / kDaysPerYear;
    if (years == 4)
        years = 3;
    days -= years * kDaysPerYear;
    CivilDate date{kFirstYear + static_cast<int>(cycles * 400 + centuries * 100 + groups * 4 + years), 1, 1};
    while (days >= static_cast<uint32_t>(DaysInMonth(date.year, date.month))) {
        days -= static_cast<uint32_t>(DaysInMonth(date.year, date.month));
        ++date.month;
    }
    date.day = static_cast<int>(days) + 1;
    return date;
}

// See note [civil days]; the date must be valid.
uint32_t DaysFromDate(const CivilDate& date)
{
    uint32_t years = static_cast<uint32_t>(date.year - kFirstYear);
    uint32_t days = years * kDaysPerYear + years / 4 - years / 100 + years / 400;
    for (int month = 1; month < date.month; ++month)
        days += static_cast<uint32_t>(DaysInMonth(date.year, month));
    return days + static_cast<uint32_t>(date.day - 1);
}

bool IsValidRecord(const CODateTime& record)
{
    return record.year >= kFirstYear && record.year <= kLastYear && record.month >= 1 && record.month <= 12 &&
           record.day >= 1 && record.day <= DaysInMonth(record.year, record.month) && record.hour < 24 &&
           record.minute < 60 && record.second < 60 && record.millisecond < 1000;
}

} // namespace

void FileTimeToDateTime(const uint64_t* fileTime, CODateTime* record)
{
    if (fileTime == nullptr || record == nullptr || *fileTime > kLastFileTime)
        return;
    CivilDate date = DateFromDays(static_cast<uint32_t>(*fileTime / kTicksPerDay));
    uint32_t seconds = static_cast<uint32_t>(*fileTime % kTicksPerDay / kTicksPerSecond);
    record->year = static_cast<uint16_t>(date.year);
    record->month = static_cast<uint16_t>(date.month);
    record->day = static_cast<uint16_t>(date.day);
    record->hour = static_cast<uint16_t>(seconds / 3600);
    record->minute = static_cast<uint16_t>(seconds / 60 % 60);
    record->second = static_cast<uint16_t>(seconds % 60);
}

void DateTimeToFileTime(const CODateTime* record, uint64_t* fileTime)
{
    if (record == nullptr || fileTime == nullptr || !IsValidRecord(*record))
        return;
    uint64_t days = DaysFromDate({record->year, record->month, record->day});
    uint64_t seconds = days * 86400 + record->hour * 3600u + record->minute * 60u + record->second;
    *fileTime = seconds * kTicksPerSecond + record->millisecond * 10000ull;
}

int64_t FileTimeToUnixSeconds(const uint64_t* fileTime)
{
    if (fileTime == nullptr)
        return 0;
    return static_cast<int64_t>(*fileTime / kTicksPerSecond) - kUnixEpochSeconds;
}

void UnixSecondsToFileTime(int64_t seconds, uint64_t* fileTime)
{
    if (fileTime == nullptr)
        return;
    // Unsigned arithmetic: a time outside the file-time range wraps instead of overflowing.
    *fileTime = (static_cast<uint64_t>(seconds) + kUnixEpochSeconds) * kTicksPerSecond;
}

int64_t CurrentUnixSeconds()
{
    return static_cast<int64_t>(std::time(nullptr));
}
