#pragma once

#include <chrono>
#include <ctime>

// The processor time the test process has used so far. Bounds on how long hostile input
// may take are checked against it rather than the wall clock, so a machine busy with other
// builds and test programs does not fail them; where the C library answers wall time for
// std::clock (Windows) it is that.
inline std::chrono::duration<double> ProcessCpuTime()
{
    return std::chrono::duration<double>(static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
}
