/*
 * Steps through a lexer list node by node and builds linear searches on that walk. Both searches
 * stop at the first match from the head, which is where these lists insert.
 */
#include "parsing/lexer/CLexTransitions.h"

#include "parsing/lexer/CLexTransition.h"

CLexTransitionsIterator CLexTransitions::CreateIterator() const
{
    return CLexTransitionsIterator(*this);
}

CLexTransition* CLexTransitions::FindByTargetAndValue(const CLexState* target, uint32_t valueLow,
                                                      uint32_t valueHigh) const
{
    for (CLexTransitionsIterator it = CreateIterator(); !it.IsDone(); it.Next()) {
        CLexTransition* transition = it.Current();
        // Both value words must agree, so a transition to the same target with another push-back
        // is no match. Conditions are not compared.
        if (transition->GetLexTarget() == target && transition->GetValueLow() == valueLow &&
            transition->GetValueHigh() == valueHigh)
            return transition;
    }
    return nullptr;
}

CLexTransition* CLexTransitions::FindSameCondition(CLexTransCondition* condition) const
{
    for (CLexTransitionsIterator it = CreateIterator(); !it.IsDone(); it.Next()) {
        // Unconditional transitions and a null argument never match, since SameCondition needs a
        // condition on both sides.
        if (it.Current()->SameCondition(condition))
            return it.Current();
    }
    return nullptr;
}

void CLexTransitionsIterator::Next()
{
    if (m_current != nullptr)
        m_current = m_current->m_next;
}

CLexTransition* CLexTransitionsIterator::Current() const
{
    // Lexer lists hold lexer transitions only.
    return m_current != nullptr ? static_cast<CLexTransition*>(m_current->m_transition) : nullptr;
}
