#pragma once

#include <functional>
#include <vector>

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
// A work of a round and what must hold before each of its runs, done untimed (may be
// empty).
struct TimedWork
{
    std::function<void()> prepare;
    std::function<void()> work;
};
// Runs the works in turn, round after round, the given number of rounds, and answers the
// median run of each in milliseconds, in the order given.
std::vector<double> TimeRounds(int runs, const std::vector<TimedWork>& works);
// The median run of the work alone, in milliseconds.
double MedianOfRuns(int runs, const std::function<void()>& work);
// One line: the case, both medians and their ratio.
void ReportPair(const char* what, const char* yardstick, const PairMedians& medians);
