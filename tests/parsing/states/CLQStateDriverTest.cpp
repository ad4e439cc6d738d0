#include "parsing/states/CLQStateDriver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateMachine.h"
#include "parsing/states/CLQStateSimple.h"
#include "parsing/states/EVStepKind.h"
#include "parsing/support/RangeCondition.h"
#include "parsing/support/RecordingAction.h"

namespace {

using Log = std::vector<std::string>;

// A machine with a recording default action and a driver over it.
class CLQStateDriverTest : public ::testing::Test
{
protected:
    CLQStateDriverTest()
        : m_machine(MakeRef<CLQStateMachine>(CLQStateMachine::States::Own)),
          m_action(RecordingAction::Create(m_log))
    {
    }
    ~CLQStateDriverTest() override
    {
        if (m_driver != nullptr)
            m_driver->Release();
    }

    CLQStateDriver* Driver()
    {
        if (m_driver == nullptr)
            m_driver = static_cast<CLQStateDriver*>(m_machine->CreateDriver(m_action.Get()));
        return m_driver;
    }
    bool Step(char input) { return Driver()->Step(input, 0, 0, 0, 0, nullptr); }
    CLQState* Start() { return m_machine->GetStartState(); }
    CLQState* End() { return m_machine->GetEndState(); }
    void On(CLQState* from, char input, CLQState* to, uint32_t value, const EVActionData* data = nullptr)
    {
        m_machine->AddValueTransition(from, input, to, data, nullptr, value, 0);
    }

    Log m_log;
    RefPtr<CLQStateMachine> m_machine;
    RefPtr<RecordingAction> m_action;
    CLQStateDriver* m_driver = nullptr;
};

TEST_F(CLQStateDriverTest, TransitionAddedLastWins)
{
    CLQState* first = m_machine->AddState(0);
    CLQState* second = m_machine->AddState(0);
    On(Start(), 'a', first, 1);
    On(Start(), 'a', second, 2);

    ASSERT_TRUE(Step('a'));
    EXPECT_EQ(m_log, Log({"fire action 2"}));
    EXPECT_EQ(Driver()->GetCurrentState(), second);
}

TEST_F(CLQStateDriverTest, CountedTransitionFiresOnlyAtItsCount)
{
    // 'u' enters A raising its total, 'd' lowering it; 'x' in A takes the counted
    // transition (10) only while A's total is 1, else the plain one (11).
    CLQState* a = m_machine->AddState(0);
    const EVActionData up{0, 1, 0, 0, 0};
    const EVActionData down{0, -1, 0, 0, 0};
    const EVActionData counted{0, 0, 1, 0, 1};
    On(Start(), 'u', a, 1, &up);
    On(Start(), 'd', a, 2, &down);
    On(a, 'x', End(), 10, &counted);
    On(a, 'x', End(), 11);

    struct Row
    {
        char input;
        int32_t totalAfter;
    };
    constexpr Row kRows[] = {{'d', -1}, {'x', -1}, {'u', 0}, {'x', 0}, {'u', 1}, {'x', 1}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.input);
        ASSERT_TRUE(Step(row.input));
        EXPECT_EQ(a->GetTotal(), row.totalAfter);
    }
    EXPECT_EQ(m_log, Log({"fire action 2", "fire action 11", "fire action 1", "fire action 11",
                          "fire action 1", "fire action 10"}));
}

TEST_F(CLQStateDriverTest, EndStateReturnsToStartWithoutAdjusting)
{
    const EVActionData up{0, 5, 0, 0, 0};
    On(Start(), 'a', End(), 1, &up);

    ASSERT_TRUE(Step('a'));
    EXPECT_EQ(Driver()->GetCurrentState(), Start());
    EXPECT_EQ(Start()->GetTotal(), 0);
    EXPECT_EQ(End()->GetTotal(), 0);
}

TEST_F(CLQStateDriverTest, JoinLeavesAfterAsManyFiringsAsWaysIn)
{
    CLQState* join = m_machine->AddState(1);
    On(Start(), 'a', join, 1);
    On(Start(), 'b', join, 2);
    On(Start(), 'c', join, 3);
    On(join, 'x', End(), 9);
    ASSERT_EQ(join->GetIncomingCount(), 3);

    // Two rounds: the join works again after it let the driver go.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Step('a'));
        ASSERT_TRUE(Step('x'));
        EXPECT_EQ(Driver()->GetCurrentState(), join);
        ASSERT_TRUE(Step('x'));
        EXPECT_EQ(Driver()->GetCurrentState(), join);
        ASSERT_TRUE(Step('x'));
        EXPECT_EQ(Driver()->GetCurrentState(), Start());
    }
    EXPECT_EQ(join->GetIncomingCount(), 3);
}

