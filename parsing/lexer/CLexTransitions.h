#pragma once

#include <cstdint>

#include "parsing/states/CLQStateTransitions.h"

class CLexState;
class CLexTransition;
class CLexTransCondition;
class CLexTransitionsIterator;

// A lexer state's list of transitions (outgoing conditional ones, or incoming ones), head
// first. Every member is a CLexTransition.
class CLexTransitions : public CLQStateTransitions
{
public:
    CLexTransitions() : CLQStateTransitions(Insert::AtHead) {}

    CLexTransitionsIterator CreateIterator() const;
    // Exactly one transition.
    bool IsSingle() const { return GetCount() == 1; }
    // The first transition into target carrying the value; null when none.
    CLexTransition* FindByTargetAndValue(const CLexState* target, uint32_t valueLow,
                                         uint32_t valueHigh) const;
    // The first transition whose condition holds the same set of bytes; null when none.
    CLexTransition* FindSameCondition(CLexTransCondition* condition) const;
};

// Walks a CLexTransitions list, which must not change meanwhile.
class CLexTransitionsIterator
{
public:
    explicit CLexTransitionsIterator(const CLexTransitions& list) : m_list(&list), m_current(list.GetFirst())
    {
    }

    void First() { m_current = m_list->GetFirst(); }
    void Next();
    bool IsDone() const { return m_current == nullptr; }
    // The current transition; null when done.
    CLexTransition* Current() const;

private:
    const CLexTransitions* m_list;
    const CLQStateTransitions::Node* m_current;
};
