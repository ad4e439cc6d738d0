#pragma once

#include <cstdint>
#include <span>

#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/interpret/GrammarTables.h"

class ICPIdentityNames;
class ISyntaxAnalysis;
class ISyntaxAnalysisConflicter;

// A keyword of a script language and the token kind it scans as.
struct ScriptKeyword
{
    const char* m_word;
    int32_t m_kind;
};

// The base of the script languages' robots: their name set with the keywords, their scanner
// and grammar made from tables, and their LALR tables settled as every robot's are
// (CLQInterpretRobot::ResolveTableConflict): a shift wins over a reduction, and two
// reductions on one token refuse the grammar, so a grammar edit that brings one fails to
// build instead of choosing between them.
class CScriptRobot : public CLQInterpretRobot
{
public:
    // The token kinds every script language numbers alike.
    static constexpr int32_t kScriptIdentifier = 1;
    static constexpr int32_t kScriptString = 3;

    // The token kind of an identifier's text (case-sensitive): a keyword's own kind, or
    // kScriptIdentifier.
    virtual int32_t ClassifyIdentifier(const char* text) const;

    using GrammarDefiner = bool (*)(ISyntaxAnalysis& analysis);
    // A new LALR analysis, settled by the conflicter (borrowed), with the grammar the definer
    // makes, not yet built; owned by the caller (ReleaseSyntaxAnalysis). Its states come from
    // the grammar as written, empty productions included, so that an empty reduction meets
    // the shifts the language lets win (a statement never begins with a bare identifier).
    // Null when memory runs out or the definer refuses a part.
    static ISyntaxAnalysis* CreateGrammarAnalysis(int32_t terminalCount,
                                                  ISyntaxAnalysisConflicter* conflicter,
                                                  GrammarDefiner define);

protected:
    // Gives the robot a name set of bagCount bags (names keep their case) with the keywords in
    // bag 0; without memory the robot has none and every identifier stays one.
    void EnterKeywords(int32_t bagCount, std::span<const ScriptKeyword> keywords);
    // The robot's name set (SetIdentityNames); null when memory ran out.
    ICPIdentityNames* GetNames() const { return m_names; }
    // The keyword kind of an identifier's text (case-sensitive); 0 for none.
    int32_t FindKeyword(const char* text) const;
    // Makes m_scanner from the token tables; a refusal is warned of with the language's name.
    void BuildTokenScanner(const char* language, std::span<const GrammarClass> classes,
                           std::span<const GrammarTokenRule> tokens);
    // Makes m_analysis, an LALR analysis settled by the conflicter, with the grammar the
    // definer makes; a refusal is warned of with the language's name.
    void BuildGrammarAnalysis(const char* language, int32_t terminalCount,
                              ISyntaxAnalysisConflicter* conflicter, GrammarDefiner define);

private:
    ICPIdentityNames* m_names = nullptr; // the robot's (SetIdentityNames)
};
