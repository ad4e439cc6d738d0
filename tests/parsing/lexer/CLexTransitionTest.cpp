/*
 * Checks the transitions of a lexer state machine: how they are linked to their source and target
 * states, how their conditions are replaced or merged, and how a state's list is searched and
 * walked. The fixture gives each test a fresh machine, and Add creates the named states on demand
 * and links them with a condition. The tests then look at the same transition from the source's
 * list, from the target's incoming side, or through the returned pointer.
 */
#include "parsing/lexer/CLexTransition.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/text/CLQString.h"
#include "parsing/lexer/CLexState.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"

namespace {

// The tests often pass the result on as Single('a').Get(). That temporary drops its reference at
// the end of the statement, so the transition has to hold one of its own.
RefPtr<CLexTransCondition> Single(char c)
{
    return MakeRef<CLexTransCondition>(false, static_cast<uint8_t>(c));
}

std::string Text(const CLexTransition& transition)
{
    CLQString text;
    transition.GetConditionText(text);
    return text.GetText();
}

class CLexTransitionTest : public ::testing::Test
{
protected:
    CLexTransitionTest() : m_machine(MakeRef<CLexStateMachine>()) {}

    CLexTransition* Add(const char* from, IEVTransCondition* condition, const char* to, uint32_t value = 0)
    {
        // GetOrCreateState returns the existing state for a known name, which lets repeated calls
        // with "S" and "A" add to the same two states.
        return static_cast<CLexTransition*>(m_machine->InsertConditionTransition(
            m_machine->GetOrCreateState(from), condition, m_machine->GetOrCreateState(to), nullptr, nullptr,
            value, 0));
    }

    RefPtr<CLexStateMachine> m_machine;
};

TEST_F(CLexTransitionTest, ConditionalTransitionIsListedAtBothEnds)
{
    CLexTransition* transition = Add("S", Single('a').Get(), "A", MakeLexValue(4, 2, 1));
    CLexState* a = m_machine->GetOrCreateState("A");

    EXPECT_EQ(transition->GetSource(), m_machine->GetLexStart());
    EXPECT_FALSE(transition->IsOther());
    EXPECT_FALSE(transition->IsUnconditional());
    EXPECT_EQ(transition->GetTokenId(), 4);
    EXPECT_EQ(transition->GetPushBack(), 2);
    EXPECT_EQ(m_machine->GetLexStart()->GetTransitions()->GetCount(), 1);
    EXPECT_TRUE(a->IsSingleEntry());
    EXPECT_EQ(a->GetLastIncoming(), transition);
    EXPECT_EQ(a->GetIncomingCount(), 1); // counted once, though listed by the constructor too

    // A second transition into A ends its single-entry status, even though both come from the same
    // source.
    Add("S", Single('b').Get(), "A");
    EXPECT_FALSE(a->IsSingleEntry());
}

TEST_F(CLexTransitionTest, OtherTransitionHasNoConditionText)
{
    // A null condition makes this the state's default transition, which is why it is fetched
    // through GetDefaultTransition below.
    m_machine->AddTransition(m_machine->GetLexStart(), m_machine->GetLexEnd(), nullptr, 0, 0);
    const auto* other = static_cast<const CLexTransition*>(m_machine->GetLexStart()->GetDefaultTransition());
    EXPECT_TRUE(other->IsOther());
    EXPECT_TRUE(other->IsUnconditional());
    EXPECT_EQ(Text(*other), "");
    EXPECT_TRUE(m_machine->GetLexEnd()->IsSingleEntry()); // by its count, with no list
}

TEST_F(CLexTransitionTest, MergeConditionTakesOrInserts)
{
    CLexTransition* transition = Add("S", Single('a').Get(), "A");
    // 'b' touches 'a' and widens it to a-b, while 'd' leaves a gap at 'c' and stays separate,
    // hence two ranges.
    transition->MergeCondition(Single('b').Get());
    transition->MergeCondition(Single('d').Get());
    EXPECT_EQ(Text(*transition), "[a-bd]");
    EXPECT_EQ(transition->GetLexCondition()->GetRangeCount(), 2);

    RefPtr<CLexTransCondition> replacement = Single('z');
    transition->SetCondition(replacement.Get());
    EXPECT_EQ(Text(*transition), "z");
    // One reference is the local pointer's and the other the transition's, so SetCondition shares
    // the object and does not copy it.
    EXPECT_EQ(replacement->GetRefCount(), 2u);
    transition->SetCondition(nullptr);
    EXPECT_TRUE(transition->IsUnconditional());
    // With no condition present, merging takes over the very object passed in, as the pointer
    // comparison shows.
    transition->MergeCondition(replacement.Get());
    EXPECT_EQ(transition->GetCondition(), replacement.Get());
}

TEST_F(CLexTransitionTest, ListsFindByTargetValueAndCondition)
{
    RefPtr<CLexTransCondition> digits = MakeRef<CLexTransCondition>(false, 0);
    digits->AddRange('0', '9');
    CLexTransition* first = Add("S", digits.Get(), "A", 7);
    CLexTransition* second = Add("S", Single('x').Get(), "B", 8);
    const CLexTransitions* list = m_machine->GetLexStart()->GetLexTransitions();

    EXPECT_EQ(list->FindByTargetAndValue(m_machine->GetOrCreateState("A"), 7, 0), first);
    EXPECT_EQ(list->FindByTargetAndValue(m_machine->GetOrCreateState("A"), 8, 0), nullptr);
    // A separate object with equal ranges, so a match proves that the search compares contents and
    // not addresses.
    RefPtr<CLexTransCondition> sameDigits = MakeRef<CLexTransCondition>(false, 0);
    sameDigits->AddRange('0', '9');
    EXPECT_EQ(list->FindSameCondition(sameDigits.Get()), first);
    EXPECT_EQ(list->FindSameCondition(Single('y').Get()), nullptr);

    std::vector<CLexTransition*> walked;
    for (CLexTransitionsIterator it = list->CreateIterator(); !it.IsDone(); it.Next())
        walked.push_back(it.Current());
    // New transitions go to the front of the list, so the walk meets the second one first.
    EXPECT_EQ(walked, std::vector<CLexTransition*>({second, first}));
}

} // namespace
