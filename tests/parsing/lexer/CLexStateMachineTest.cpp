/*
 * Builds small lexer state machines and checks their numbering, compiled tables, byte form,
 * conflict reports and text dumps. On adds a range transition to the machine and the same
 * condition to the partition; Compile then sets the class map, numbers the states and checks
 * determinism; Entry, Compiled and the machine's getters read the result. The order matters, since
 * the class map must know the conditions and the compiled entries refer to states by number.
 */
#include "parsing/lexer/CLexStateMachine.h"

#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/text/CLQString.h"
#include "parsing/lexer/CLexPartition.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"

namespace {

// A lexer machine with helpers to add range transitions and to take the class map from
// the conditions added so far.
class CLexStateMachineTest : public ::testing::Test
{
protected:
    CLexStateMachineTest() : m_machine(MakeRef<CLexStateMachine>()) {}

    CLexState* State(const char* name) { return m_machine->GetOrCreateState(name); }
    CLexTransCondition* On(const char* from, uint8_t low, uint8_t high, const char* to, uint32_t value = 0,
                           const EVActionData* data = nullptr)
    {
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, 0);
        condition->AddRange(low, high);
        // The partition needs the condition before Compile takes the class map; otherwise the
        // range could cover only part of a class, and one class column could not stand for it.
        EXPECT_TRUE(m_partition.AddCondition(*condition));
        m_machine->AddConditionTransition(State(from), condition.Get(), State(to), data, nullptr, value, 0);
        return condition.Get();
    }
    void Compile()
    {
        uint8_t map[256] = {};
        m_machine->SetClassMap(map, m_partition.FillClassMap(map));
        ASSERT_TRUE(m_machine->NumberStates());
        // A conflict does not make this call fail: the tests for conflicts pass here too and then
        // ask HasConflict.
        ASSERT_TRUE(m_machine->CheckDeterminism());
    }
    std::string Compiled()
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_TRUE(m_machine->WriteCompiled(stream.Get()));
        return stream->GetBytes();
    }
    // Turns the byte into its class and reads the state's entry for it: 0 is no transition, n > 0
    // is plain entry n, and -n is counted entry n, both numbered from 1.
    int16_t Entry(const char* state, uint8_t c)
    {
        return m_machine->GetClassEntry(State(state), m_machine->GetClassMap()[c]);
    }

    RefPtr<CLexStateMachine> m_machine;
    CLexPartition m_partition{CLexPartition::Start::AllBytes};
};

TEST_F(CLexStateMachineTest, TokenIdsNumberNamesFromOne)
{
    EXPECT_EQ(m_machine->GetTokenId("NUM"), 1);
    EXPECT_EQ(m_machine->GetTokenId("ID"), 2);
    EXPECT_EQ(m_machine->GetTokenId("NUM"), 1);
    EXPECT_EQ(m_machine->GetTokenId("num"), 1);
    EXPECT_EQ(m_machine->GetTokenId(""), 0);
    EXPECT_EQ(m_machine->GetTokenId(nullptr), 0);
    EXPECT_STREQ(m_machine->GetTokenName(2), "ID");
    EXPECT_STREQ(m_machine->GetTokenName(3), "");
    EXPECT_STREQ(m_machine->GetTokenName(0), "");
}

TEST_F(CLexStateMachineTest, StatesByNameAndByNumber)
{
    EXPECT_EQ(State("S"), m_machine->GetLexStart());
    EXPECT_EQ(State("d"), m_machine->GetLexEnd());
    CLexState* a = State("A");
    EXPECT_EQ(State("a"), a);
    EXPECT_STREQ(a->GetName(), "A");
    EXPECT_EQ(State(nullptr), nullptr);
    EXPECT_EQ(m_machine->AddState(0)->GetKind(), 0);
    EXPECT_STREQ(static_cast<CLexState*>(m_machine->AddState(0))->GetName(), "");

    // The start takes 0, the listed states follow from newest to oldest and the end comes last:
    // the two unnamed states get 1 and 2, A gets 3 and D gets 4.
    ASSERT_TRUE(m_machine->NumberStates());
    EXPECT_EQ(m_machine->FindStateByNumber(0), m_machine->GetLexStart());
    EXPECT_EQ(m_machine->FindStateByNumber(3), a); // the oldest listed state comes last
    EXPECT_EQ(m_machine->FindStateByNumber(4), m_machine->GetLexEnd());
    EXPECT_EQ(m_machine->FindStateByNumber(5), nullptr);
}

