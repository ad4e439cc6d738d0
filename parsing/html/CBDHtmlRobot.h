#pragma once

#include "parsing/interpret/CLQInterpretRobot.h"

// The HTML language without a grammar: the process-wide token scanner (HtmlStatics.h),
// borrowed, and no analysis, so a parser over it reads tokens and reports nothing (mode
// 0). CBDHtmlRobotLoose adds the loose table that groups the tokens.
class CBDHtmlRobot : public CLQInterpretRobot
{
public:
    // The token ids of the scanner.
    enum Token : int32_t
    {
        kOpener = 1,            // "<"
        kDeclarationOpener = 2, // "<!"
        kCloser = 3,            // ">"
        kEndOpener = 4,         // "</"
        kEmptyCloser = 5,       // "/>"
        kEqual = 6,
        kWord = 7,
        kBlanks = 8,
        kQuoted = 10,
        kEntity = 11,
        kRawComment = 12, // "//" to the line end or "/*" to "*/", inside script and style
        kInstructionOpener = 13,
        kInstructionCloser = 14,
        kServerScript = 15, // "<%" to "%>"
        kCdata = 16,
        kComment = 17,
    };

    CBDHtmlRobot() = default;
    ~CBDHtmlRobot() override;

protected:
    void BuildScanner() override;
};

// The loose table of the HTML parser; see note [HTML table] in the .cpp.
class CBDHtmlRobotLoose final : public CBDHtmlRobot
{
public:
    // The columns of the table.
    enum Column : int32_t
    {
        kColumnOpener = 1, // "<" (value 0) or "<!" (value 1)
        kColumnCloser = 3,
        kColumnEndOpener = 4,
        kColumnEmptyCloser = 5,
        kColumnEqual = 6,
        kColumnText = 7,
        kColumnBlanks = 8,
        kColumnEnd = 9,
    };

protected:
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;
};
