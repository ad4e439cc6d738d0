#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/python/CPythonRobot.h"

namespace {

// Settles as the script robots do.
class ScriptPolicy final : public ISyntaxAnalysisConflicter
{
public:
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override
    {
        return CScriptRobot::ResolveTableConflict(existing, candidate);
    }
};

// Lets every reduction into a taken cell replace what is there.
class ReductionsWin final : public ISyntaxAnalysisConflicter
{
public:
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry*,
                                       const SyntaxConflictEntry* candidate) override
    {
        return candidate->m_isReduce != 0 ? SyntaxResolution::Take : SyntaxResolution::Keep;
    }
};

struct AnalysisDeleter
{
    void operator()(ISyntaxAnalysis* analysis) const { ReleaseSyntaxAnalysis(analysis); }
};
using AnalysisPtr = std::unique_ptr<ISyntaxAnalysis, AnalysisDeleter>;

std::string ActionText(ISyntaxAnalysis& analysis, int32_t state, int32_t column)
{
    char text[32];
    return analysis.GetActionText(state, column, text, sizeof text);
}

std::string ReductionText(ISyntaxAnalysis& analysis, const std::string& action)
{
    char text[128];
    return analysis.GetReductionText(std::stoi(action.substr(1)), text, sizeof text);
}

} // namespace

// A contested cell is one whose action the conflicter decides: the two builds of a grammar
// differ there and nowhere else. The script policy leaves a shift in each, where the build
// that lets reductions win holds the reduction of an empty production.
TEST(CScriptRobotTest, ContestedCellsAreShiftsAgainstEmptyReductions)
{
    struct Case
    {
        const char* m_name;
        int32_t m_terminals;
        CScriptRobot::GrammarDefiner m_define;
        int m_contested;
    };
    const Case cases[] = {
        {"JavaScript", CJavascriptRobot::kTerminalCount, CJavascriptRobot::DefineJavascriptGrammar, 28},
        {"Python", CPythonRobot::kTerminalCount, CPythonRobot::DefinePythonGrammar, 21},
        // The subset's grammar reaches the JavaScript statements through its statement rule,
        // and with them their cells; a function needs its block.
        {"Go", CGolangRobot::kTerminalCount, CGolangRobot::DefineGolangGrammar, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ScriptPolicy policy;
        ReductionsWin reductions;
        AnalysisPtr settled(CScriptRobot::CreateGrammarAnalysis(c.m_terminals, &policy, c.m_define));
        AnalysisPtr reduced(CScriptRobot::CreateGrammarAnalysis(c.m_terminals, &reductions, c.m_define));
        ASSERT_TRUE(settled && reduced);
        ASSERT_TRUE(settled->Build());
        ASSERT_TRUE(reduced->Build());
        ASSERT_EQ(settled->GetStateCount(), reduced->GetStateCount());
        int contested = 0;
        for (int32_t state = 0; state < settled->GetStateCount(); ++state) {
            for (int32_t column = 0; column < settled->GetColumnCount(); ++column) {
                const std::string kept = ActionText(*settled, state, column);
                const std::string taken = ActionText(*reduced, state, column);
                if (kept == taken)
                    continue;
                SCOPED_TRACE("state " + std::to_string(state) + ", column " + std::to_string(column));
                ++contested;
                EXPECT_EQ(kept[0], 'S');
                ASSERT_EQ(taken[0], 'R');
                EXPECT_EQ(ReductionText(*reduced, taken), "epslon");
            }
        }
        EXPECT_EQ(contested, c.m_contested);
    }
}

namespace {

// A robot of a script language; small grammars stand in for the languages' own.
class SmallScriptRobot final : public CScriptRobot
{
};

const GrammarTerminal kSmallTerminals[] = {{1, "id"}, {2, "x"}, {3, "i"}, {4, "e"}};
constexpr int32_t kSmallTerminalCount = 4;
const char* const kSmallNonTerminals[] = {"a", "b"};

// Two rules reduce the same text before the same token.
const GrammarProduction kTwoReductions[] = {
    {"S", "a x", 1},
    {"S", "b x", 2},
    {"a", "id", 3},
    {"b", "id", 4},
};
// The same with empty productions, as a script's optional parts are written.
const GrammarProduction kTwoEmptyReductions[] = {
    {"S", "a x", 1},
    {"S", "b x", 2},
    {"a", "", -1},
    {"b", "", -1},
};
// Two reductions in a cell that a shift takes first: the tables write a state's shifts
// before its reductions, so neither reduction meets the other.
const GrammarProduction kReductionsUnderAShift[] = {
    {"S", "a x", 1}, {"S", "b x", 2}, {"S", "id", 3}, {"S", "id x x", 4}, {"a", "id", 5}, {"b", "id", 6},
};
// The dangling else: a shift against a reduction.
const GrammarProduction kDanglingElse[] = {
    {"S", "i S", 1}, {"S", "i S e S", 2}, {"S", "x", 3}, {"a", "id", 4}, {"b", "id", 5},
};

template <const auto& Productions> bool DefineSmallGrammar(ISyntaxAnalysis& analysis)
{
    return DefineGrammar(analysis, kSmallTerminals, kSmallNonTerminals, Productions);
}

} // namespace

// A script robot settles its grammar's tables as every robot does: a reduction against a
// reduction on one token is refused with the conflict error, so a grammar edit that brings
// one does not build.
TEST(CScriptRobotTest, RefusesTwoReductionsOnOneToken)
{
    struct Case
    {
        const char* m_name;
        CScriptRobot::GrammarDefiner m_define;
        bool m_builds;
    };
    const Case cases[] = {
        {"two reductions", DefineSmallGrammar<kTwoReductions>, false},
        {"two empty reductions", DefineSmallGrammar<kTwoEmptyReductions>, false},
        {"two reductions under a shift", DefineSmallGrammar<kReductionsUnderAShift>, true},
        {"a shift against a reduction", DefineSmallGrammar<kDanglingElse>, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        SmallScriptRobot robot;
        AnalysisPtr analysis(CScriptRobot::CreateGrammarAnalysis(kSmallTerminalCount, &robot, c.m_define));
        ASSERT_TRUE(analysis);
        EXPECT_EQ(analysis->Build(), c.m_builds);
        EXPECT_EQ(analysis->GetError(), c.m_builds ? SyntaxError::None : SyntaxError::Conflict);
    }
}

TEST(CScriptRobotTest, SettlesEachPairOfActions)
{
    const SyntaxConflictEntry shift{9, 0, 0};
    const SyntaxConflictEntry reduce{9, 7, 1};
    struct Case
    {
        const char* m_name;
        const SyntaxConflictEntry* m_existing;
        const SyntaxConflictEntry* m_candidate;
        SyntaxResolution m_answer;
    };
    const Case cases[] = {
        {"reduce against reduce", &reduce, &reduce, SyntaxResolution::Refuse},
        {"reduce against shift", &shift, &reduce, SyntaxResolution::Keep},
        {"shift against reduce", &reduce, &shift, SyntaxResolution::Take},
        {"shift against shift", &shift, &shift, SyntaxResolution::Keep},
    };
    SmallScriptRobot robot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(robot.ResolveLRConflict(c.m_existing, c.m_candidate), c.m_answer);
    }
}
