#pragma once

#include <cstdint>

// The error codes of scanners and lexer builders (ILexScanner::GetError). A scanner keeps
// the first error it meets and refuses further adding from then on.
enum : int32_t
{
    kLexErrorNone = 0,
    kLexErrorNoMemory = 1,     // an allocation failed, or a machine outgrew its 16-bit numbers
    kLexErrorGrammarState = 2, // a grammar state that cannot be expanded
    kLexErrorConflict = 3,     // the determinism check found a conflict
    kLexErrorRecognizer = 4,   // a recogniser run stopped
    kLexErrorUnbalanced = 5,   // a closing parenthesis without an open group
    kLexErrorSyntax = 7,       // a regular-expression syntax error, or an expression past the limits
    kLexErrorClass = 8,        // an empty or malformed class or condition, or a value outside its field
    kLexErrorName = 9,         // a named sub-expression or class that is undefined or does not compile
};
