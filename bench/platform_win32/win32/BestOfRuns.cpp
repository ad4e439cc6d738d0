#include "bench/platform_win32/win32/BestOfRuns.h"

#include <windows.h>

#include <algorithm>

double BestOfRuns(int runs, const std::function<void()>& work)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        ::QueryPerformanceCounter(&start);
        work();
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        best = std::min(best, static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                                  static_cast<double>(frequency.QuadPart));
    }
    return best;
}
