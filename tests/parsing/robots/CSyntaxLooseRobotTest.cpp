/*
 * Drives a table robot over hand-set cells and checks what it reports. Tests write cells with
 * SetLooseCell as state, column, target state, action and production; Feed then sends column and
 * value pairs through Robot(), which makes the robot on first use. The notifier turns reports into
 * log lines such as "reduce 5(10 20)", and the tests compare the whole log, so the order of
 * reports counts too. Two further tests do without the fixture: one makes the grammar calls that
 * do nothing on a loose table, the other runs random tables and tokens.
 */
#include "parsing/robots/CSyntaxLooseRobot.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/support/RecordingSyntaxNotifier.h"
#include "parsing/support/SyntaxHolders.h"

namespace {

// A loose table of 9 columns and 8 rows and a robot over it.
class CSyntaxLooseRobotTest : public testing::Test
{
protected:
    CSyntaxLooseRobotTest() : m_analysis(CreateSyntaxLooseAnalysis(9, 8)) {}

    // The robot is created at the first call, after the test has set its cells, and begun just
    // once. Later calls return the same robot, so its stack carries over from one Feed to the
    // next.
    ISyntaxRobot& Robot()
    {
        if (!m_robot) {
            m_robot.reset(m_analysis->CreateRobot(&m_notifier, 0, 0));
            EXPECT_TRUE(m_robot->Begin());
        }
        return *m_robot;
    }
    void Feed(std::initializer_list<std::pair<int32_t, int64_t>> tokens)
    {
        for (const auto& [column, value] : tokens)
            Robot().PutToken(column, value);
    }

    // Members are destroyed in reverse order, so the robot goes before the notifier whose address
    // it was given and before the analysis that created it. Keep m_robot last.
    AnalysisPtr m_analysis;
    RecordingSyntaxNotifier m_notifier;
    RobotPtr m_robot;
};

TEST_F(CSyntaxLooseRobotTest, ShiftAndReduceInOneStep)
{
    m_analysis->SetLooseCell(0, 1, 1, 1, 0);
    m_analysis->SetLooseCell(1, 2, 0, 2, 5);
    Feed({{1, 10}, {2, 20}, {1, 30}, {2, 40}});
    // The second group starts at the entry of state 0 that holds the first group's node.
    EXPECT_EQ(m_notifier.m_log,
              (std::vector<std::string>{"reduce 5(10 20)", "reduce 5(5(10 20) 30 40) flag"}));
    EXPECT_EQ(Robot().GetError(), SyntaxError::None);
}

TEST_F(CSyntaxLooseRobotTest, FeedAgainReadsTheTokenFromTheNewState)
{
    m_analysis->SetLooseCell(0, 1, 1, 1, 0);
    // Action 4 reduces without consuming the token: column 3 in state 1 groups 10 under production
    // 6 and goes to state 0, where the same token is read again and the next cell shifts 30 into
    // state 3.
    m_analysis->SetLooseCell(1, 3, 0, 4, 6);
    m_analysis->SetLooseCell(0, 3, 3, 1, 0);
    Feed({{1, 10}, {3, 30}});
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 6(10)"}));
    Robot().End(SyntaxEnd::Again);
    // The end is read as column 9, one past the columns 0 to 8, with value 0. State 3 has no cell
    // for it, hence the unexpected line.
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 6(10)", "unexpected 9 0", "end"}));
    EXPECT_EQ(m_notifier.m_freed, 3);
}

TEST_F(CSyntaxLooseRobotTest, AFeedAgainLoopIsCut)
{
    m_analysis->SetLooseCell(0, 4, 5, 1, 0);
    // Reading column 4 in state 5 leads back to state 5 with the token still unread, so the robot
    // itself has to break off; it reports the token once.
    m_analysis->SetLooseCell(5, 4, 5, 4, 0);
    Feed({{4, 1}, {4, 2}});
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"unexpected 4 2"}));
}

