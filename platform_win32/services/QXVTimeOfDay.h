#pragma once

#include <cstdint>

// The local time of day from the UTC time and the time-zone bias in minutes (positive
// west of UTC): hours wrap into 0-23, and half-hour zones keep their half hour.
void LocalTimeOfDay(int utcHour, int utcMinute, int biasMinutes, int32_t* hour, int32_t* minute);
