#pragma once

#include <cstdint>

#include "parsing/states/CLQStateTransition.h"

class CLQString;
class CLexState;
class CLexTransCondition;

// A transition of a lexer machine: it knows its source state, and an unconditional one is
// its state's "other" transition, taken by every character no condition accepts. The user
// value carries token id, push-back and trim (LexValue.h).
class CLexTransition : public CLQStateTransition
{
public:
    enum class Listing : uint8_t
    {
        Always,
        Once,
    };

    // An other (unconditional) transition.
    CLexTransition(CLexState* source, CLexState* target, uint32_t valueLow, uint32_t valueHigh);
    // A conditional transition, listed by the source (Once: not twice) and entered in the
    // target's incoming list. The condition and the action (may be null) gain a reference.
    CLexTransition(CLexState* source, IEVTransCondition* condition, CLexState* target,
                   const EVActionData* actionData, IEVTransAction* action, uint32_t valueLow,
                   uint32_t valueHigh, Listing listing);

    // With no condition yet takes the given one; otherwise inserts its first character
    // into this transition's own condition.
    void MergeCondition(CLexTransCondition* condition);
    // Releases the old condition and takes the new one (may be null).
    void SetCondition(IEVTransCondition* condition);
    // Whether the condition holds the same set of bytes.
    bool SameCondition(CLexTransCondition* condition) const;
    // Appends the condition's bracket form; nothing for an unconditional transition.
    void GetConditionText(CLQString& text) const;

    // The condition as a lexer condition; null when there is none or it is another kind.
    CLexTransCondition* GetLexCondition() const;
    CLexState* GetSource() const { return m_source; }
    CLexState* GetLexTarget() const;
    int16_t GetTokenId() const;
    uint8_t GetPushBack() const;
    bool IsOther() const { return m_other != 0; }
    bool IsUnconditional() const { return GetCondition() == nullptr; }

private:
    CLexState* m_source; // not owned: a state of the same machine
    uint8_t m_other;
};
