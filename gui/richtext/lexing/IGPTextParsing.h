#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class CGPFont;
class ILexTokenProvider;

// The colouring of a text by a language lexer: hosts fill the fonts of the tokens they
// want coloured, and the text runs the lexer over its characters whenever text comes in.
// Counted; shared by the host widget and its text. User-interface thread only.
class IGPTextParsing : public IQXVObject
{
public:
    // The font under the key "<token>#" (the token number as an unsigned 16-bit value).
    virtual CGPFont* GetTokenFont(int32_t token, bool create) = 0;
    // The font stored under the name (spelled as stored); when absent, a new empty font
    // when create is set, else null. Fonts live as long as the colouring object.
    virtual CGPFont* GetFont(const char* name, bool create) = 0;
    // Runs the lexer over the provider (borrowed for the call); nothing without a lexer.
    virtual void Parse(ILexTokenProvider* provider) = 0;
    // Ends the scan, so that the next parse starts afresh.
    virtual void Reset() = 0;

protected:
    ~IGPTextParsing() = default;
};