TEST_F(CLQStateDriverTest, SecondDefaultTransitionReplacesTheFirst)
{
    CLQState* first = m_machine->AddState(0);
    CLQState* second = m_machine->AddState(0);
    m_machine->AddTransition(Start(), first, nullptr, 1, 0);
    m_machine->AddTransition(Start(), second, nullptr, 2, 0);

    ASSERT_TRUE(Step('z'));
    EXPECT_EQ(m_log, Log({"fire action 2"}));
    EXPECT_EQ(Driver()->GetCurrentState(), second);
}

TEST_F(CLQStateDriverTest, TransitionActionWinsOverDefaultAction)
{
    RefPtr<RecordingAction> own = RecordingAction::Create(m_log, "own");
    m_machine->AddValueTransition(Start(), 'a', End(), nullptr, own.Get(), 1, 0);
    On(Start(), 'b', End(), 2);

    ASSERT_TRUE(Step('a'));
    ASSERT_TRUE(Step('b'));
    EXPECT_EQ(m_log, Log({"fire own 1", "fire action 2"}));
}

TEST_F(CLQStateDriverTest, VetoRemovesUncountedCandidates)
{
    // Newest first: kind 2 is asked and vetoed, then kind 0 is asked and taken. Counted
    // transitions are never offered to the veto.
    CLQState* a = m_machine->AddState(0);
    const EVActionData plain{0, 0, 0, 0, 0};
    const EVActionData vetoable{2, 0, 0, 0, 0};
    const EVActionData counted{2, 0, 1, 0, 5};
    On(Start(), 'a', a, 1, &plain);
    On(Start(), 'a', a, 2, &vetoable);
    On(Start(), 'a', a, 3, &counted);
    m_action->m_vetoedKinds = {2};
    m_action->m_recordVetoes = true;

    ASSERT_TRUE(Step('a'));
    EXPECT_EQ(m_log, Log({"veto 97 2", "veto 97 0", "fire action 1"}));
}

TEST_F(CLQStateDriverTest, StepFailuresKeepTheState)
{
    CLQState* a = m_machine->AddState(0);
    On(Start(), 'a', a, 1);
    On(a, 'b', End(), 2);
    ASSERT_TRUE(Step('a'));

    EXPECT_FALSE(Step('q')); // nothing selected
    EXPECT_EQ(Driver()->GetCurrentState(), a);
    m_action->m_answer = false; // the action refuses
    EXPECT_FALSE(Step('b'));
    EXPECT_EQ(Driver()->GetCurrentState(), a);
}

TEST_F(CLQStateDriverTest, StepWithoutAnyActionFails)
{
    On(Start(), 'a', End(), 1);
    IEVStateDriver* bare = m_machine->CreateDriver(nullptr);
    EXPECT_FALSE(bare->Step('a', 0, 0, 0, 0, nullptr));
    bare->Release();
}

TEST_F(CLQStateDriverTest, FinishFiresTheDefaultWithoutDataAndRestarts)
{
    CLQState* a = m_machine->AddState(0);
    On(Start(), 'a', a, 1);
    m_machine->AddTransition(a, End(), nullptr, 7, 0);
    intptr_t out = -1;

    ASSERT_TRUE(Step('a'));
    EXPECT_TRUE(Driver()->Finish(0, 0, 0, 0, &out));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(Driver()->GetCurrentState(), Start());
    EXPECT_FALSE(Driver()->Finish(0, 0, 0, 0, nullptr)); // the start state has no default
    EXPECT_EQ(m_log, Log({"fire action 1", "finish action 7"}));
}

TEST_F(CLQStateDriverTest, DriverOnAClearedStateStartsAgain)
{
    CLQState* a = m_machine->AddState(0);
    On(Start(), 'a', a, 1);
    ASSERT_TRUE(Step('a'));

    m_machine->Clear(); // deletes a under the driver
    On(Start(), 'b', End(), 2);
    EXPECT_TRUE(Step('b'));
    EXPECT_EQ(m_log, Log({"fire action 1", "fire action 2"}));
}

