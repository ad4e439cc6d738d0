#pragma once

#include <cstdint>

#include "resource/forms/scripts/CScriptRobot.h"

class ISyntaxAnalysis;

// The Python subset: its token grammars and LALR grammar, built on first use, and its
// keywords. One process-wide robot shared by every Python parser, freed with the form
// readers' statics. The thread that loads forms.
class CPythonRobot final : public CScriptRobot
{
public:
    // Token kinds of the scanner; those with a terminal are also the grammar's terminals.
    enum Token : int32_t
    {
        kIdentifier = kScriptIdentifier,
        kNumber = 2,
        kString = kScriptString,
        kTripleQuoted = 4,
        kDef = 5,
        kIf = 6,
        kElif = 7,
        kElse = 8,
        kSemicolon = 11,
        kSpace = 31,
        kTab = 32,
        kLineBreak = 33,
        kComment = 34,
    };
    static constexpr int32_t kTerminalCount = 34;

    // The shared robot, made on first use; null when memory runs out.
    static CPythonRobot* GetShared();
    static void ReleaseShared();

    // Makes the grammar in an empty analysis; false when a part was refused.
    [[nodiscard]] static bool DefinePythonGrammar(ISyntaxAnalysis& analysis);

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    CPythonRobot();
};
