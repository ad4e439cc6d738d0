/*
 * Checks that CLQState::FindTransition, which answers from a cache, selects as a plain walk of the
 * transition list does. A randomised test compares the two over many states, inputs and totals,
 * and repeats the comparison after changing the state. Two small tests cover a transition added
 * after a first selection and a running total that passes the 32-bit limit.
 */
#include "parsing/states/CLQState.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "parsing/states/CLQStateMachine.h"
#include "parsing/states/CLQStateTransition.h"
#include "parsing/support/RangeCondition.h"
#include "parsing/support/RecordingAction.h"

namespace {

// The selection as the list walk makes it, without the state's cache.
CLQStateTransition* WalkSelection(CLQState* state, int32_t input, IEVTransAction* action)
{
    // The default transition is used only when the list yields nothing for this input, action and
    // current total.
    CLQStateTransition* chosen = state->GetTransitions()->Select(input, action, state->GetTotal());
    return chosen != nullptr ? chosen : state->GetDefaultTransition();
}

// Adds a transition over a random range of -140..219 with random action data (kind 2 is
// the one the tests veto) and value i.
void AddRandomTransition(std::mt19937& random, CLQStateMachine& machine, CLQState* state, int i,
                         std::vector<RefPtr<RangeCondition>>& conditions)
{
    // The cast comes before the subtraction because the generator's result is unsigned, and a
    // remainder below 140 would wrap. High is never below low.
    const int32_t low = static_cast<int32_t>(random() % 300) - 140;
    const int32_t high = low + static_cast<int32_t>(random() % 60);
    // Counts of 0 to 2 match the totals that the test steps through. Braces evaluate their items
    // from left to right, so the random numbers are drawn in a fixed order.
    const EVActionData data{static_cast<uint8_t>(random() % 3), 0, static_cast<uint8_t>(random() % 4 == 0), 0,
                            static_cast<int32_t>(random() % 3)};
    conditions.push_back(MakeRef<RangeCondition>(low, high));
    machine.AddConditionTransition(state, conditions.back().Get(), machine.GetEndState(), &data, nullptr,
                                   static_cast<uint32_t>(i), 0);
}

// Differential: random states of mixed plain, counted and vetoable transitions over
// overlapping ranges answer every input and total as the walk does, asking the same
// veto questions in the same order; and again after the state changed under its cache
// (a condition's range, a new transition, a new default).
TEST(CLQStateTest, CachedSelectionAnswersAsTheWalk)
{
    // The seed is fixed, so a failing round comes out the same on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        RefPtr<CLQStateMachine> machine = MakeRef<CLQStateMachine>(CLQStateMachine::States::Own);
        CLQState* state = machine->AddState(0);
        std::vector<RefPtr<RangeCondition>> conditions;
        const int transitions = static_cast<int>(random() % 8);
        for (int i = 0; i < transitions; ++i)
            AddRandomTransition(random, *machine, state, i, conditions);
        if (random() % 2 == 0)
            machine->AddTransition(state, machine->GetEndState(), nullptr, 99, 0);

        std::vector<std::string> cachedLog;
        std::vector<std::string> walkLog;
        // Each side gets its own action and log, so the veto questions can be compared as two
        // sequences.
        RefPtr<RecordingAction> cachedAction = RecordingAction::Create(cachedLog);
        RefPtr<RecordingAction> walkAction = RecordingAction::Create(walkLog);
        cachedAction->m_vetoedKinds = walkAction->m_vetoedKinds = {2};
        cachedAction->m_recordVetoes = walkAction->m_recordVetoes = true;
        // Runs all inputs at totals 0, 1 and 2. AdjustTotal adds the second field, so three steps
        // of 1 followed by one of -3 bring the total back for the next comparison.
        const auto compare = [&](const char* when) {
            SCOPED_TRACE(when);
            for (int32_t total = 0; total < 3; ++total) {
                for (int32_t input = -140; input <= 260; ++input) {
                    ASSERT_EQ(state->FindTransition(input, cachedAction.Get()),
                              WalkSelection(state, input, walkAction.Get()))
                        << "input " << input << " total " << state->GetTotal();
                }
                state->AdjustTotal(EVActionData{0, 1, 0, 0, 0});
            }
            state->AdjustTotal(EVActionData{0, -3, 0, 0, 0});
        };
        compare("as built");
        // A round may have no transitions at all; the remainder by size() below would then divide
        // by zero.
        if (!conditions.empty()) {
            const int32_t low = static_cast<int32_t>(random() % 300) - 140;
            // The range changes through the condition alone, with no call on the state, so the
            // state has to notice it at the next selection.
            conditions[random() % conditions.size()]->SetRange(low,
                                                               low + static_cast<int32_t>(random() % 60));
        }
        compare("after a range changed");
        AddRandomTransition(random, *machine, state, transitions, conditions);
        machine->AddTransition(state, machine->GetEndState(), nullptr, 100, 0);
        compare("after a transition and a default were added");
        // Equal logs mean that the cache neither skips a veto question nor asks an extra one.
        EXPECT_EQ(cachedLog, walkLog);
    }
}

TEST(CLQStateTest, NewTransitionAfterSelectionIsSeen)
{
    RefPtr<CLQStateMachine> machine = MakeRef<CLQStateMachine>(CLQStateMachine::States::Own);
    CLQState* start = machine->GetStartState();
    machine->AddValueTransition(start, 'a', machine->GetEndState(), nullptr, nullptr, 1, 0);
    // Selecting once before the second transition is added gives the state a cached answer that
    // could go stale.
    ASSERT_NE(start->FindTransition('a', nullptr), nullptr);
    EXPECT_EQ(start->FindTransition('a', nullptr)->GetValueLow(), 1u);

    machine->AddValueTransition(start, 'a', machine->GetEndState(), nullptr, nullptr, 2, 0);
    // Both transitions accept 'a', and the newer one wins.
    EXPECT_EQ(start->FindTransition('a', nullptr)->GetValueLow(), 2u);
}

TEST(CLQStateTest, TotalWrapsInsteadOfOverflowing)
{
    CLQState state(0);
    const EVActionData up{0, 127, 0, 0, 0};
    // 0x1100000 steps of 127 add up to 2263875584, past the 32-bit maximum of 2147483647. Wrapped,
    // that is -2031091712, hence the check for a negative total.
    for (int i = 0; i < 0x1100000; ++i)
        state.AdjustTotal(up);
    EXPECT_LT(state.GetTotal(), 0);
}

} // namespace
