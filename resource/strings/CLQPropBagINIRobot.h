#pragma once

#include <cstdint>

#include "parsing/interpret/CLQInterpretRobot.h"

// Token numbers of the string-file lexer.
enum : int32_t
{
    kIniTokenComment = 1001,      // '#' up to and including the line end
    kIniTokenEmptyLine = 1002,    // one line end at the start of a line
    kIniTokenKey = 1003,          // the key characters and the '='
    kIniTokenValue = 1004,        // the value characters and the line end that closes them
    kIniTokenContinuation = 1005, // the continuation character at the start of a line
};

// The robot of string files: a hand-built lexer of key=value lines from four settings, and
// no grammar (the reader works on tokens alone). See note [string-file lexer] in the .cpp.
// Owned by whoever made it; one thread at a time.
class CLQPropBagINIRobot final : public CLQInterpretRobot
{
public:
    // The library's defaults: comments on, TAB continues a value, quotes on, "\r\n" ends
    // lines.
    CLQPropBagINIRobot();
    ~CLQPropBagINIRobot() override;

    // Replaces the four settings (the line-end text is copied; null or "" keeps "\r\n"). A
    // lexer built already stays as it was built.
    void Configure(bool comments, char continuation, bool quotes, const char* lineEnds);

    bool HasComments() const { return m_comments; }
    bool HasQuotes() const { return m_quotes; }
    char GetContinuation() const { return m_continuation; }
    // Never empty.
    const char* GetLineEnds() const;

protected:
    void BuildScanner() override;

private:
    bool m_comments = true;
    bool m_quotes = true;
    char m_continuation = '\t'; // 0: none
    char* m_lineEnds = nullptr; // owned, malloc; null means "\r\n"
};
