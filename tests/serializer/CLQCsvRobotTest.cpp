#include "serializer/plaintext/CLQCsvRobot.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/ISyntaxRobot.h"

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
