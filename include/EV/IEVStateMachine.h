#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "QXV/IQXVObject.h"

// A linked state machine: states joined by transitions, each with a condition (or none:
// the state's default transition), an optional action object, eight bytes of action data
// and a 64-bit user value. The machine owns its states and transitions; states handed out
// stay valid until Clear or the machine goes. Counted: the creator owns one reference and
// every driver holds one. Used on one thread at a time.
class IEVStateMachine : public IQXVObject
{
public:
    // Borrowed; the state a driver starts in and returns to.
    virtual CLQState* GetStartState() = 0;
    // Borrowed; reaching it puts a driver back on the start state.
    virtual CLQState* GetEndState() = 0;
    // A new state owned by the machine (borrowed by the caller), handed userData (a join
    // flag in its low byte for the base machine's states); null when memory runs out.
    virtual CLQState* AddState(uintptr_t userData) = 0;
    // A conditional transition from -> to. The condition gains a reference, the action
    // object (may be null) another; actionData (may be null: zeros) is copied. Does
    // nothing unless from, condition and to are all given. A transition already listed by
    // from is not listed twice.
    virtual void AddConditionTransition(CLQState* from, IEVTransCondition* condition, CLQState* to,
                                        const EVActionData* actionData, IEVTransAction* action,
                                        uint32_t valueLow, uint32_t valueHigh) = 0;
    // AddConditionTransition with a condition that matches exactly the value.
    virtual void AddValueTransition(CLQState* from, int32_t value, CLQState* to,
                                    const EVActionData* actionData, IEVTransAction* action, uint32_t valueLow,
                                    uint32_t valueHigh) = 0;
    // An unconditional transition that becomes from's default transition (an earlier one
    // stays in the machine, unused). Does nothing unless from and to are given.
    virtual void AddTransition(CLQState* from, CLQState* to, IEVTransAction* action, uint32_t valueLow,
                               uint32_t valueHigh) = 0;
    // A new driver on the start state, owned by the caller (IEVStateDriver::Release); it
    // holds a reference to the machine and to defaultAction (may be null). Null when memory
    // runs out.
    virtual IEVStateDriver* CreateDriver(IEVTransAction* defaultAction) = 0;
    // Deletes every state but the start, list-end and end states, and every transition;
    // drivers over the machine continue from the start state.
    virtual void Clear() = 0;

protected:
    virtual ~IEVStateMachine() = default;
};
