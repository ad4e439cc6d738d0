#pragma once

#include "parsing/recognizers/CGenFAStateMachine.h"

// The recogniser of condition texts of the condition scanner: one condition per character
// position.
class CConditionStateMachine final : public CGenFAStateMachine
{
public:
    enum : int16_t
    {
        kCharacter = 13,        // the lexeme's character, plain or after a slash
        kNegatedCharacter = 14, // every character but the one after a caret
    };

    CConditionStateMachine();
};
