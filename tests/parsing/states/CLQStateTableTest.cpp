/*
 * Checks a state table's cells and the driver that steps through them. The first tests work on the
 * table alone: what a cell gives back, what lies outside the bounds, and how cells hold references
 * on their actions. The fixture then puts a driver over a table and feeds it inputs, watching the
 * current row and the log that the recording action writes. The last tests give StepRuns a whole
 * buffer with a classify function and a callback for plain steps. Cells are set before the driver
 * is made, except where a change during a run is the point of the test.
 */
#include "parsing/states/CLQStateTable.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "parsing/states/CLQStateTableDriver.h"
#include "parsing/states/EVStepKind.h"
#include "parsing/support/RecordingAction.h"

namespace {

using Log = std::vector<std::string>;

// The default size gives rows 0..3 and columns 0..127. The out-of-bounds cases and the count of
// 129 references below depend on these numbers.
RefPtr<CLQStateTable> MakeTable(int16_t rows = 4, int16_t columns = 128)
{
    return MakeRef<CLQStateTable>(rows, columns);
}

TEST(CLQStateTableTest, CellsStartWithoutTransition)
{
    RefPtr<CLQStateTable> table = MakeTable();
    // The outputs start as junk, so the checks for zero and null prove that GetCell writes them
    // even when it answers -1.
    EVActionData data{7, 7, 7, 7, 7};
    IEVTransAction* action = reinterpret_cast<IEVTransAction*>(0xDEADBEEF);
    uint64_t value = 0xDEADBEEF;

    EXPECT_EQ(table->GetCell(1, 'a', &data, &action, &value), -1);
    EXPECT_EQ(data.m_kind, 0);
    EXPECT_EQ(data.m_count, 0);
    EXPECT_EQ(action, nullptr);
    EXPECT_EQ(value, 0u);
}

TEST(CLQStateTableTest, SetCellStoresEveryField)
{
    Log log;
    RefPtr<RecordingAction> action = RecordingAction::Create(log);
    RefPtr<CLQStateTable> table = MakeTable();
    const EVActionData stored{3, -1, 1, 0, 42};
    table->SetCell(2, 'x', 3, &stored, action.Get(), 0x11, 0x22);

    EVActionData data;
    IEVTransAction* found = nullptr;
    uint64_t value = 0;
    EXPECT_EQ(table->GetCell(2, 'x', &data, &found, &value), 3);
    EXPECT_EQ(data.m_kind, 3);
    EXPECT_EQ(data.m_adjust, -1);
    EXPECT_EQ(data.m_count, 42);
    EXPECT_EQ(found, action.Get());
    // The last SetCell argument is the high half of the value: 0x22 shifted up 32 bits, joined
    // with 0x11, gives 0x2200000011.
    EXPECT_EQ(value, 0x2200000011u);
    // One reference is the local RefPtr's and the other is the cell's.
    EXPECT_EQ(action->GetRefCount(), 2u);

    table->SetCell(2, 'x', 1, nullptr, nullptr, 0, 0); // the cell's reference goes
    EXPECT_EQ(action->GetRefCount(), 1u);
}

TEST(CLQStateTableTest, FillRowLeavesFilledCellsAlone)
{
    RefPtr<CLQStateTable> table = MakeTable();
    // This cell has to be set before FillRow, which writes just the cells still without a
    // transition: 'a' keeps 2 and 5, while 'b' gets 3 and 9.
    table->SetCell(1, 'a', 2, nullptr, nullptr, 5, 0);
    table->FillRow(1, 3, nullptr, 9, 0);

    uint64_t value = 0;
    EXPECT_EQ(table->GetCell(1, 'a', nullptr, nullptr, &value), 2);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(table->GetCell(1, 'b', nullptr, nullptr, &value), 3);
    EXPECT_EQ(value, 9u);
    EXPECT_EQ(table->GetCell(2, 'b', nullptr, nullptr, nullptr), -1);
}

TEST(CLQStateTableTest, OutsideTheTableHoldsNoTransition)
{
    RefPtr<CLQStateTable> table = MakeTable();
    // With each cell inside the table leading to row 1, an index that wrapped or was cut short
    // would land on a filled cell and answer 1 instead of -1.
    for (int row = 0; row < 4; ++row)
        table->FillRow(row, 1, nullptr, 0, 0);
    struct Case
    {
        const char* name;
        int32_t row;
        int32_t column;
    };
    // The wide cases catch an index narrowed before it is checked: cut to 16 bits, 0x10041 would
    // become column 0x41 and 0x10001 would become row 1. The signed byte 0xE9 arrives as -23.
    constexpr Case kCases[] = {
        {"byte 0xE9 stepped as a signed value", 1, static_cast<int8_t>(0xE9)},
        {"negative column", 1, -1},
        {"column past the end", 1, 128},
        {"wide column", 1, 0x10041},
        {"negative row", -1, 'a'},
        {"row past the end", 4, 'a'},
        {"wide row", 0x10001, 'a'},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table->GetCell(c.row, c.column, nullptr, nullptr, nullptr), -1);
        table->SetCell(c.row, c.column, 2, nullptr, nullptr, 0, 0); // changes nothing, touches nothing
    }
    // 0x41 is where column 0x10041 would land if cut to 16 bits. It still leads to 1, so the
    // SetCell calls with next row 2 did not reach it.
    EXPECT_EQ(table->GetCell(1, 0x41, nullptr, nullptr, nullptr), 1);
}

