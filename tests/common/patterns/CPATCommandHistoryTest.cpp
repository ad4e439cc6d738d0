#include "common/patterns/CPATCommandHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/patterns/IPATCommandImpl.h"
#include "resource/support/HeapWorkCounter.h"

namespace history_test {

using Log = std::vector<std::string>;

// A command that writes "do X", "undo X" and "released X" into a shared log.
class LoggedCommand final : public IPATCommandImpl
{
public:
    LoggedCommand(Log& log, std::string name, bool empty = false)
        : m_log(log), m_name(std::move(name)), m_empty(empty)
    {
    }

    void Do() override { m_log.push_back("do " + m_name); }
    void Undo() override { m_log.push_back("undo " + m_name); }
    bool IsEmpty() override { return m_empty; }

private:
    ~LoggedCommand() override { m_log.push_back("released " + m_name); }

    Log& m_log;
    std::string m_name;
    bool m_empty;
};

class CPATCommandHistoryTest : public ::testing::Test
{
protected:
    void AddNamed(const std::string& name)
    {
        m_history->Add(new LoggedCommand(m_log, name), PATExecute::No, PATRefused::Release);
    }
    int UndoAll()
    {
        int undone = 0;
        while (m_history->Undo())
            ++undone;
        return undone;
    }

    Log m_log;
    RefPtr<CPATCommandHistory> m_history = RefPtr<CPATCommandHistory>::Adopt(new CPATCommandHistory);
};

TEST_F(CPATCommandHistoryTest, NewHistoryHasNothingToUndoOrRedo)
{
    EXPECT_FALSE(m_history->CanUndo());
    EXPECT_FALSE(m_history->CanRedo());
    EXPECT_FALSE(m_history->Undo());
    EXPECT_FALSE(m_history->Redo());
    EXPECT_EQ(m_history->GetMaxDepth(), 8);
    EXPECT_FALSE(m_history->IsLocked());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CPATCommandHistoryTest, NinthAddReleasesTheFirstAndEightUndo)
{
    for (int i = 1; i <= 9; ++i)
        AddNamed(std::to_string(i));
    EXPECT_EQ(m_log, (Log{"released 1"}));
    m_log.clear();
    EXPECT_EQ(UndoAll(), 8);
    EXPECT_EQ(m_log.front(), "undo 9");
    EXPECT_EQ(m_log.back(), "undo 2");
}

TEST_F(CPATCommandHistoryTest, AddAfterUndoDropsTheRedoSideAtOnce)
{
    AddNamed("A");
    AddNamed("B");
    AddNamed("C");
    ASSERT_TRUE(m_history->Undo());
    ASSERT_TRUE(m_history->Undo());
    m_log.clear();
    AddNamed("D");
    EXPECT_EQ(m_log, (Log{"released B", "released C"}));
    EXPECT_FALSE(m_history->CanRedo());
    m_log.clear();
    EXPECT_TRUE(m_history->Undo());
    EXPECT_TRUE(m_history->Undo());
    EXPECT_FALSE(m_history->Undo());
    EXPECT_EQ(m_log, (Log{"undo D", "undo A"}));
}

TEST_F(CPATCommandHistoryTest, RedoStepsForwardThenDoes)
{
    m_history->Add(new LoggedCommand(m_log, "A"), PATExecute::Yes, PATRefused::Release);
    ASSERT_TRUE(m_history->Undo());
    EXPECT_TRUE(m_history->CanRedo());
    EXPECT_TRUE(m_history->Redo());
    EXPECT_FALSE(m_history->Redo());
    EXPECT_EQ(m_log, (Log{"do A", "undo A", "do A"}));
}

TEST_F(CPATCommandHistoryTest, DepthRules)
{
    m_history->SetMaxDepth(0);
    EXPECT_EQ(m_history->GetMaxDepth(), 1);

    AddNamed("1");
    AddNamed("2");
    EXPECT_EQ(m_log, (Log{"released 1"}));
    EXPECT_EQ(UndoAll(), 1);
}

TEST_F(CPATCommandHistoryTest, LoweredDepthDropsOneCommandPerAdd)
{
    for (int i = 1; i <= 8; ++i)
        AddNamed(std::to_string(i));
    m_history->SetMaxDepth(2);
    EXPECT_TRUE(m_log.empty());
    AddNamed("9");
    EXPECT_EQ(m_log, (Log{"released 1"}));
    EXPECT_EQ(UndoAll(), 8);
}

TEST_F(CPATCommandHistoryTest, DepthOf255Holds255Commands)
{
    m_history->SetMaxDepth(255);
    for (int i = 0; i < 300; ++i)
        AddNamed(std::to_string(i));
    EXPECT_EQ(m_history->GetHeldCount(), 255);
    m_log.clear();
    EXPECT_EQ(UndoAll(), 255);
    EXPECT_EQ(m_log.back(), "undo 45");
}

// A command that does nothing, made before the count starts.
class QuietCommand final : public IPATCommandImpl
{
public:
    void Do() override {}
    void Undo() override {}

private:
    ~QuietCommand() override = default;
};

// The heap blocks that adding, undoing and redoing `count` ready-made commands allocates.
uint64_t BlocksToCycle(int count, uint8_t depth)
{
    auto history = RefPtr<CPATCommandHistory>::Adopt(new CPATCommandHistory);
    history->SetMaxDepth(depth);
    std::vector<IPATCommand*> commands(static_cast<size_t>(count));
    for (IPATCommand*& command : commands)
        command = new QuietCommand;
    const HeapWorkCounter counter;
    for (IPATCommand* command : commands) {
        history->Add(command, PATExecute::Yes, PATRefused::Release);
        history->Undo();
        history->Redo();
    }
    return counter.Get().m_blocks;
}

// Once the history is as deep as it may be, a new command takes the place of the oldest
// without a block of its own: a long session's edits cost no more heap work per edit than
// the commands themselves.
TEST(CPATCommandHistoryWorkTest, AddsAllocateNothingOnceFull)
{
    for (const uint8_t depth : {uint8_t{1}, uint8_t{8}, uint8_t{255}}) {
        const uint64_t few = BlocksToCycle(1000, depth);
        const uint64_t many = BlocksToCycle(4000, depth);
        EXPECT_EQ(few, many) << "depth " << int{depth};
        EXPECT_LE(many, 16u) << "depth " << int{depth};
    }
}

// Commands are made with no reference; release-if-refused hands the history that
// first reference, which it drops at once, so an unheld command is freed and a command the
// caller still holds lives on.
TEST_F(CPATCommandHistoryTest, RefusedCommandsNeverRun)
{
    struct Case
    {
        const char* name;
        bool locked;
        bool empty;
        PATRefused refused;
        bool callerHolds;
        Log expected;
    };
    const Case cases[] = {
        {"locked, released", true, false, PATRefused::Release, false, {"released X"}},
        {"empty with execute, released", false, true, PATRefused::Release, false, {"released X"}},
        {"locked, held by the caller", true, false, PATRefused::Release, true, {}},
        {"locked, kept", true, false, PATRefused::Keep, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        auto history = RefPtr<CPATCommandHistory>::Adopt(new CPATCommandHistory);
        history->SetLocked(c.locked);
        auto* command = new LoggedCommand(log, "X", c.empty);
        if (c.callerHolds)
            command->AddRef();
        history->Add(command, PATExecute::Yes, c.refused);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(history->CanUndo());
        if (c.callerHolds) {
            EXPECT_EQ(command->Release(), 0);
            EXPECT_EQ(log, (Log{"released X"}));
        }
    }
    m_history->Add(nullptr, PATExecute::Yes, PATRefused::Release);
    EXPECT_FALSE(m_history->CanUndo());
}

TEST_F(CPATCommandHistoryTest, UndoWorksWhileLocked)
{
    AddNamed("A");
    m_history->SetLocked(true);
    EXPECT_TRUE(m_history->IsLocked());
    EXPECT_TRUE(m_history->Undo());
    EXPECT_TRUE(m_history->Redo());
    EXPECT_EQ(m_log, (Log{"undo A", "do A"}));
}

TEST_F(CPATCommandHistoryTest, MacroDoesAndUndoesInTheOrderAdded)
{
    auto macro = RefPtr<IPATCommand>::Adopt(m_history->CreateMacro());
    macro->AddCommand(new LoggedCommand(m_log, "A"));
    macro->AddCommand(new LoggedCommand(m_log, "B"));
    m_history->Add(macro.Get(), PATExecute::Yes, PATRefused::Release);
    ASSERT_TRUE(m_history->Undo());
    EXPECT_EQ(m_log, (Log{"do A", "do B", "undo A", "undo B"}));
    m_log.clear();
    macro = nullptr;
    m_history = nullptr;
    EXPECT_EQ(m_log, (Log{"released A", "released B"}));
}

TEST_F(CPATCommandHistoryTest, EmptyMacroIsAcceptedAndRemoveReleases)
{
    auto macro = RefPtr<IPATCommand>::Adopt(m_history->CreateMacro());
    m_history->Add(macro.Get(), PATExecute::Yes, PATRefused::Release);
    EXPECT_TRUE(m_history->CanUndo());
    auto* part = new LoggedCommand(m_log, "A");
    macro->AddCommand(part);
    macro->RemoveCommand(part);
    EXPECT_EQ(m_log, (Log{"released A"}));
}

TEST_F(CPATCommandHistoryTest, ClearLeavesNothingAndRefills)
{
    for (const char* name : {"A", "B", "C", "D"})
        AddNamed(name);
    ASSERT_TRUE(m_history->Undo());
    m_log.clear();
    m_history->Clear();
    EXPECT_EQ(m_log, (Log{"released D", "released A", "released B"}));
    EXPECT_FALSE(m_history->CanUndo());
    EXPECT_FALSE(m_history->CanRedo());
    for (int i = 1; i <= 9; ++i)
        AddNamed(std::to_string(i));
    EXPECT_EQ(UndoAll(), 8);
    m_log.clear();
    m_history = nullptr;
    // C, kept as the new base, goes with the history.
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "released C"), m_log.end());
}

TEST_F(CPATCommandHistoryTest, FlagsTestEveryBitOfTheMask)
{
    m_history->SetFlags(true, 0x05);
    EXPECT_TRUE(m_history->TestFlags(0x01));
    EXPECT_TRUE(m_history->TestFlags(0x05));
    EXPECT_FALSE(m_history->TestFlags(0x03));
    m_history->SetFlags(false, 0x04);
    EXPECT_FALSE(m_history->TestFlags(0x04));
    EXPECT_TRUE(m_history->TestFlags(0x01));
}

} // namespace history_test
