#include "serializer/plaintext/CLQCsvRobot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxRobot.h"
#include "parsing/grammar/CSymbolVBase.h"
#include "parsing/grammar/CSyntaxFormular.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"

namespace {

// Counts the grammar's reports and the nodes the parsing robot frees, one per node it made.
class CountingNotifier final : public ISyntaxAnalysisNotifier
{
public:
    bool OnSymbol(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { return true; }
    bool OnReduce(ISyntaxTree*, int32_t, CSyntaxTreeNode*, uintptr_t, uintptr_t, int32_t) override
    {
        ++m_reductions;
        return true;
    }
    void OnUnexpected(int32_t, int64_t) override {}
    void OnEnd() override {}
    void OnFreeNode(ISyntaxTree*, CSyntaxTreeNode*, uintptr_t, uintptr_t) override { ++m_nodes; }

    uint64_t m_reductions = 0;
    uint64_t m_nodes = 0;
};

struct GrammarWork
{
    uint64_t m_reductions;
    uint64_t m_nodes;
};

// Rows of eight plain values fed to a parsing robot over the robot's grammar.
GrammarWork ParseRows(CLQCsvRobot& robot, int rows)
{
    CountingNotifier notifier;
    ISyntaxRobot* parser = robot.CreateAnalyser(&notifier, 0, 0);
    EXPECT_NE(parser, nullptr);
    if (parser == nullptr)
        return {};
    EXPECT_TRUE(parser->Begin());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (column > 0)
                parser->PutToken(CLQCsvRobot::kComma, 0);
            parser->PutToken(CLQCsvRobot::kChars, 0);
        }
        parser->PutToken(CLQCsvRobot::kLineEnd, 0);
    }
    parser->End(SyntaxEnd::Final);
    EXPECT_EQ(parser->GetError(), SyntaxError::None);
    parser->Release();
    return {notifier.m_reductions, notifier.m_nodes};
}

// The reduce steps the tables take over rows of eight plain values, folded ones included:
// the walk the parsing robot makes, state by state, without its nodes.
uint64_t CountReduceSteps(CLQCsvRobot& robot, int rows)
{
    std::vector<int32_t> tokens;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 8; ++column) {
            if (column > 0)
                tokens.push_back(CLQCsvRobot::kComma);
            tokens.push_back(CLQCsvRobot::kChars);
        }
        tokens.push_back(CLQCsvRobot::kLineEnd);
    }
    const auto& tables = *static_cast<ISyntaxAnalysisLR*>(robot.GetAnalysis());
    std::vector<int32_t> states{0};
    uint64_t reductions = 0;
    for (const int32_t column : tokens) {
        for (;;) {
            const uint32_t action = tables.GetAction(states.back(), column);
            const auto operand = static_cast<int32_t>(action & 0xFFFFFF);
            if (static_cast<SyntaxAction>(action >> 24) == SyntaxAction::Shift) {
                states.push_back(operand);
                break;
            }
            const ISyntaxAnalysisLR::Reduction* reduction = tables.GetReductionEntry(operand);
            EXPECT_EQ(static_cast<SyntaxAction>(action >> 24), SyntaxAction::Reduce);
            if (static_cast<SyntaxAction>(action >> 24) != SyntaxAction::Reduce || reduction == nullptr)
                return 0;
            states.resize(states.size() - static_cast<size_t>(reduction->m_production->GetLength()));
            states.push_back(tables.GetGoto(states.back(), reduction->m_left->GetId()));
            ++reductions;
        }
    }
    return reductions;
}

} // namespace

// Steps counted, not time: a plain value after a comma costs one report (the end of the
// value) and three nodes (its token, the comma's and the end's); while its part took a
// reduction of its own to join the value it cost two reports and four nodes.
TEST(CLQCsvRobotTest, AValueCostsOneReduction)
{
    CLQCsvRobot robot;
    const GrammarWork few = ParseRows(robot, 1000);
    const GrammarWork many = ParseRows(robot, 4000);
    constexpr uint64_t kReductionsPerValue = 1;
    constexpr uint64_t kNodesPerValue = 3;
    // Each row adds the line's reduction and the nodes of its line end and its line to its
    // eight values, less the comma its first value lacks; the list of lines takes each line
    // without a node of its own. The 3000 rows the longer text adds cost exactly that.
    constexpr uint64_t kRowReductions = 1;
    constexpr uint64_t kRowNodes = 2 - 1;
    EXPECT_EQ(many.m_reductions - few.m_reductions, (8 * kReductionsPerValue + kRowReductions) * 3000)
        << few.m_reductions << " reductions for 1000 rows, " << many.m_reductions << " for 4000";
    EXPECT_EQ(many.m_nodes - few.m_nodes, (8 * kNodesPerValue + kRowNodes) * 3000)
        << few.m_nodes << " nodes for 1000 rows, " << many.m_nodes << " for 4000";
}

// Steps counted, not time: a plain value after a comma takes two reduce steps of the tables,
// its part's (which the robot folds) and its end's; while the value after a comma was an
// optional value of its own it took a third, from the part to the optional value. Each row
// adds the line's and the list of lines', and its first value lacks nothing but the comma.
TEST(CLQCsvRobotTest, APlainValueTakesTwoReduceSteps)
{
    CLQCsvRobot robot;
    CountingNotifier notifier;
    ISyntaxRobot* parser = robot.CreateAnalyser(&notifier, 0, 0); // builds the tables
    ASSERT_NE(parser, nullptr);
    parser->Release();
    const uint64_t few = CountReduceSteps(robot, 1000);
    const uint64_t many = CountReduceSteps(robot, 4000);
    constexpr uint64_t kStepsPerValue = 2;
    constexpr uint64_t kRowSteps = 2;
    EXPECT_EQ(many - few, (8 * kStepsPerValue + kRowSteps) * 3000)
        << few << " reduce steps for 1000 rows, " << many << " for 4000";
}
