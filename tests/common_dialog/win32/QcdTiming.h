/*
 * Measures elapsed time with the performance counter: QcdCounterNow takes the reading before the
 * work, and QcdMillisecondsSince subtracts it from a second reading of its own.
 */
#pragma once

#include <windows.h>

// Milliseconds since the counter reading.
inline double QcdMillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

inline LARGE_INTEGER QcdCounterNow()
{
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now;
}