TEST_F(CSyntaxLooseRobotTest, ExtraReductionsFollowTheCellsOwn)
{
    m_analysis->SetLooseCell(0, 1, 1, 1, 0);
    m_analysis->SetLooseCell(1, 2, 2, 1, 0);
    // The stack holds 10 at state 1 and 20 at state 2. Token 3 groups 20 and 30 and goes to state
    // 1, leaving 10 outside the group.
    const int32_t cell = m_analysis->SetLooseCell(2, 3, 1, 2, 5);
    // State 3 is never entered, and production 9 leaves no line in the log.
    m_analysis->SetLooseCellExtra(cell, 3, 9, 3, 9);
    // The arguments after the cell are pairs of target state and production. Going back to state 0
    // takes in both 10 and the new 5(20 30).
    m_analysis->SetLooseCellExtra(cell, 0, 2, 0, 0);
    Feed({{1, 10}, {2, 20}, {3, 30}});
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 5(20 30)", "reduce 2(10 5(20 30))"}));
}

TEST_F(CSyntaxLooseRobotTest, EndOfTheLastRowReadsTheSpareCell)
{
    EXPECT_EQ(m_analysis->GetColumnCount(), 9);
    EXPECT_EQ(m_analysis->GetStateCount(), 8);
    EXPECT_TRUE(m_analysis->Build());
    EXPECT_EQ(m_analysis->SetLooseCell(0, 1, 7, 1, 0), 1);
    // Cells are numbered state * 9 + column. The end column of the last row gives 7 * 9 + 9 = 72,
    // one past the table's own cells 0 to 71.
    EXPECT_EQ(m_analysis->SetLooseCell(7, 9, 0, 3, 3), 72);
    // In an earlier row the end column shares its cell with column 0 of the next row: 6 * 9 + 9 =
    // 63 = 7 * 9 + 0.
    EXPECT_EQ(m_analysis->SetLooseCell(6, 9, 0, 0, 0), 63);
    for (auto [state, column] : {std::pair{8, 0}, {0, 10}, {-1, 0}, {0, -1}})
        EXPECT_EQ(m_analysis->SetLooseCell(state, column, 0, 1, 0), -1);
    Feed({{1, 10}});
    Robot().End(SyntaxEnd::Final);
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 3(10)", "unexpected 9 0", "end"}));
}

TEST_F(CSyntaxLooseRobotTest, ReductionsToStatesOnNoEntryReportTheToken)
{
    // No token is shifted in this test, so neither reducing cell finds anything to group, and its
    // token is reported twice. Column 5, which has no cell, and columns -3 and 200 outside the
    // table give one report each.
    m_analysis->SetLooseCell(0, 1, 4, 3, 2);
    m_analysis->SetLooseCell(4, 2, 6, 6, 2);
    Feed({{1, 10}, {2, 20}, {5, 50}, {-3, 60}, {200, 70}});
    EXPECT_EQ(
        m_notifier.m_log,
        (std::vector<std::string>{"unexpected 1 10", "unexpected 1 10", "unexpected 2 20", "unexpected 2 20",
                                  "unexpected 5 50", "unexpected -3 60", "unexpected 200 70"}));
    EXPECT_EQ(Robot().GetError(), SyntaxError::None);
}

TEST_F(CSyntaxLooseRobotTest, DiscardedAndEmptyGroupsAreNotPushed)
{
    m_analysis->SetLooseCell(0, 1, 1, 1, 0);
    m_analysis->SetLooseCell(1, 2, 0, 2, 7);
    m_analysis->SetLooseCell(0, 3, 0, 3, 4);
    m_notifier.m_discardId = 7;
    Feed({{1, 10}, {2, 20}, {3, 30}});
    // The discarded group is gone, so the reduction of column 3 finds nothing to group.
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 7(10 20)", "unexpected 3 30"}));
    // Read before any End, so these were freed while feeding.
    EXPECT_EQ(m_notifier.m_freed, 3);
}

