#pragma once

#include <cstdint>

// Calendar arithmetic on full years (2024), months 1-12 and days 1-31. A month below 1
// counts as 1 and months are reduced modulo 13; a month that reduces to 0 counts as 1.
int DaysInMonth(int year, int month);
// 0 Monday .. 6 Sunday.
int DayOfWeek(int year, int month, int day);
// The date of a time in seconds since 1970-01-01 00:00 UTC, in UTC or local time.
// Writes nothing and answers false when the time cannot be converted.
bool TimeToDate(int64_t time, int* year, int* month, int* day, bool utc);
void NextMonth(int* year, int* month);
void PrevMonth(int* year, int* month);
