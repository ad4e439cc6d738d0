#pragma once

#include "parsing/recognizers/CGenFAStateMachine.h"

// The recogniser of production texts of grammar scanners.
class CGrammarStateMachine final : public CGenFAStateMachine
{
public:
    enum : int16_t
    {
        kAlternative = 13, // the bar
        kTarget = 14,      // (name): the lexeme is the name
        kCharacter = 15,   // the lexeme's character, plain or after a slash
    };

    CGrammarStateMachine();
};
