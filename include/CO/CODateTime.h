#pragma once

#include <cstdint>

// A calendar date and time as the clock operations, the byte streams and the file system
// exchange it. Operations that fill only a date and time write year to second and leave
// the millisecond and the time-zone hour as they were.
struct CODateTime
{
    uint16_t year;
    uint16_t month; // 1-12
    uint16_t day;   // 1-31
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t millisecond;
    int8_t timeZoneHour;
};
