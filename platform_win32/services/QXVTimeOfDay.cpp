/*
 * Converts a UTC time of day to local time by counting in minutes and wrapping around one day.
 */
#include "platform_win32/services/QXVTimeOfDay.h"

void LocalTimeOfDay(int utcHour, int utcMinute, int biasMinutes, int32_t* hour, int32_t* minute)
{
    constexpr int kMinutesPerDay = 24 * 60;
    int local = (utcHour * 60 + utcMinute - biasMinutes) % kMinutesPerDay;
    // The remainder keeps its sign: 01:30 with bias 300 gives -210, which becomes 1230, or 20:30.
    if (local < 0)
        local += kMinutesPerDay;
    if (hour != nullptr)
        *hour = local / 60;
    if (minute != nullptr)
        *minute = local % 60;
}
