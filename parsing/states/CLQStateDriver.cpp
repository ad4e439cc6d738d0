#include "parsing/states/CLQStateDriver.h"

#include "common/runtime/LQAssert.h"
#include "parsing/states/CLQState.h"

CLQStateDriver::CLQStateDriver(CLQStateMachine* machine, IEVTransAction* defaultAction)
    : m_machine(machine), m_defaultAction(defaultAction), m_current(machine->GetStartState()),
      m_generation(machine->GetGeneration())
{
    QXV_ASSERT(m_current != nullptr, "drivers are made by machines that have their states");
}

void CLQStateDriver::Release()
{
    delete this;
}

CLQState* CLQStateDriver::GetCurrentState()
{
    // A state deleted under the driver (Clear) must not be touched: start again.
    if (m_generation != m_machine->GetGeneration()) {
        m_current = m_machine->GetStartState();
        m_generation = m_machine->GetGeneration();
    }
    return m_current;
}

bool CLQStateDriver::Step(int32_t input, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    CLQState* current = GetCurrentState();
    if (current == nullptr)
        return false;
    CLQStateTransition* transition = current->FindTransition(input, m_defaultAction.Get());
    if (transition == nullptr)
        return false;
    if (!transition->Fire(a, b, c, d, &transition->GetActionData(), m_defaultAction.Get(), out))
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

bool CLQStateDriver::Finish(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, intptr_t* out)
{
    CLQState* current = GetCurrentState();
    if (current == nullptr)
        return false;
    CLQStateTransition* transition = current->GetDefaultTransition();
    m_current = m_machine->GetStartState();
    if (transition == nullptr)
        return false;
    return transition->Fire(a, b, c, d, nullptr, m_defaultAction.Get(), out);
}
