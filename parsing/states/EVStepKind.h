#pragma once

#include <cstdint>

// What a driver's default action does on a step, as the action itself tells the drivers
// that step ahead of it (StepRuns of CLQStateDriver and CLQStateTableDriver).
enum class EVStepKind : uint8_t
{
    Other = 0, // anything else: the step takes the ordinary way
    Idle = 1,  // nothing but answer true with *out = 0: the action need not be called
    Plain = 2, // the action's work only: its caller does it and then moves the driver on
};

// What the plain-step callback of StepRuns answers when the run is not to go on from an
// input index (which it answers otherwise, having done the step's work).
inline constexpr int64_t kEVRunDeclined = -1;  // nothing done: the step is left to the caller
inline constexpr int64_t kEVRunTakenStop = -2; // done: the driver moves on, the run stops
inline constexpr int64_t kEVRunFailed = -3;    // done and failed: the driver stays, the run stops
