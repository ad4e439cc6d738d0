/*
 * Checks the conversions between file times, which count 100-nanosecond ticks since 1 January
 * 1601, CODateTime records and Unix seconds. One table of dates serves both directions, and
 * sentinel values show which fields or outputs a call leaves alone. Input that is null or out of
 * range must leave the output as it was. The last sweep compares the results with TimeToDate
 * across the range of unsigned 32-bit Unix seconds.
 */
#include "common/text/LQFileTime.h"
#include "CO/CODateTime.h"
#include "common/text/LQCalendar.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// The 11644473600 seconds from 1601 to 1970, times 10000000 ticks per second.
constexpr uint64_t kUnixEpochFileTime = 116444736000000000;

CODateTime Sentinel()
{
    CODateTime record;
    // 0xBEEF is 48879, which is out of range for all of these fields, so a field that still holds
    // it was not written.
    record.year = record.month = record.day = 0xBEEF;
    record.hour = record.minute = record.second = 0xBEEF;
    record.millisecond = 0xBEEF;
    record.timeZoneHour = -7;
    return record;
}

struct DateCase
{
    const char* name;
    uint64_t fileTime;
    uint16_t year, month, day, hour, minute, second;
};
// The rows are whole seconds, so they hold in both directions. They sit around the places where
// leap year rules differ: 1900 and 2100 have no 29 February, 2000 has one.
constexpr DateCase kDates[] = {
    {"first file time", 0, 1601, 1, 1, 0, 0, 0},
    {"Unix epoch", kUnixEpochFileTime, 1970, 1, 1, 0, 0, 0},
    {"1900 is no leap year", 94405824000000000, 1900, 3, 1, 0, 0, 0},
    {"2000 is a leap year", 125963010450000000, 2000, 2, 29, 12, 30, 45},
    {"leap day, end of day", 133537247980000000, 2024, 2, 29, 23, 59, 58},
    {"2100 is no leap year", 157520159990000000, 2100, 2, 28, 23, 59, 59},
    {"year 9999", 2650467743990000000, 9999, 12, 31, 23, 59, 59},
};

TEST(LQFileTimeTest, FileTimeToDateTimeFillsDateAndTimeOnly)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.name);
        CODateTime record = Sentinel();
        FileTimeToDateTime(&c.fileTime, &record);
        EXPECT_EQ(record.year, c.year);
        EXPECT_EQ(record.month, c.month);
        EXPECT_EQ(record.day, c.day);
        EXPECT_EQ(record.hour, c.hour);
        EXPECT_EQ(record.minute, c.minute);
        EXPECT_EQ(record.second, c.second);
        // The conversion fills six fields. Milliseconds and the time zone keep what the caller
        // had, so a caller who needs them must set them.
        EXPECT_EQ(record.millisecond, 0xBEEF);
        EXPECT_EQ(record.timeZoneHour, -7);
    }
}

TEST(LQFileTimeTest, DateTimeToFileTimeCountsMilliseconds)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.name);
        // A millisecond is 10000 ticks, so 250 of them add 2500000 to the table's value. The time
        // zone hour of 3 does not shift the result.
        CODateTime record{c.year, c.month, c.day, c.hour, c.minute, c.second, 250, 3};
        uint64_t fileTime = 0xDEADBEEF;
        DateTimeToFileTime(&record, &fileTime);
        EXPECT_EQ(fileTime, c.fileTime + 2500000);
    }
}

TEST(LQFileTimeTest, LeapDayRoundTrips)
{
    CODateTime leap{2024, 2, 29, 23, 59, 58, 0, 0};
    uint64_t fileTime = 0;
    DateTimeToFileTime(&leap, &fileTime);
    CODateTime back{};
    FileTimeToDateTime(&fileTime, &back);
    EXPECT_EQ(back.year, 2024);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.hour, 23);
    EXPECT_EQ(back.minute, 59);
    EXPECT_EQ(back.second, 58);
}

