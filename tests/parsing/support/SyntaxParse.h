#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"
#include "LEX/ISyntaxRobot.h"
#include "parsing/support/GrammarText.h"
#include "parsing/support/RecordingSyntaxNotifier.h"
#include "parsing/support/SyntaxHolders.h"

// The outcome of one parse: the robot's error and the tree of the last reduction.
struct ParseResult
{
    SyntaxError m_error;
    std::string m_tree;
};

// Feeds the columns (each with its column as value) and the end to the robot; the notifier
// names tokens by the grammar.
inline ParseResult FeedSentence(ISyntaxRobot& robot, RecordingSyntaxNotifier& notifier,
                                const GrammarText& grammar, const std::vector<int32_t>& columns)
{
    notifier.m_tokenName = [&grammar](int64_t value) {
        return grammar.TokenName(static_cast<int32_t>(value));
    };
    const size_t reductions = notifier.m_trees.size();
    for (int32_t column : columns)
        robot.PutToken(column, column);
    robot.End(SyntaxEnd::Again);
    const bool reduced = notifier.m_trees.size() > reductions;
    return ParseResult{robot.GetError(), reduced ? notifier.LastTree() : ""};
}

// S -> a B (production 1, occurrence values 10 and 11); B -> b (production 2, value 0x12345,
// which the tree keeps as 16 bits: 9029); a and b are the terminals 0 and 1.
inline void BuildValuedGrammar(ISyntaxAnalysis& analysis)
{
    CSymbolVBase* a = analysis.NewTerminal(0, "a", SyntaxReuse::New);
    CSymbolVBase* b = analysis.NewTerminal(1, "b", SyntaxReuse::New);
    CSymbolVBase* bs = analysis.NewNonTerminal("B", SyntaxReuse::New);
    CSyntaxFormular* start = analysis.NewProduction(analysis.GetStartSymbol(), 1, 0);
    analysis.AppendSymbol(start, a, 10);
    analysis.AppendSymbol(start, bs, 11);
    analysis.AppendSymbol(analysis.NewProduction(bs, 2, 0), b, 0x12345);
}

// Parses the sentence (terminal names separated by blanks) with a new robot of the analysis.
inline ParseResult ParseSentence(ISyntaxAnalysis& analysis, const GrammarText& grammar,
                                 const std::string& sentence, RecordingSyntaxNotifier& notifier)
{
    RobotPtr robot(analysis.CreateRobot(&notifier, 0, 0));
    if (!robot || !robot->Begin())
        return ParseResult{robot ? robot->GetError() : SyntaxError::NotBuilt, ""};
    return FeedSentence(*robot, notifier, grammar, grammar.Columns(sentence));
}
