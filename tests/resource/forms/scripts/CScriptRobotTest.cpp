#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LEX/ISyntaxAnalysis.h"
#include "parsing/grammar/SyntaxFactories.h"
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
        return CScriptRobot::ResolveScriptConflict(existing, candidate);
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