TEST_F(CSyntaxLooseRobotTest, GroupsWithoutAProductionKeepTheirChildrenUnreported)
{
    m_analysis->SetLooseCell(0, 1, 1, 1, 0);
    m_analysis->SetLooseCell(1, 2, 0, 2, 0);
    m_analysis->SetLooseCell(0, 3, 2, 1, 0);
    m_analysis->SetLooseCell(2, 4, 0, 3, 8);
    Feed({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    // The unreported group keeps its children and is taken into the next group.
    EXPECT_EQ(m_notifier.m_log, (std::vector<std::string>{"reduce 8(30) flag", "unexpected 4 40"}));
    // The four are the unreported group, its leaves 10 and 20, and the leaf 30.
    EXPECT_EQ(m_notifier.m_descendants, (std::vector<int32_t>{4}));
}

TEST(CSyntaxLooseAnalysisTest, GrammarOperationsAreNeutral)
{
    // Sizes out of range are clamped, not refused: 0 columns become 1 and 100000 states become
    // 8192.
    AnalysisPtr analysis(CreateSyntaxLooseAnalysis(0, 100000));
    EXPECT_EQ(analysis->GetColumnCount(), 1);
    EXPECT_EQ(analysis->GetStateCount(), 8192);
    EXPECT_EQ(analysis->GetStartSymbol(), nullptr);
    EXPECT_EQ(analysis->NewNonTerminal("x", SyntaxReuse::New), nullptr);
    EXPECT_EQ(analysis->NewProduction(nullptr, 1, 0), nullptr);
    EXPECT_EQ(analysis->GetProductionNumber(nullptr), -1);
    EXPECT_EQ(analysis->GetError(), SyntaxError::None);
    EXPECT_FALSE(analysis->SaveTables(nullptr));
    EXPECT_EQ(analysis->CreateRobot(nullptr, 0, 0), nullptr);
    // Starts non-empty so that the check below proves the call wrote an empty string.
    char text[8] = "x";
    EXPECT_STREQ(analysis->GetActionText(0, 0, text, sizeof text), "");
}

TEST(CSyntaxLooseAnalysisTest, RandomTablesAndTokens)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        AnalysisPtr analysis(CreateSyntaxLooseAnalysis(1 + static_cast<int32_t>(random() % 9),
                                                       1 + static_cast<int32_t>(random() % 8)));
        for (int k = 0; k < 40; ++k) {
            // The ranges overshoot on purpose: states run from -1 to 8 and columns from -1 to 10,
            // so some cells are refused and the extra call below also receives -1.
            const int32_t cell = analysis->SetLooseCell(
                static_cast<int32_t>(random() % 10) - 1, static_cast<int32_t>(random() % 12) - 1,
                static_cast<int32_t>(random() % 12) - 2, static_cast<int32_t>(random() % 8),
                static_cast<int32_t>(random() % 4));
            if (random() % 4 == 0)
                analysis->SetLooseCellExtra(
                    cell, static_cast<int16_t>(random() % 8), static_cast<int16_t>(random() % 3),
                    static_cast<int16_t>(random() % 8), static_cast<int16_t>(random() % 3));
        }
        RecordingSyntaxNotifier notifier;
        notifier.m_keep = round % 3 == 0;
        // Cells draw productions 0 to 3, so 2 discards some groups in every fifth round, while
        // -100 matches none.
        notifier.m_discardId = round % 5 == 0 ? 2 : -100;
        RobotPtr robot(analysis->CreateRobot(&notifier, 0, 0));
        ASSERT_TRUE(robot->Begin());
        for (int k = 0; k < 60; ++k) {
            robot->PutToken(static_cast<int32_t>(random() % 14) - 2, k);
            // Feeding goes on after an End without another Begin.
            if (random() % 20 == 0)
                robot->End(random() % 2 == 0 ? SyntaxEnd::Again : SyntaxEnd::Final);
        }
        EXPECT_EQ(robot->GetError(), SyntaxError::None);
    }
}

} // namespace
