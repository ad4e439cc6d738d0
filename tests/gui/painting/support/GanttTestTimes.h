#pragma once

#include <cstdint>

// The week the Gantt tests chart: 2024-01-01 is a Monday; the range runs from Wednesday
// 2024-01-03 to Tuesday 2024-01-09, UTC.
namespace gantt_times {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMonday20240101 = 1704067200;
constexpr int64_t kSunday20231231 = kMonday20240101 - kDay;
constexpr int64_t kWednesday = kMonday20240101 + 2 * kDay;
constexpr int64_t kTuesday = kMonday20240101 + 8 * kDay;

} // namespace gantt_times
