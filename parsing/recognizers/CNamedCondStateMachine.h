#pragma once

#include "parsing/recognizers/CGenFAStateMachine.h"

// The recogniser of the texts of named classes: classes and single characters.
class CNamedCondStateMachine final : public CGenFAStateMachine
{
public:
    enum : int16_t
    {
        kCharacter = 15,
    };

    CNamedCondStateMachine();
};
