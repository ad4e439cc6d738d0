#pragma once

#include <cstdint>

#include "resource/forms/scripts/CScriptRobot.h"

class ISyntaxAnalysis;
class ISyntaxAnalysisConflicter;

// The JavaScript subset: its token grammars and LALR grammar, built on first use, and its
// keywords. One process-wide robot shared by every JavaScript parser, freed with the form
// readers' statics. The thread that loads forms.
class CJavascriptRobot final : public CScriptRobot
{
public:
    // Token kinds of the scanner, which are also the grammar's terminals.
    enum Token : int32_t
    {
        kIdentifier = kScriptIdentifier,
        kNumber = 2,
        kString = kScriptString,
        kFunction = 4,
        kVar = 5,
        kIf = 6,
        kElse = 7,
        kSpace = 31,
        kLineBreak = 32,
        kComment = 33,
    };
    static constexpr int32_t kTerminalCount = 33;

    // The shared robot, made on first use; null when memory runs out.
    static CJavascriptRobot* GetShared();
    static void ReleaseShared();

    // Makes the grammar in an empty analysis; false when a part was refused.
    [[nodiscard]] static bool DefineJavascriptGrammar(ISyntaxAnalysis& analysis);

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    CJavascriptRobot();
};