TEST(CLQStateTableTest, ClearActionsReleasesEveryCellAction)
{
    Log log;
    RefPtr<RecordingAction> action = RecordingAction::Create(log);
    RefPtr<CLQStateTable> table = MakeTable();
    table->FillRow(1, 1, action.Get(), 0, 0);
    // The row's 128 cells hold one reference each, and the local RefPtr holds one more.
    EXPECT_EQ(action->GetRefCount(), 129u);

    table->ClearActions();
    EXPECT_EQ(action->GetRefCount(), 1u);
    // Clearing takes the actions away but leaves the transitions: 'a' still leads to row 1.
    EXPECT_EQ(table->GetCell(1, 'a', nullptr, nullptr, nullptr), 1);
}

// A cell action that clears every action of its table, its own reference with them, and
// then goes on working.
class ClearingAction final : public CLQRefCountImpl<ClearingAction, CLQObjectImpl<IEVTransAction>>
{
public:
    ClearingAction(CLQStateTable* table, bool& alive) : m_table(table), m_alive(alive) {}

    bool OnTransition(uintptr_t, uintptr_t, uintptr_t, uintptr_t, const EVActionData*, uint32_t, uint32_t,
                      intptr_t*) override
    {
        // This drops the cell's reference while the method is still running. The increment after
        // it writes to a member, so the caller must hold a reference of its own until the call
        // returns.
        m_table->ClearActions();
        ++m_calls;
        return true;
    }
    bool Veto(int32_t, const EVActionData*) override { return false; }

private:
    friend CLQRefCountImpl;

    // The flag lives in the test, so it can still be read once the object is gone.
    ~ClearingAction() override { m_alive = false; }

    CLQRefCount m_count{1};
    CLQStateTable* m_table; // not owned
    bool& m_alive;
    int m_calls = 0;
};

// A table of rows 1..3 with a recording default action and a driver over it.
class CLQStateTableDriverTest : public ::testing::Test
{
protected:
    CLQStateTableDriverTest() : m_table(MakeTable()), m_action(RecordingAction::Create(m_log, "default")) {}
    // The body runs before the members are destroyed, so the driver is released while the fixture
    // still holds the table and the action.
    ~CLQStateTableDriverTest() override
    {
        if (m_driver != nullptr)
            m_driver->Release();
    }

    // Overwrites m_driver without releasing the old one. A test that asks for a second driver must
    // release the first before the call; the destructor releases the last.
    CLQStateTableDriver* Driver(IEVTransAction* defaultAction)
    {
        m_driver = static_cast<CLQStateTableDriver*>(m_table->CreateDriver(defaultAction));
        return m_driver;
    }

    // Declared before m_action, which is created over it: members are built in this order and
    // destroyed in reverse.
    Log m_log;
    RefPtr<CLQStateTable> m_table;
    RefPtr<RecordingAction> m_action;
    CLQStateTableDriver* m_driver = nullptr;
};

TEST_F(CLQStateTableDriverTest, NextZeroContinuesInRowOne)
{
    m_table->SetCell(1, 'a', 2, nullptr, nullptr, 1, 0);
    m_table->SetCell(2, 'b', 0, nullptr, nullptr, 2, 0);
    CLQStateTableDriver* driver = Driver(m_action.Get());

    EXPECT_EQ(driver->GetCurrentRow(), 1);
    ASSERT_TRUE(driver->Step('a', 0, 0, 0, 0, nullptr));
    EXPECT_EQ(driver->GetCurrentRow(), 2);
    ASSERT_TRUE(driver->Step('b', 0, 0, 0, 0, nullptr));
    EXPECT_EQ(driver->GetCurrentRow(), 1);
    EXPECT_EQ(m_log, Log({"fire default 1", "fire default 2"}));
}

