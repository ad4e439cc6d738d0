#pragma once

#include <cstdint>

struct CODateTime;

// Conversions between file times (100-nanosecond intervals since 1601-01-01 00:00 UTC),
// date-time records and Unix seconds (seconds since 1970-01-01 00:00 UTC). All UTC.

// The seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochSeconds = 11644473600;

// Fills year to second of the record (millisecond and time-zone hour are left as they
// were); nothing when either argument is null or the time is 2^63 or later (past the
// year 30828), which the system's own conversion refuses too.
void FileTimeToDateTime(const uint64_t* fileTime, CODateTime* record);
// The record's date and time with its milliseconds as a file time; nothing when either
// argument is null or a field is out of range (year 1601-30827, a day the month has, hour
// 0-23, minute and second 0-59, millisecond 0-999).
void DateTimeToFileTime(const CODateTime* record, uint64_t* fileTime);
// file time / 10^7 - kUnixEpochSeconds; 0 for null.
int64_t FileTimeToUnixSeconds(const uint64_t* fileTime);
// (seconds + kUnixEpochSeconds) x 10^7; nothing for a null out.
void UnixSecondsToFileTime(int64_t seconds, uint64_t* fileTime);
// The C library's current time in seconds since 1970.
int64_t CurrentUnixSeconds();
