#include "parsing/automata/CLexDFABuilder.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/support/LexMachineBuilder.h"
#include "parsing/support/RegexMachine.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/Watchdog.h"

namespace {

struct TokenCase
{
    const char* text;
    int16_t token; // of the whole text; 0: no token
};

void ExpectTokens(RegexMachine& built, const std::vector<TokenCase>& cases)
{
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(built.Accepts(c.text), c.token);
    }
}

// Overlapping rules share no state: whichever comes first, «(a|b)c» does not swallow
// «ab» and «ab» does not cut «(a|b)c» short.
TEST(CLexDFABuilderTest, OverlappingRulesKeepTheirOwnTexts)
{
    const std::vector<TokenCase> cases = {{"bb", 0}, {"bc", 2}, {"ac", 2}, {"ab", 1}, {"a", 0}, {"abc", 0}};
    RegexMachine groupFirst = BuildRegexMachine({{"(a|b)c", 2}, {"ab", 1}});
    ASSERT_EQ(groupFirst.error, 0);
    ExpectTokens(groupFirst, cases);
    RegexMachine wordFirst = BuildRegexMachine({{"ab", 1}, {"(a|b)c", 2}});
    ASSERT_EQ(wordFirst.error, 0);
    ExpectTokens(wordFirst, cases);
}

TEST(CLexDFABuilderTest, KeywordAddedFirstWinsOnlyAtEqualLength)
{
    RegexMachine built = BuildRegexMachine({{"if", 1}, {"[a-z]+", 2}, {" ", 3}});
    ASSERT_EQ(built.error, 0);
    ExpectTokens(built, {{"if", 1}, {"i", 2}, {"iffy", 2}, {"f", 2}});
    const ScanResult scan = ScanTokens(built.machine.Get(), "if i iffy");
    EXPECT_TRUE(scan.scanned);
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"1 if", "3  ", "2 i", "3  ", "2 iffy"}));
}

TEST(CLexDFABuilderTest, RuleAddedLaterLosesAtEqualLength)
{
    RegexMachine built = BuildRegexMachine({{"[a-z]+", 2}, {"if", 1}});
    ASSERT_EQ(built.error, 0);
    ExpectTokens(built, {{"if", 2}, {"iffy", 2}});
}

// The number and text rules of the RTF reader: a run of the letters a to f is a number,
// since that rule comes first; a longer run is text.
TEST(CLexDFABuilderTest, FirstRuleWinsForTheSameText)
{
    RegexMachine built =
        BuildRegexMachine({{"-?[0-9a-fA-F]+[ \r\n\t]?", 4}, {"[^0-9\\{};/-\r\n]+", 10}, {"-", 10}, {";", 7}});
    ASSERT_EQ(built.error, 0);
    ExpectTokens(built, {{"abc", 4}, {"abcxyz", 10}, {"-12 ", 4}, {"-", 10}, {"xyz", 10}});
    const ScanResult scan = ScanTokens(built.machine.Get(), "abc;abcxyz;-1f");
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"4 abc", "7 ;", "10 abcxyz", "7 ;", "4 -1f"}));
}

TEST(CLexDFABuilderTest, RuleMatchingTheEmptyTextMakesTheStartFinalAndTheScanFails)
{
    RegexMachine built = BuildRegexMachine({{"a*", 1}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.Accepts(""), 1);
    Watchdog watchdog(std::chrono::seconds(20));
    const ScanResult scan = ScanTokens(built.machine.Get(), "aab");
    EXPECT_FALSE(scan.scanned);
    EXPECT_EQ(scan.tokens, std::vector<std::string>{"1 aa"});
}

// The empty class can never be read, so nothing is a token: the start state keeps no
// transition that would only lead the scan on.
TEST(CLexDFABuilderTest, StartStateThatReachesNoTokenTakesNothing)
{
    RegexMachine built = BuildRegexMachine({{"a*[b-a]", 1}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.machine->GetStartState()->FindTransition('a', nullptr), nullptr);
    EXPECT_FALSE(ScanTokens(built.machine.Get(), "aa").scanned);
}

// Each of 255 one-character rules needs a class of its own, beside the class of byte 0:
// 256 classes are more than a class map numbers.
TEST(CLexDFABuilderTest, RulesNeedingMoreThan255ClassesFail)
{
    const auto quoted = [](int c) {
        const char ch = static_cast<char>(c);
        return ch == '/' || ch == '\'' ? std::string("'/") + ch + "'" : std::string("'") + ch + "'";
    };
    std::vector<RegexRule> rules;
    for (int c = 1; c < 255; ++c)
        rules.push_back({quoted(c), static_cast<int16_t>(c)});
    RegexMachine enough = BuildRegexMachine(rules);
    EXPECT_EQ(enough.error, 0);
    EXPECT_EQ(enough.Accepts("\xfe"), 254);
    rules.push_back({quoted(255), 255});
    RegexMachine tooMany = BuildRegexMachine(rules);
    EXPECT_EQ(tooMany.error, kLexErrorClass);
}

TEST(CLexDFABuilderTest, MachineOfMoreStatesThanNumbersFail)
{
    std::string expression = "(a|b)*a";
    for (int i = 0; i < 16; ++i)
        expression += "(a|b)";
    RegexMachine built = BuildRegexMachine({{expression, 1}});
    EXPECT_EQ(built.error, kLexErrorNoMemory);
}

TEST(CLexDFABuilderTest, StateThatOnlyEndsATokenIsFolded)
{
    RegexMachine built = BuildRegexMachine({{"x", 5}, {"y+", 6}});
    ASSERT_EQ(built.error, 0);
    CLQState* start = built.machine->GetStartState();
    const CLQStateTransition* x = start->FindTransition('x', nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetTarget(), built.machine->GetEndState());
    EXPECT_EQ(x->GetValueLow(), MakeLexValue(5, 0, 0));
    const CLQStateTransition* y = start->FindTransition('y', nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_NE(y->GetTarget(), built.machine->GetEndState());
    // Three states: the start, the y loop, and the end.
    EXPECT_EQ(built.machine->GetStateCount(), 4);
    const ScanResult scan = ScanTokens(built.machine.Get(), "xyyx");
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"5 x", "6 yy", "5 x"}));
}

