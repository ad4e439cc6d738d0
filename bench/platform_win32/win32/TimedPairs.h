#pragma once

#include <functional>

// The medians of a case timed against its yardstick in the same run.
struct PairMedians
{
    double ours;      // milliseconds
    double yardstick; // milliseconds
};

// Runs the two works in turn (ours, yardstick, ours, ...) the given number of times,
// letting GDI finish each run, and answers the median run of each in milliseconds by the
// performance counter. Interleaving spreads any slowdown of the machine over both.
PairMedians TimeInterleaved(int runs, const std::function<void()>& ours,
                            const std::function<void()>& yardstick);
// The median run of the work alone, in milliseconds.
double MedianOfRuns(int runs, const std::function<void()>& work);
// One line: the case, both medians and their ratio.
void ReportPair(const char* what, const char* yardstick, const PairMedians& medians);
