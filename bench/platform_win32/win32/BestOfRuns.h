#pragma once

#include <functional>

// Runs the work the given number of times, letting GDI finish each run, and answers the
// fastest run in milliseconds by the performance counter.
double BestOfRuns(int runs, const std::function<void()>& work);
