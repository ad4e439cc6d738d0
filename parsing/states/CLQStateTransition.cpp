/*
 * Builds a transition and swaps its condition.
 */
#include "parsing/states/CLQStateTransition.h"

#include "parsing/states/EVSelection.h"

// The two halves are packed into one value: high 1 and low 2 give 0x100000002.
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

void CLQStateTransition::ReplaceCondition(IEVTransCondition* condition)
{
    m_condition = RefPtr<IEVTransCondition>(condition);
    // States cache the transition each byte selects and would otherwise keep using the old
    // condition's matches.
    NoteSelectionChanged();
}
