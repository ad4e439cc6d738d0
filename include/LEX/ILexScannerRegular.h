#pragma once

#include <cstdint>

#include "LEX/ILexScanner.h"

// A scanner whose tokens are regular expressions: the slash escapes, "." is any byte but 0,
// classes in brackets, quoted text, {name} a named sub-expression, and * + ? | ( ). All
// rules become one deterministic machine: a token runs while a transition goes on, and of
// rules matching the same text the one added first wins. Texts are UTF-8, borrowed and
// copied.
class ILexScannerRegular : public ILexScanner
{
public:
    // A named sub-expression for {name} in rules (names compare without regard to case; a
    // later definition hides an earlier one). False after an error.
    virtual bool DefineName(const char* name, const char* expression) = 0;
    // A token rule; the token id must fit 16 bits signed (else error 8). The expression is
    // compiled by Build. False after an error.
    virtual bool AddRule(const char* expression, int32_t tokenId) = 0;
    // The rules, newest first, as regular-grammar text, separated by two line breaks;
    // freed with FreeText. A failing conversion sets the error and ends the text. Null
    // after an error.
    virtual char* ToGrammarText() = 0;

protected:
    ~ILexScannerRegular() = default;
};
