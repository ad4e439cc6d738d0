/*
 * Joins a lexer transition to its two states and gives typed views of what the base class stores.
 * The conditional constructor enters the transition in the source's list and the target's incoming
 * list; the unconditional one enters neither. Token id and push-back have no fields here but are
 * cut out of the user value on each call.
 */
#include "parsing/lexer/CLexTransition.h"

#include "parsing/lexer/CLexState.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"

// IsOther tells how the transition was built, not whether it has a condition now: setting one
// later leaves m_other at 1, and the conditional constructor stores 0 even for a null condition.
CLexTransition::CLexTransition(CLexState* source, CLexState* target, uint32_t valueLow, uint32_t valueHigh)
    : CLQStateTransition(nullptr, target, nullptr, nullptr, valueLow, valueHigh), m_source(source), m_other(1)
{
}

CLexTransition::CLexTransition(CLexState* source, IEVTransCondition* condition, CLexState* target,
                               const EVActionData* actionData, IEVTransAction* action, uint32_t valueLow,
                               uint32_t valueHigh, Listing listing)
    : CLQStateTransition(condition, target, actionData, action, valueLow, valueHigh), m_source(source),
      m_other(0)
{
    // A failed listing leaves the transition owned by its machine and never selected.
    if (source != nullptr) {
        CLQStateTransitions* list = source->GetTransitions();
        if (list != nullptr)
            (void)list->Add(this, listing == Listing::Once ? CLQStateTransitions::Listing::Once
                                                           : CLQStateTransitions::Listing::Always);
    }
    if (target != nullptr)
        (void)target->AddToIncomingList(this);
}

void CLexTransition::MergeCondition(CLexTransCondition* condition)
{
    if (condition == nullptr)
        return;
    CLexTransCondition* own = GetLexCondition();
    // A condition of another kind makes own null while GetCondition is not, so neither branch runs
    // and the transition stays unchanged.
    if (GetCondition() == nullptr)
        SetCondition(condition);
    else if (own != nullptr)
        own->InsertChar(*condition);
}

void CLexTransition::SetCondition(IEVTransCondition* condition)
{
    ReplaceCondition(condition);
}

bool CLexTransition::SameCondition(CLexTransCondition* condition) const
{
    CLexTransCondition* own = GetLexCondition();
    return own != nullptr && condition != nullptr && own->SameSet(*condition);
}

void CLexTransition::GetConditionText(CLQString& text) const
{
    if (const CLexTransCondition* own = GetLexCondition())
        own->Describe(text);
}

CLexTransCondition* CLexTransition::GetLexCondition() const
{
    return dynamic_cast<CLexTransCondition*>(GetCondition());
}

CLexState* CLexTransition::GetLexTarget() const
{
    return static_cast<CLexState*>(GetTarget());
}

int16_t CLexTransition::GetTokenId() const
{
    // A low value of 0x00050100 gives token id 5 here and 1 from GetPushBack.
    return LexTokenId(GetValueLow());
}

uint8_t CLexTransition::GetPushBack() const
{
    return LexPushBack(GetValueLow());
}
