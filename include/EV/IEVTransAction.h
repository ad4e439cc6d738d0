#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "QXV/IQXVObject.h"

// What a state driver calls when it takes a transition or a table cell. Counted: drivers
// and transitions hold references. Called on the thread that steps the driver.
class IEVTransAction : public IQXVObject
{
public:
    // A transition fired. a to d and out are the driver caller's own, passed through
    // unchanged; actionData (borrowed for the call) is the transition's or cell's data, or
    // null when a driver finishes; the 64-bit user value arrives as two halves. False stops
    // the driver: the step or finish fails.
    virtual bool OnTransition(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                              const EVActionData* actionData, uint32_t valueLow, uint32_t valueHigh,
                              intptr_t* out) = 0;
    // Asked while a state selects among its uncounted transitions: true removes the
    // transition with this action data (borrowed) from the candidates for this input.
    virtual bool Veto(int32_t input, const EVActionData* actionData) = 0;

protected:
    virtual ~IEVTransAction() = default;
};
