#pragma once

#include <cstdint>

// Walks a linked machine or a state table one input value at a time. Not counted: whoever
// made it destroys it with Release, which also drops the driver's references to its
// machine or table and to its default action. One thread at a time.
class IEVStateDriver
{
public:
    // Selects the transition (or cell) for the input, fires its action with a to d and out
    // passed through, and moves on. False when nothing was selected (the driver stays
    // where it was), when no action object is at hand, or when the action answered false.
    virtual bool Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) = 0;
    // Fires the current state's closing transition once (a linked machine's default
    // transition, a table's column 0) and returns to the start. False when there is none
    // or its action answered false.
    virtual bool Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) = 0;
    // Destroys the driver.
    virtual void Release() = 0;

protected:
    virtual ~IEVStateDriver() = default;
};
