#pragma once

#include <cstdint>

// What a driver's default action does on a step, as the action itself tells the drivers
// that step ahead of it (StepIdleRun of CLQStateDriver and CLQStateTableDriver).
enum class EVStepKind : uint8_t
{
    Other = 0, // anything else: the step takes the ordinary way
    Idle = 1,  // nothing but answer true with *out = 0: the action need not be called
    Plain = 2, // the action's work only: its caller does it and then moves the driver on
};