TEST_F(CLQStateTableDriverTest, DefaultActionWinsOverTheCellAction)
{
    RefPtr<RecordingAction> own = RecordingAction::Create(m_log, "own");
    m_table->SetCell(1, 'a', 1, nullptr, own.Get(), 1, 0);

    ASSERT_TRUE(Driver(m_action.Get())->Step('a', 0, 0, 0, 0, nullptr));
    m_driver->Release();
    // With no default action given, the cell's own action is called, so the second log line says
    // "own".
    ASSERT_TRUE(Driver(nullptr)->Step('a', 0, 0, 0, 0, nullptr));
    EXPECT_EQ(m_log, Log({"fire default 1", "fire own 1"}));
}

TEST_F(CLQStateTableDriverTest, CellActionLivesThroughItsCall)
{
    bool alive = true;
    m_table->SetCell(1, 'a', 2, nullptr, MakeRef<ClearingAction>(m_table.Get(), alive).Get(), 1, 0);
    ASSERT_TRUE(alive); // the cell holds the only reference

    EXPECT_TRUE(Driver(nullptr)->Step('a', 0, 0, 0, 0, nullptr));
    // The reference that kept the action alive during the call must be gone too when Step returns.
    EXPECT_FALSE(alive);
    EXPECT_EQ(m_driver->GetCurrentRow(), 2);
}

TEST_F(CLQStateTableDriverTest, FailuresKeepTheRow)
{
    m_table->SetCell(1, 'a', 2, nullptr, nullptr, 1, 0);
    // Row 2 has a real transition on 'b', so the last Step below can fail only through the
    // action's answer. The row must therefore not move to 3 before the action has accepted.
    m_table->SetCell(2, 'b', 3, nullptr, nullptr, 2, 0);
    CLQStateTableDriver* driver = Driver(m_action.Get());
    ASSERT_TRUE(driver->Step('a', 0, 0, 0, 0, nullptr));

    EXPECT_FALSE(driver->Step('c', 0, 0, 0, 0, nullptr));                       // no transition
    EXPECT_FALSE(driver->Step(static_cast<int8_t>(0xE2), 0, 0, 0, 0, nullptr)); // a high byte
    m_action->m_answer = false;
    EXPECT_FALSE(driver->Step('b', 0, 0, 0, 0, nullptr)); // refused
    EXPECT_EQ(driver->GetCurrentRow(), 2);
}

TEST_F(CLQStateTableDriverTest, FinishStepsColumnZeroAndRestarts)
{
    m_table->SetCell(1, 'a', 3, nullptr, nullptr, 1, 0);
    // This cell names row 2 as next, yet the driver is back in row 1 after Finish: the restart
    // overrides the cell's next row.
    m_table->SetCell(3, 0, 2, nullptr, nullptr, 4, 0);
    CLQStateTableDriver* driver = Driver(m_action.Get());

    ASSERT_TRUE(driver->Step('a', 0, 0, 0, 0, nullptr));
    EXPECT_TRUE(driver->Finish(0, 0, 0, 0, nullptr));
    EXPECT_EQ(driver->GetCurrentRow(), 1);
    EXPECT_FALSE(driver->Finish(0, 0, 0, 0, nullptr)); // row 1 has no column 0 cell
    EXPECT_EQ(m_log, Log({"fire default 1", "fire default 4"}));
}

// What a run's classify answers in these tests: value 0 idle, a value from 0x10000 on
// plain (it carries a token), any other value the ordinary step.
EVStepKind ClassifyCellByValue(const EVActionData&, uint32_t valueLow, uint32_t)
{
    if (valueLow == 0)
        return EVStepKind::Idle;
    return valueLow >= 0x10000 ? EVStepKind::Plain : EVStepKind::Other;
}

// What a run's plain callback answers: the index after the input, or a kEVRun answer.
constexpr int64_t kNextCellInput = 1000;