TEST_F(CLexStateMachineTest, FreshMachineCompilesToGoldenBytes)
{
    Compile();
    EXPECT_EQ(m_machine->GetLexStart()->GetNumber(), 0);
    EXPECT_EQ(m_machine->GetLexEnd()->GetNumber(), 1);

    // The fields are 16-bit with the low byte first. Each literal is given its length, because a
    // zero byte would otherwise end the string.
    std::string expected("\x02\x00", 2);        // C: the one class 0-255, plus column 0
    expected += std::string(256, '\x01');       // every byte in class 1
    expected += std::string("\x00\x00", 2);     // P
    expected += std::string("\x00\x00", 2);     // K
    expected += std::string("\x02\x00", 2);     // N
    expected += std::string(2 * 2 * 2, '\x00'); // S and D: two columns each, empty
    expected += std::string("\x00\x00", 2);     // terminator
    EXPECT_EQ(Compiled(), expected);
}

TEST_F(CLexStateMachineTest, EntriesCompileToGoldenBytes)
{
    // S -a-> D ends token 5 and reads the character again; S's other transition ends 7.
    On("S", 'a', 'a', "D", MakeLexValue(5, 1, 1));
    m_machine->AddTransition(State("S"), State("D"), nullptr, MakeLexValue(7, 0, 0), 0);
    Compile();

    std::string expected("\x03\x00", 2);
    std::string map(256, '\x01');
    map['a'] = '\x02';
    expected += map;
    expected += std::string("\x02\x00", 2);
    expected += std::string("\x01\x00\x05\x00\x00\x00\x01\x00", 8); // to D(1), token 5, push-back 1
    expected += std::string("\x01\x00\x07\x00\x00\x00\x00\x00", 8); // to D(1), token 7
    expected += std::string("\x00\x00\x02\x00", 4);                 // K, N
    // One entry number per column: column 0 is empty, the rest takes entry 2, and the class of 'a'
    // takes entry 1, since a condition's claim goes before that of the other transition.
    expected += std::string("\x00\x00\x02\x00\x01\x00", 6);         // S: rest -> 2, a -> 1
    expected += std::string(6, '\x00');                             // D
    expected += std::string("\x00\x00", 2);
    EXPECT_EQ(Compiled(), expected);
}

TEST_F(CLexStateMachineTest, SharedClassConflictsAndNamesTheState)
{
    On("S", 'a', 'z', "A");
    On("S", 'm', 'p', "B");
    On("A", 'a', 'a', "D");
    Compile();

    ASSERT_TRUE(m_machine->HasConflict());
    EXPECT_EQ(m_machine->GetCompiled().GetConflictState(), m_machine->GetLexStart());
    const int16_t c = m_machine->GetCompiled().GetConflictChar();
    // The four bytes share one class, so any of them may stand for the conflict.
    EXPECT_TRUE(c >= 'm' && c <= 'p') << c;
}

TEST_F(CLexStateMachineTest, ConflictInADeeperStateNamesThatState)
{
    On("S", 'x', 'x', "A");
    On("A", '0', '9', "D");
    // Goes to the same state with the same value as the transition above, yet the second plain
    // claim on the class of '5' is a conflict all the same.
    On("A", '5', '5', "D");
    Compile();

    ASSERT_TRUE(m_machine->HasConflict());
    EXPECT_STREQ(m_machine->GetCompiled().GetConflictState()->GetName(), "A");
    EXPECT_EQ(m_machine->GetCompiled().GetConflictChar(), '5');
}

TEST_F(CLexStateMachineTest, ManyCharactersOfOneClassClaimItOnce)
{
    On("S", 'a', 'z', "A");
    Compile();

    EXPECT_FALSE(m_machine->HasConflict());
    // The 26 letters form one class, so the transition makes one claim; a claim for each letter
    // would meet its own earlier one and could look like a conflict.
    EXPECT_EQ(m_machine->GetCompiled().GetPlainCount(), 1);
    EXPECT_EQ(Entry("S", 'q'), 1);
    EXPECT_EQ(Entry("S", '0'), 0);
}

