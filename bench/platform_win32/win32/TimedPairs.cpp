/*
 * Clocks callbacks with the performance counter and reduces the runs of each to a median. The
 * three timing functions take every sample through TimedRun, gather the samples of one work in one
 * vector and pass it to Median after the last round. Nothing is kept between calls, and printing
 * is left to ReportPair.
 */
#include "bench/platform_win32/win32/TimedPairs.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// GDI may queue drawing calls, so the flush before the second reading charges the work with what
// it queued.
double TimedRun(const std::function<void()>& work)
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    work();
    ::GdiFlush();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy, so the caller's order survives. Needs at least one time; 4, 1, 3, 2 gives
// middle 2 and (2 + 3) / 2 = 2.5.
double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    size_t middle = times.size() / 2;
    return times.size() % 2 != 0 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

} // namespace

PairMedians TimeInterleaved(int runs, const std::function<void()>& ours,
                            const std::function<void()>& yardstick)
{
    std::vector<double> oursTimes;
    std::vector<double> yardstickTimes;
    for (int run = 0; run < runs; ++run) {
        oursTimes.push_back(TimedRun(ours));
        yardstickTimes.push_back(TimedRun(yardstick));
    }
    return {Median(oursTimes), Median(yardstickTimes)};
}

std::vector<double> TimeRounds(int runs, const std::vector<TimedWork>& works)
{
    // One list per work, at the same index as in works.
    std::vector<std::vector<double>> times(works.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t index = 0; index < works.size(); ++index) {
            if (works[index].prepare)
                works[index].prepare();
            times[index].push_back(TimedRun(works[index].work));
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& each : times)
        medians.push_back(Median(std::move(each)));
    return medians;
}

double MedianOfRuns(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(TimedRun(work));
    return Median(times);
}

void ReportPair(const char* what, const char* yardstick, const PairMedians& medians)
{
    // A ratio above 1 means ours was the slower.
    std::printf("%-48s %9.2f ms   %-30s %9.2f ms   ratio %.2f\n", what, medians.ours, yardstick,
                medians.yardstick, medians.ours / medians.yardstick);
}
