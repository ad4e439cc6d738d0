#pragma once

#include "parsing/recognizers/CGenFAStateMachine.h"

// The recogniser of regular expressions, for their conversion to grammar text.
class CRegularStateMachine final : public CGenFAStateMachine
{
public:
    enum : int16_t
    {
        kOperator = 13, // * + ? or the bar
        kLiteral = 14,  // an ordinary character, or a special one after a slash
        kSlash = 15,    // a slash before an ordinary character: the lexeme is that character
        kGroup = 16,    // ( or )
        kQuoted = 17,   // quoted text: the lexeme is what stood between the quotes
    };

    CRegularStateMachine();
};
