#pragma once

#include <cstdint>

#include "EV/IEVStateDriver.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQStateMachine.h"

// Walks a linked machine. The transition's own action object wins over the driver's
// default action.
class CLQStateDriver final : public IEVStateDriver
{
public:
    // Holds a reference to the machine and to defaultAction (may be null); starts on the
    // start state.
    CLQStateDriver(CLQStateMachine* machine, IEVTransAction* defaultAction);

    bool Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    bool Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out) override;
    void Release() override;

    CLQState* GetCurrentState();

private:
    ~CLQStateDriver() override = default;

    RefPtr<CLQStateMachine> m_machine;
    RefPtr<IEVTransAction> m_defaultAction; // may be null
    CLQState* m_current;                    // a state of m_machine
    uint32_t m_generation;                  // the machine's when m_current was last known alive
};