TEST_F(CLexStateMachineTest, OtherTransitionClaimsEveryCharacter)
{
    On("A", 'a', 'c', "D");
    On("A", 'x', 'x', "D");
    m_machine->AddTransition(State("S"), State("A"), nullptr, 0, 0);
    Compile();

    ASSERT_FALSE(m_machine->HasConflict());
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(Entry("S", static_cast<uint8_t>(c)), 1) << c;
    EXPECT_EQ(Entry("A", 'b'), 3); // A's entries follow S's, newest transition first
    EXPECT_EQ(Entry("A", 'x'), 2);
}

TEST_F(CLexStateMachineTest, CountedEntriesKeepTheirFallback)
{
    const EVActionData counted{0, 0, 1, 0, 2};
    On("S", '0', '9', "D", MakeLexValue(1, 0, 0));
    // Claims the class that the plain transition has too, but this is no conflict: the counted
    // entry takes the column and keeps plain entry 1 as its fallback.
    On("S", '0', '9', "A", MakeLexValue(2, 0, 0), &counted);
    Compile();

    ASSERT_FALSE(m_machine->HasConflict());
    EXPECT_EQ(Entry("S", '5'), -1);
    const CLexCountedEntry* entry = m_machine->GetCompiled().GetCountedEntry(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_fallback, 1);
    EXPECT_EQ(entry->m_count, 2);
    EXPECT_EQ(entry->m_tokenId, 2);
    EXPECT_EQ(m_machine->GetCompiled().GetPlainEntry(1)->m_tokenId, 1);
    EXPECT_EQ(m_machine->GetCompiled().GetPlainEntry(2), nullptr);
    EXPECT_EQ(m_machine->GetCompiled().GetCountedEntry(0), nullptr);
}

TEST_F(CLexStateMachineTest, ClassEntriesOutsideTheColumnsAreEmpty)
{
    On("S", 'a', 'a', "D");
    Compile();
    EXPECT_EQ(m_machine->GetClassEntry(m_machine->GetLexStart(), -1), 0);
    // The columns are 0, the rest and 'a', so 3 is the first outside. 0x10002 cut to 16 bits would
    // be 2, the filled column of 'a'; the empty result shows that the full number is compared.
    EXPECT_EQ(m_machine->GetClassEntry(m_machine->GetLexStart(), 3), 0);
    EXPECT_EQ(m_machine->GetClassEntry(m_machine->GetLexStart(), 0x10002), 0);
    EXPECT_EQ(m_machine->GetClassEntry(nullptr, 1), 0);
}

TEST_F(CLexStateMachineTest, CompilingAgainRebuildsTheEntries)
{
    On("S", 'a', 'a', "D");
    Compile();
    Compile();
    EXPECT_FALSE(m_machine->HasConflict());
    EXPECT_EQ(m_machine->GetCompiled().GetPlainCount(), 1);
}

TEST_F(CLexStateMachineTest, NumbersBeyondSixteenBitsFailTheCompile)
{
    // With the end state, 32766 listed states take the numbers 0..32766; one more would
    // need 32768, which the stream form's signed 16-bit fields cannot hold.
    for (int i = 0; i < 32765; ++i)
        ASSERT_NE(m_machine->AddState(0), nullptr);
    ASSERT_TRUE(m_machine->NumberStates());
    // S and D join the 32765 added states: 32767 in all, the largest signed 16-bit value.
    EXPECT_EQ(m_machine->GetCompiled().GetNumberedCount(), 32767);

    ASSERT_NE(m_machine->AddState(0), nullptr);
    EXPECT_FALSE(m_machine->NumberStates());
    EXPECT_EQ(m_machine->GetCompiled().GetNumberedCount(), 0);
    EXPECT_EQ(m_machine->GetCompiled().GetNumberedState(0), nullptr);
}