struct CellRunCase
{
    const char* name;
    int64_t answer;
    int64_t stoppedAt; // StepRuns' answer
    // The row tells a taken step from one that was not. The last three cases all stop at index 2,
    // but the row is 1 only where the step was taken.
    int16_t row;
    std::vector<int64_t> plainInputs;
};

// Row 1 reads 'a' into row 2, which reads 'a' again and ends a token on 'b', back to row
// 1; row 1 has no 'b'. The input "aabab": the plain steps are on inputs 2 and 4.
const CellRunCase kCellRunCases[] = {
    {"goes on after each", kNextCellInput, 5, 1, {2, 4}},
    {"declined", kEVRunDeclined, 2, 2, {2}},
    {"failed", kEVRunFailed, 2, 2, {2}},
    {"taken, then stops", kEVRunTakenStop, 2, 1, {2}},
};

TEST_F(CLQStateTableDriverTest, StepRunsGoesOnThroughPlainSteps)
{
    // Traced for the first case: inputs 0 and 1 lead to row 2 and stay there, 'b' at 2 goes back
    // to row 1, 'a' at 3 leads to row 2 again, and 'b' at 4 ends in row 1 with the answer 5.
    const uint8_t input[] = {'a', 'a', 'b', 'a', 'b'};
    for (const CellRunCase& c : kCellRunCases) {
        SCOPED_TRACE(c.name);
        m_table = MakeTable();
        m_table->SetCell(1, 'a', 2, nullptr, nullptr, 0, 0);
        m_table->SetCell(2, 'a', 2, nullptr, nullptr, 0, 0);
        m_table->SetCell(2, 'b', 0, nullptr, nullptr, 0x30000, 0);
        if (m_driver != nullptr)
            m_driver->Release();
        CLQStateTableDriver* driver = Driver(m_action.Get());

        std::vector<int64_t> plainInputs;
        const int64_t stoppedAt =
            driver->StepRuns(input, 0, 5, ClassifyCellByValue, [&](int64_t i, uint32_t valueLow) {
                EXPECT_EQ(valueLow, 0x30000u);
                plainInputs.push_back(i);
                // kNextCellInput is only a marker in the case list; the callback turns it into the
                // real next index.
                return c.answer == kNextCellInput ? i + 1 : c.answer;
            });
        EXPECT_EQ(stoppedAt, c.stoppedAt);
        EXPECT_EQ(driver->GetCurrentRow(), c.row);
        EXPECT_EQ(plainInputs, c.plainInputs);
        // A declined step is left for the caller to find; a taken one is not.
        const uint32_t found = c.answer == kEVRunDeclined ? 0x30000u : 0u;
        // Row 2 has a plain step on 'b' and row 1 has none, which gives 0x30000 after a decline
        // and 0 after a taken step. Nothing is asked after a failure.
        if (c.answer != kEVRunFailed) {
            EXPECT_EQ(driver->FindPlainStep('b').m_valueLow, found);
        }
        EXPECT_TRUE(m_log.empty()); // the action is not called
    }
}

TEST_F(CLQStateTableDriverTest, StepRunsStopsAfterAPlainStepThatChangedTheTable)
{
    const uint8_t input[] = {'a', 'b', 'a', 'b'};
    m_table->SetCell(1, 'a', 2, nullptr, nullptr, 0, 0);
    m_table->SetCell(2, 'b', 1, nullptr, nullptr, 0x30000, 0);
    CLQStateTableDriver* driver = Driver(m_action.Get());

    std::vector<int64_t> plainInputs;
    const int64_t stoppedAt = driver->StepRuns(input, 0, 4, ClassifyCellByValue, [&](int64_t i, uint32_t) {
        plainInputs.push_back(i);
        // The changed cell is in row 3, which this input never reaches. Any change to the table
        // ends the run, not just one to the cells in use.
        m_table->SetCell(3, 'z', 1, nullptr, nullptr, 0, 0);
        return i + 1;
    });
    EXPECT_EQ(stoppedAt, 2); // where the plain step said to go on
    EXPECT_EQ(driver->GetCurrentRow(), 1);
    EXPECT_EQ(plainInputs, std::vector<int64_t>({1}));
    // The next run maps the changed table and goes on.
    EXPECT_EQ(driver->StepRuns(input, 2, 4, ClassifyCellByValue,
                               [&](int64_t i, uint32_t) {
                                   plainInputs.push_back(i);
                                   return i + 1;
                               }),
              4);
    EXPECT_EQ(plainInputs, std::vector<int64_t>({1, 3}));
}

} // namespace