TEST_F(CLQStateDriverTest, ChangedConditionIsSeenByTheNextStep)
{
    RefPtr<RangeCondition> condition = MakeRef<RangeCondition>('a', 'c');
    m_machine->AddConditionTransition(Start(), condition.Get(), End(), nullptr, nullptr, 1, 0);
    ASSERT_TRUE(Step('b'));

    condition->SetRange('x', 'z');
    EXPECT_FALSE(Step('b'));
    EXPECT_TRUE(Step('y'));
}

// What a run's classify answers in these tests: value 0 idle, a value from 0x10000 on
// plain (it carries a token), any other value the ordinary step.
EVStepKind ClassifyTransitionByValue(const EVActionData&, uint32_t valueLow, uint32_t)
{
    if (valueLow == 0)
        return EVStepKind::Idle;
    return valueLow >= 0x10000 ? EVStepKind::Plain : EVStepKind::Other;
}

// What a run's plain callback answers: the index after the input, or a kEVRun answer.
constexpr int64_t kNextTransitionInput = 1000;

struct TransitionRunCase
{
    const char* name;
    int64_t answer;
    int64_t stoppedAt; // StepRuns' answer
    bool onStart;      // where the driver stands after the run: the start state, else A
    std::vector<int64_t> plainInputs;
};

// The start state reads 'a' into A, which reads 'a' again and ends a token on 'b' into
// the end state; the start state has no 'b'. The input "aabab": the plain steps are on
// inputs 2 and 4.
const TransitionRunCase kTransitionRunCases[] = {
    {"goes on after each", kNextTransitionInput, 5, true, {2, 4}},
    {"declined", kEVRunDeclined, 2, false, {2}},
    {"failed", kEVRunFailed, 2, false, {2}},
    {"taken, then stops", kEVRunTakenStop, 2, true, {2}},
};

TEST_F(CLQStateDriverTest, StepRunsGoesOnThroughPlainSteps)
{
    const uint8_t input[] = {'a', 'a', 'b', 'a', 'b'};
    for (const TransitionRunCase& c : kTransitionRunCases) {
        SCOPED_TRACE(c.name);
        m_machine->Clear();
        if (m_driver != nullptr)
            m_driver->Release();
        m_driver = nullptr;
        CLQState* a = m_machine->AddState(0);
        On(Start(), 'a', a, 0);
        On(a, 'a', a, 0);
        On(a, 'b', End(), 0x30000);

        std::vector<int64_t> plainInputs;
        const int64_t stoppedAt =
            Driver()->StepRuns(input, 0, 5, ClassifyTransitionByValue, [&](int64_t i, uint32_t valueLow) {
                EXPECT_EQ(valueLow, 0x30000u);
                plainInputs.push_back(i);
                return c.answer == kNextTransitionInput ? i + 1 : c.answer;
            });
        EXPECT_EQ(stoppedAt, c.stoppedAt);
        EXPECT_EQ(Driver()->GetCurrentState(), c.onStart ? Start() : a);
        EXPECT_EQ(plainInputs, c.plainInputs);
        // A declined step is left for the caller to find; a taken one is not.
        const uint32_t found = c.answer == kEVRunDeclined ? 0x30000u : 0u;
        if (c.answer != kEVRunFailed) {
            EXPECT_EQ(Driver()->FindPlainStep('b').m_valueLow, found);
        }
        EXPECT_TRUE(m_log.empty()); // the action is not called
    }
}

TEST_F(CLQStateDriverTest, StepRunsStopsAfterAPlainStepThatChangedASelection)
{
    const uint8_t input[] = {'a', 'b', 'a', 'b'};
    CLQState* a = m_machine->AddState(0);
    On(Start(), 'a', a, 0);
    On(a, 'b', End(), 0x30000);

    std::vector<int64_t> plainInputs;
    const int64_t stoppedAt =
        Driver()->StepRuns(input, 0, 4, ClassifyTransitionByValue, [&](int64_t i, uint32_t) {
            plainInputs.push_back(i);
            On(Start(), 'z', End(), 0);
            return i + 1;
        });
    EXPECT_EQ(stoppedAt, 2); // where the plain step said to go on
    EXPECT_EQ(Driver()->GetCurrentState(), Start());
    EXPECT_EQ(plainInputs, std::vector<int64_t>({1}));
    // The next run maps the changed machine and goes on.
    EXPECT_EQ(Driver()->StepRuns(input, 2, 4, ClassifyTransitionByValue,
                                 [&](int64_t i, uint32_t) {
                                     plainInputs.push_back(i);
                                     return i + 1;
                                 }),
              4);
    EXPECT_EQ(plainInputs, std::vector<int64_t>({1, 3}));
}

} // namespace
