#pragma once

#include <cstdint>

#include "EV/IEVStateDriver.h"
#include "common/object/RefPtr.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateMachine.h"
#include "parsing/states/CLQStateTransition.h"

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

    // Step, for the caller that is this driver's default action, of the concrete type
    // Action: a transition without an action object of its own calls the default action's
    // OnTransition without the virtual call. The scan engine steps every byte here.
    template <typename Action>
    bool StepDefault(Action& defaultAction, int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                     intptr_t* out)
    {
        return StepTransition(input, [&](const CLQStateTransition& transition) {
            if (transition.GetAction() != nullptr)
                return transition.Fire(a, b, c, d, &transition.GetActionData(), &defaultAction, out);
            return defaultAction.Action::OnTransition(a, b, c, d, &transition.GetActionData(),
                                                      transition.GetValueLow(), transition.GetValueHigh(),
                                                      out);
        });
    }

private:
    // Selects the current state's transition for the input, has fire(transition) call its
    // action, and moves on when it answers true.
    template <typename Fire> bool StepTransition(int32_t input, Fire fire)
    {
        CLQState* current = GetCurrentState();
        if (current == nullptr)
            return false;
        CLQStateTransition* transition = current->FindTransition(input, m_defaultAction.Get());
        if (transition == nullptr || !fire(*transition))
            return false;
        // The action may have changed the machine; the state fired from is only read again
        // when it still exists.
        if (GetCurrentState() != current || !current->ShouldLeave())
            return true;
        CLQState* target = transition->GetTarget();
        if (target == nullptr)
            return false;
        if (target == m_machine->GetEndState()) {
            m_current = m_machine->GetStartState();
            return true;
        }
        m_current = target;
        target->AdjustTotal(transition->GetActionData());
        return true;
    }

    ~CLQStateDriver() override = default;

    RefPtr<CLQStateMachine> m_machine;
    RefPtr<IEVTransAction> m_defaultAction; // may be null
    CLQState* m_current;                    // a state of m_machine
    uint32_t m_generation;                  // the machine's when m_current was last known alive
};
