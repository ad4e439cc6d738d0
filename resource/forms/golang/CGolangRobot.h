#pragma once

#include <cstdint>

#include "resource/forms/scripts/CScriptRobot.h"

class ICPIdentityNames;
class ISyntaxAnalysis;
class ISyntaxAnalysisConflicter;

// The Go subset: its token grammars and LALR grammar, built on first use, and its three name
// tables (keywords, control-kind names, data-type names), whose names become tokens of their
// own. One process-wide robot shared by every Go parser, freed with the form readers'
// statics. The thread that loads forms.
class CGolangRobot final : public CScriptRobot
{
public:
    // Token kinds of the scanner, which are also the grammar's terminals.
    enum Token : int32_t
    {
        kIdentifier = kScriptIdentifier,
        kNumber = 2,
        kString = kScriptString,
        kDataType = 4, // an identifier of table 2
        kControl = 5,  // an identifier of table 1
        kFunction = 6,
        kVar = 7,
        kIf = 8,
        kElse = 9,
        kSemicolon = 11,
        kCloseParen = 15,
        kOpenBrace = 18,
        kCloseBrace = 19,
        kSpace = 33,
        kLineBreak = 34,
        kComment = 35,
    };
    static constexpr int32_t kTerminalCount = 35;
    // The tables of the name set, searched in this order.
    enum NameTable : int32_t
    {
        kKeywordTable = 0,
        kControlTable = 1,
        kDataTypeTable = 2,
    };

    // The shared robot, made on first use; null when memory runs out.
    static CGolangRobot* GetShared();
    static void ReleaseShared();

    // The token kind of an identifier's text (case-sensitive): a keyword's own kind, kControl,
    // kDataType, or kIdentifier.
    int32_t ClassifyIdentifier(const char* text) const override;
    // The three name tables; borrowed, lives as long as the robot; null when memory ran out.
    ICPIdentityNames* GetNameTables() const { return GetNames(); }

    // Makes the grammar in an empty analysis; false when a part was refused.
    [[nodiscard]] static bool DefineGolangGrammar(ISyntaxAnalysis& analysis);

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    CGolangRobot();
};
