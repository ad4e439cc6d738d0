#include "parsing/states/CLQStateDriver.h"

#include "common/runtime/LQAssert.h"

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
    return StepTransition(input, [&](const CLQStateTransition& transition) {
        return transition.Fire(a, b, c, d, &transition.GetActionData(), m_defaultAction.Get(), out);
    });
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