TEST(LQFileTimeTest, DateTimeToFileTimeRefusesFieldsOutOfRange)
{
    struct Case
    {
        const char* name;
        CODateTime record;
    };
    // Each row puts one field just outside its range. The day limit depends on month and year,
    // which is why 29 February is refused for 2023, and a second of 60 is refused although leap
    // seconds exist.
    const Case cases[] = {
        {"year before 1601", {1600, 12, 31, 0, 0, 0, 0, 0}},
        {"year after 30827", {30828, 1, 1, 0, 0, 0, 0, 0}},
        {"month 0", {2024, 0, 1, 0, 0, 0, 0, 0}},
        {"month 13", {2024, 13, 1, 0, 0, 0, 0, 0}},
        {"day 0", {2024, 1, 0, 0, 0, 0, 0, 0}},
        {"February 30", {2024, 2, 30, 0, 0, 0, 0, 0}},
        {"February 29 of 2023", {2023, 2, 29, 0, 0, 0, 0, 0}},
        {"hour 24", {2024, 1, 1, 24, 0, 0, 0, 0}},
        {"minute 60", {2024, 1, 1, 0, 60, 0, 0, 0}},
        {"second 60", {2024, 1, 1, 0, 0, 60, 0, 0}},
        {"millisecond 1000", {2024, 1, 1, 0, 0, 0, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t fileTime = 0xDEADBEEF;
        DateTimeToFileTime(&c.record, &fileTime);
        EXPECT_EQ(fileTime, 0xDEADBEEFu);
    }
}

TEST(LQFileTimeTest, FileTimeToDateTimeRefusesTimesPastTheLast)
{
    // The smallest value with the top bit set. One tick less, tested below, is the last time
    // accepted.
    uint64_t tooLate = 0x8000000000000000ull;
    CODateTime record = Sentinel();
    FileTimeToDateTime(&tooLate, &record);
    EXPECT_EQ(record.year, 0xBEEF);
    uint64_t last = 0x7FFFFFFFFFFFFFFFull;
    FileTimeToDateTime(&last, &record);
    // This direction reaches into 30828, while DateTimeToFileTime stops at the end of 30827, so
    // records from these last months do not convert back.
    EXPECT_EQ(record.year, 30828);
    EXPECT_EQ(record.month, 9);
    EXPECT_EQ(record.day, 14);
}

TEST(LQFileTimeTest, UnixSecondsConvertBothWays)
{
    EXPECT_EQ(FileTimeToUnixSeconds(&kUnixEpochFileTime), 0);
    uint64_t fileTime = 0xDEADBEEF;
    UnixSecondsToFileTime(0, &fileTime);
    EXPECT_EQ(fileTime, kUnixEpochFileTime);

    UnixSecondsToFileTime(1709251198, &fileTime);
    EXPECT_EQ(fileTime, 133537247980000000u);
    EXPECT_EQ(FileTimeToUnixSeconds(&fileTime), 1709251198);
    // Sub-second ticks are dropped, and times before 1970 are negative.
    uint64_t early = 9999999;
    EXPECT_EQ(FileTimeToUnixSeconds(&early), -kUnixEpochSeconds);
}

TEST(LQFileTimeTest, NullArgumentsDoNothing)
{
    // The answer for null is also the answer for the Unix epoch, so 0 alone does not tell a caller
    // that something went wrong.
    EXPECT_EQ(FileTimeToUnixSeconds(nullptr), 0);
    UnixSecondsToFileTime(5, nullptr);
    uint64_t fileTime = 0xDEADBEEF;
    CODateTime record = Sentinel();
    FileTimeToDateTime(nullptr, &record);
    FileTimeToDateTime(&fileTime, nullptr);
    DateTimeToFileTime(nullptr, &fileTime);
    DateTimeToFileTime(&record, nullptr);
    EXPECT_EQ(record.year, 0xBEEF);
    EXPECT_EQ(fileTime, 0xDEADBEEFu);
}

TEST(LQFileTimeTest, AgreesWithTheCalendarOverTheUnixRange)
{
    // Differential: the C library's UTC calendar, one sample about every 9 days since 1970.
    for (int64_t seconds = 0; seconds < int64_t{1} << 32; seconds += 777777 + seconds % 3) {
        // The step is 9 days and about 3 minutes, so the time of day drifts from sample to sample
        // instead of repeating. The range ends in 2106, beyond 2100, which is not a leap year.
        int year = 0, month = 0, day = 0;
        ASSERT_TRUE(TimeToDate(seconds, &year, &month, &day, true));
        uint64_t fileTime = 0;
        UnixSecondsToFileTime(seconds, &fileTime);
        // The zeroed record matters: FileTimeToDateTime does not write the milliseconds, and
        // DateTimeToFileTime reads them on the way back.
        CODateTime record{};
        FileTimeToDateTime(&fileTime, &record);
        SCOPED_TRACE(seconds);
        ASSERT_EQ(record.year, year);
        ASSERT_EQ(record.month, month);
        ASSERT_EQ(record.day, day);
        // Unix time has 86400 seconds in each day, so the remainder is the time of day in UTC.
        EXPECT_EQ(record.hour * 3600 + record.minute * 60 + record.second, seconds % 86400);
        uint64_t back = 0;
        DateTimeToFileTime(&record, &back);
        EXPECT_EQ(FileTimeToUnixSeconds(&back), seconds);
    }
}

TEST(LQFileTimeTest, CurrentUnixSecondsIsAfter2023)
{
    // 1700000000 falls in November 2023. The bound catches a wrong epoch or unit, but it relies on
    // the machine's clock being set.
    EXPECT_GT(CurrentUnixSeconds(), 1700000000);
}

} // namespace
