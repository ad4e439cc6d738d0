#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// The RTF language: a regular-expression scanner of eleven token rules and a canonical LR
// grammar of groups, control words and text runs, both built on first use, and the table of
// the control words the reader knows (any case), made on first use and freed with the robot.
// The document registry owns the one robot its RTF readers share. One thread at a time.
class CRtfRobot final : public CLQInterpretRobot
{
public:
    // The token numbers, which are also the grammar's terminals. The reader makes the last
    // two itself; the scanner never does.
    enum Token : int32_t
    {
        kCtrlWord = 1,
        kCtrlSymbol = 2,
        kDestination = 3,
        kNumber = 4,
        kGroupBegin = 5,
        kGroupEnd = 6,
        kSemicolon = 7,
        kEscape = 8,
        kLineBreak = 9,
        kText = 10,
        kHexChar = 11,
        kSplit = 12,
        kObject = 13,
    };
    // The production numbers the reader acts on.
    enum Production : int32_t
    {
        kBeginGroup = 1,
        kControlWord = 2,
        kControlSymbol = 3,
        kDestinationWord = 4,
        kEndGroup = 5,
        kSemicolonElement = 6,
        kLineBreakElement = 7,
        kTextRun = 8,
        kTextPiece = 9,
        kEscapePiece = 10,
        kJoinedText = 11,
        kObjectElement = 12,
    };

    CRtfRobot() = default;

    // The number of a control word of length bytes (without its backslash); 0 for a word
    // the table lacks.
    int32_t FindControlWord(const char* name, int32_t length);

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    RefPtr<CLQBDPropBag> m_words; // null until first asked for
};