TEST_F(CLexStateMachineTest, FinalTransitionsGoToTheEnd)
{
    CLexState* a = State("A");
    m_machine->AddTransition(a, State("B"), nullptr, 0, 0);
    // Gives S and B, which have no other transition yet, one to the end with token id 9 placed
    // from bit 16 up; A already leads to B, and the end states get none.
    m_machine->AddFinalTransitions(9);

    EXPECT_EQ(m_machine->GetLexStart()->GetDefaultValue(), uint64_t{9} << 16);
    EXPECT_EQ(a->GetDefaultValue(), 0u); // kept its own
    EXPECT_EQ(State("B")->GetDefaultTransition()->GetTarget(), m_machine->GetEndState());
    EXPECT_EQ(m_machine->GetLexEnd()->GetDefaultTransition(), nullptr);
    EXPECT_EQ(m_machine->GetListEnd()->GetDefaultTransition(), nullptr);
}

TEST_F(CLexStateMachineTest, DumpListsTransitionsBreadthFirst)
{
    On("S", 'a', 'a', "A");
    On("A", 'b', 'b', "B");
    On("A", 'd', 'd', "D");
    On("B", 'c', 'c', "A");
    CLQString text;
    ASSERT_TRUE(m_machine->Dump(text));

    const auto serial = [this](const char* name) { return std::to_string(State(name)->GetSerial()); };
    // S comes first, then A, then B. Within a state the newest transition comes first, so d stands
    // before b. B leads back to A, whose lines are not printed again.
    EXPECT_EQ(std::string(text.GetText()), "S" + serial("S") + " -> a(S" + serial("A") + ")\r\n" + "S" +
                                               serial("A") + " -> d(S" + serial("D") + ")\r\n" + "S" +
                                               serial("A") + " -> b(S" + serial("B") + ")\r\n" + "S" +
                                               serial("B") + " -> c(S" + serial("A") + ")\r\n");
    // The visited marks must be gone after the walk, or a later walk that relies on them would
    // pass A over.
    EXPECT_FALSE(State("A")->IsVisited());
}

TEST_F(CLexStateMachineTest, TextFormShowsAlternativesAndLoops)
{
    On("S", 'a', 'a', "A");
    On("A", 'b', 'b', "B");
    On("A", 'd', 'd', "D");
    On("B", 'c', 'c', "A");
    On("B", '0', '9', "B");
    CLQString text;
    ASSERT_TRUE(m_machine->ToText(text));
    // From A the newer d comes before b. At B the loop on digits becomes [0-9]*, and c, which
    // leads back to A, becomes c(bc)*: after c, each further turn reads b and then c.
    EXPECT_STREQ(text.GetText(), "a(d|b([0-9]*|c(bc)*))");
}

TEST_F(CLexStateMachineTest, UnlinkStateTakesItsTransitionsAlong)
{
    On("S", 'a', 'a', "A");
    On("A", 'b', 'b', "D");
    m_machine->AddTransition(State("A"), State("D"), nullptr, 0, 0);
    CLexState* a = State("A");
    m_machine->UnlinkState(a);

    EXPECT_EQ(m_machine->GetLexStart()->GetTransitions()->GetCount(), 0);
    // D had two incoming transitions from A, the one on b and the other transition; both must go.
    EXPECT_EQ(m_machine->GetLexEnd()->GetIncomingCount(), 0);
    EXPECT_EQ(m_machine->GetFirstTransition(), m_machine->GetTransitionListEnd());
    EXPECT_EQ(m_machine->GetStateCount(), 3);
    CLexState* again = State("A"); // the name is free again: a new state, without transitions
    EXPECT_EQ(m_machine->GetStateCount(), 4);
    EXPECT_EQ(again->GetDefaultTransition(), nullptr);
    EXPECT_EQ(again->GetIncomingCount(), 0);
}

TEST_F(CLexStateMachineTest, ClearKeepsTheNamedStartAndEnd)
{
    On("S", 'a', 'a', "A");
    m_machine->Clear();
    EXPECT_EQ(State("S"), m_machine->GetLexStart());
    EXPECT_EQ(State("D"), m_machine->GetLexEnd());
    EXPECT_EQ(m_machine->GetStateCount(), 3); // S, the list end and D
    EXPECT_EQ(m_machine->GetFirstTransition(), m_machine->GetTransitionListEnd());
}

} // namespace
