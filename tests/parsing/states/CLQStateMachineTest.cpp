/*
 * Checks how a state machine keeps its lists of states and transitions, without running it over
 * input. Each test changes a machine of its own, then walks the state list or reads counts and
 * list ends. The start state heads the list and a list end closes it; the end state is counted but
 * stands outside the list.
 */
#include "parsing/states/CLQStateMachine.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateSimple.h"
#include "parsing/support/RangeCondition.h"
#include "parsing/support/RecordingAction.h"

namespace {

RefPtr<CLQStateMachine> MakeMachine()
{
    return MakeRef<CLQStateMachine>(CLQStateMachine::States::Own);
}

// The walk includes the list end, whose next state is null, so a machine without added states
// gives two entries.
std::vector<CLQState*> ListedStates(CLQStateMachine& machine)
{
    std::vector<CLQState*> states;
    for (CLQState* state = machine.GetStartState(); state != nullptr; state = state->GetNext())
        states.push_back(state);
    return states;
}

TEST(CLQStateMachineTest, FreshMachineHasItsThreeStates)
{
    RefPtr<CLQStateMachine> machine = MakeMachine();
    EXPECT_EQ(machine->GetStartState()->GetKind(), 1);
    EXPECT_EQ(machine->GetEndState()->GetKind(), 2);
    EXPECT_EQ(ListedStates(*machine),
              std::vector<CLQState*>({machine->GetStartState(), machine->GetListEnd()}));
    EXPECT_EQ(machine->GetStateCount(), 3);
}

// AddState inserts directly behind the start state, so the list runs from newest to oldest. Its
// argument decides whether the state is a join: 1 makes one, 0 does not.
TEST(CLQStateMachineTest, NewStatesGoRightAfterTheStart)
{
    RefPtr<CLQStateMachine> machine = MakeMachine();
    CLQState* older = machine->AddState(0);
    CLQState* newer = machine->AddState(1);

    EXPECT_EQ(ListedStates(*machine),
              std::vector<CLQState*>({machine->GetStartState(), newer, older, machine->GetListEnd()}));
    EXPECT_TRUE(static_cast<CLQStateSimple*>(newer)->IsJoin());
    EXPECT_FALSE(static_cast<CLQStateSimple*>(older)->IsJoin());
}

// Each call leaves out one argument and uses a for the ends it does give, so a transition attached
// on one side only would show in a's incoming count or default transition.
TEST(CLQStateMachineTest, MissingArgumentsAddNothing)
{
    RefPtr<CLQStateMachine> machine = MakeMachine();
    CLQState* a = machine->AddState(0);
    RefPtr<RangeCondition> condition = MakeRef<RangeCondition>(1, 2);

    machine->AddConditionTransition(nullptr, condition.Get(), a, nullptr, nullptr, 0, 0);
    machine->AddConditionTransition(a, nullptr, a, nullptr, nullptr, 0, 0);
    machine->AddConditionTransition(a, condition.Get(), nullptr, nullptr, nullptr, 0, 0);
    machine->AddTransition(nullptr, a, nullptr, 0, 0);
    machine->AddTransition(a, nullptr, nullptr, 0, 0);
    machine->AddValueTransition(a, 3, nullptr, nullptr, nullptr, 0, 0);

    // An empty transition list has its list end as first element, not null.
    EXPECT_EQ(machine->GetFirstTransition(), machine->GetTransitionListEnd());
    EXPECT_EQ(a->GetIncomingCount(), 0);
    EXPECT_EQ(a->GetDefaultTransition(), nullptr);
}

TEST(CLQStateMachineTest, TransitionsHoldTheirConditionAndAction)
{
    std::vector<std::string> log;
    RefPtr<RecordingAction> action = RecordingAction::Create(log);
    RefPtr<RangeCondition> condition = MakeRef<RangeCondition>(1, 2);
    {
        RefPtr<CLQStateMachine> machine = MakeMachine();
        machine->AddConditionTransition(machine->GetStartState(), condition.Get(), machine->GetEndState(),
                                        nullptr, action.Get(), 0, 0);
        machine->AddTransition(machine->GetStartState(), machine->GetEndState(), action.Get(), 0, 0);
        // One reference is the test's own, one belongs to the conditional transition and one to
        // the default transition. The machine's end must release the last two, which leaves 1.
        EXPECT_EQ(action->GetRefCount(), 3u);
    }
    EXPECT_EQ(action->GetRefCount(), 1u);
}

TEST(CLQStateMachineTest, SameTransitionIsListedOnce)
{
    RefPtr<CLQStateMachine> machine = MakeMachine();
    RefPtr<RangeCondition> condition = MakeRef<RangeCondition>(1, 2);
    CLQStateTransition* transition = machine->InsertConditionTransition(
        machine->GetStartState(), condition.Get(), machine->GetEndState(), nullptr, nullptr, 0, 0);
    ASSERT_NE(transition, nullptr);

    // The insert has already listed the transition here. Adding it with Listing::Once reports
    // success but keeps the count at 1, so one Remove empties the list and a second finds nothing.
    CLQStateTransitions* list = machine->GetStartState()->GetTransitions();
    EXPECT_TRUE(list->Add(transition, CLQStateTransitions::Listing::Once));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(list->Remove(transition));
    EXPECT_FALSE(list->Remove(transition));
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(CLQStateMachineTest, ClearKeepsOnlyTheThreeStates)
{
    RefPtr<CLQStateMachine> machine = MakeMachine();
    CLQState* a = machine->AddState(0);
    machine->AddValueTransition(machine->GetStartState(), 'a', a, nullptr, nullptr, 0, 0);
    machine->AddTransition(machine->GetStartState(), machine->GetEndState(), nullptr, 0, 0);
    machine->AddTransition(a, machine->GetEndState(), nullptr, 0, 0);

    // The pointer a must not be used after this, because its state is deleted. The start and end
    // states live on, so what they hold of the old transitions has to be reset, including the
    // incoming count of the end state, into which two default transitions led.
    machine->Clear();

    EXPECT_EQ(ListedStates(*machine),
              std::vector<CLQState*>({machine->GetStartState(), machine->GetListEnd()}));
    EXPECT_EQ(machine->GetStateCount(), 3);
    EXPECT_EQ(machine->GetFirstTransition(), machine->GetTransitionListEnd());
    EXPECT_EQ(machine->GetStartState()->GetDefaultTransition(), nullptr);
    EXPECT_EQ(machine->GetStartState()->GetTransitions()->GetCount(), 0);
    EXPECT_EQ(machine->GetEndState()->GetIncomingCount(), 0);
}

} // namespace
