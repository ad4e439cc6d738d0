#pragma once

#include <cstdint>

#include "parsing/interpret/CLQInterpretBase.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/factory/CQFPTextPosition.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

class CScriptRobot;

// The steps every script front end takes alike: identifiers scanned as their robot classifies
// them, tokens put to the analyser with their text as value, one fault of the text reported
// with its line and column, the end of the text that runs the program, and reductions by rule
// objects within the nesting bound. Each language adds its own line handling and semantic.
// The thread that loads forms.
class CScriptParser : public CLQInterpretBase
{
public:
    // An identifier becomes the kind its robot classifies it as.
    int32_t FilterToken(int32_t token, const char* text, int32_t length) override;
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;

protected:
    static constexpr char kNestingFault[] = "a construct nested more than 256 deep";

    // robot: the language's shared robot, borrowed; language: names the language in the
    // warnings (a constant).
    CScriptParser(CScriptRobot* robot, const char* language);
    ~CScriptParser() override = default;

    // The end of input reaches the analyser, which runs the program; a text that ends inside
    // a statement or a construct nested too deeply is reported. Then the parse tree goes.
    // Each parser calls it first in its destructor, while its semantic still stands.
    void EndText();
    // Reports the text's first fault only: a warning on the "forms" channel, then the reader.
    void Report(int32_t line, int32_t column, const char* message);
    // The reader's part of a report.
    virtual void NotifyReader(int32_t line, int32_t column, const char* message) = 0;
    // Puts the token to the analyser with its text as value (a string's without its quotes);
    // false, with the fault reported at the token, when the analyser stopped.
    [[nodiscard]] bool PutTextToken(int32_t token, const char* text, int32_t length);

    CQFPTextPosition m_position;

private:
    const char* m_language;  // a constant
    bool m_reported = false; // one fault of the text is reported; the parse stops there
};

// Reduces the node by the rule object after recording how deep it nests; a rule that would
// nest deeper than kScriptMaxNesting refuses its reduction, which stops the parse (see note
// [script node values]).
template <typename Rule, typename Host>
bool ReduceByScriptRule(const Rule& rule, ISyntaxTree* tree, CSyntaxTreeNode* node, Host& host)
{
    const ScriptChildren children(node);
    const int64_t nesting = rule.GetNesting(children);
    if (nesting > kScriptMaxNesting)
        return false;
    const bool reduced = rule.Reduce(tree, node, children, host);
    node->m_userValue = nesting;
    return reduced;
}