// A test builder that hands its rule straight to the base class.
class ItemBuilder final : public CLexDFABuilder
{
public:
    explicit ItemBuilder(CLexStateMachine& machine) : CLexDFABuilder(machine, CLexDFA::Naming::ByItems) {}
    bool Add(CLexItemAutomaton rule) { return AddAutomaton(std::move(rule)); }
};

// Two rules that take the same byte with different action data: the rule added last wins,
// as for the token.
TEST(CLexDFABuilderTest, ActionDataOfTheRuleAddedLastWins)
{
    const auto rule = [](uint8_t kind, int16_t token, const char* name) {
        CLexItemAutomaton automaton;
        automaton.m_acceptValue = MakeLexValue(token, 0, 0);
        automaton.m_items.resize(2);
        automaton.m_items[0].m_name = "A";
        automaton.m_items[1].m_name = name;
        automaton.m_items[1].m_accepting = true;
        LexByteSet bytes;
        bytes.Add('q');
        automaton.m_items[0].m_edges.push_back(CLexItemEdge{bytes, EVActionData{kind, 0, 0, 0, 0}, {1}});
        automaton.m_start = {0};
        return automaton;
    };
    RefPtr<CLexStateMachine> machine = MakeRef<CLexStateMachine>();
    ItemBuilder builder(*machine);
    ASSERT_TRUE(builder.Add(rule(1, 7, "B")));
    ASSERT_TRUE(builder.Add(rule(3, 8, "C")));
    ASSERT_TRUE(builder.BuildMachine());
    const CLQStateTransition* q = machine->GetStartState()->FindTransition('q', nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetActionData().m_kind, 3);
    EXPECT_EQ(q->GetTarget()->GetDefaultTransition()->GetValueLow(), MakeLexValue(8, 0, 0));
    // A state is named after its last named item.
    EXPECT_STREQ(static_cast<CLexState*>(q->GetTarget())->GetName(), "C");
}

TEST(CLexDFABuilderTest, MergeTransitionsJoinsParallelSingleRanges)
{
    LexMachineBuilder hand;
    hand.On("S", "a", "X", Token(1)).On("S", "c-d", "X", Token(1)).On("S", "b", "Y", Token(1));
    hand.On("S", "e", "X", Token(2)).On("S", "^f", "X", Token(1)).On("S", "g", "X", Token(1));
    const EVActionData dropped{1, 0, 0, 0, 0};
    hand.Get()->AddConditionTransition(hand.State("S"), LexMachineBuilder::Condition("h").Get(),
                                       hand.State("X"), &dropped, nullptr, Token(1), 0);
    ItemBuilder builder(*hand.Get());
    builder.MergeTransitions();
    std::vector<std::string> described;
    for (CLexTransitionsIterator it = hand.State("S")->GetLexTransitions()->CreateIterator(); !it.IsDone();
         it.Next()) {
        CLQString text;
        it.Current()->GetConditionText(text);
        described.push_back(text.GetText());
    }
    // Newest first: h keeps its own data, c-d and a join g, the negated f stays alone.
    EXPECT_EQ(described, (std::vector<std::string>{"h", "[ac-dg]", "[^f]", "e", "b"}));
}

} // namespace
