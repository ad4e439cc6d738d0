#include "parsing/states/CLQStateTransition.h"

#include "parsing/states/EVSelection.h"

CLQStateTransition::CLQStateTransition(IEVTransCondition* condition, CLQState* target,
                                       const EVActionData* actionData, IEVTransAction* action,
                                       uint32_t valueLow, uint32_t valueHigh)
    : m_condition(condition), m_target(target), m_action(action),
      m_value((static_cast<uint64_t>(valueHigh) << 32) | valueLow)
{
    if (actionData != nullptr)
        m_actionData = *actionData;
}

CLQStateTransition::~CLQStateTransition() = default;

bool CLQStateTransition::Fire(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                              const EVActionData* actionData, IEVTransAction* defaultAction,
                              intptr_t* out) const
{
    IEVTransAction* action = m_action ? m_action.Get() : defaultAction;
    if (action == nullptr)
        return false;
    return action->OnTransition(a, b, c, d, actionData, GetValueLow(), GetValueHigh(), out);
}

void CLQStateTransition::ReplaceCondition(IEVTransCondition* condition)
{
    m_condition = RefPtr<IEVTransCondition>(condition);
    NoteSelectionChanged();
}
