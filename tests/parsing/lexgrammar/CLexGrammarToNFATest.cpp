/*
 * Checks how lexical productions become the steps of a nondeterministic automaton, and how named
 * character classes are read. Build passes a small token machine's productions to the reader, and
 * Listing turns the resulting steps into text lines for comparison. In the production texts,
 * braces name a defined class, parentheses give the target state, a bar joins alternatives and a
 * slash escapes the next character; a text without a target leads to D. Errors stay with the
 * reader, so the table-driven tests make a new one for each case.
 */
#include "parsing/lexgrammar/CLexGrammarToNFA.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "common/text/CLQString.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexgrammar/CLexNamedCondition.h"
#include "parsing/support/GeneratedNames.h"
#include "parsing/support/GrammarMachine.h"

namespace {

// The steps as "from --condition--> to" lines ("--" alone for an empty step), generated
// names renumbered from 1 in order of first appearance.
std::vector<std::string> Listing(const CLexGrammarNFA& nfa)
{
    std::vector<std::string> lines;
    for (const CLexGrammarNFA::Step& step : nfa.GetSteps()) {
        CLQString condition;
        if (step.m_condition)
            step.m_condition->Describe(condition);
        lines.push_back(nfa.GetStateName(step.m_from) + " --" + condition.GetText() + "--> " +
                        nfa.GetStateName(step.m_to));
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    // Renaming works on the joined text so that a generated state gets the same number in each
    // line where it occurs. Done line by line, the numbering would start over and the links
    // between steps would be lost.
    text = RenameGenerated(text, {{{"_mid_t"}, "_", 1}});
    lines.clear();
    // Cuts the text back into lines. Each line was given a closing newline above, so the last one
    // is found as well and no remainder is left.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::unique_ptr<CLexGrammarNFA> Build(CLexGrammarToNFA& reader, const char* start, const TokenMachine& tokens)
{
    return reader.BuildNFA(start, ProductionList(tokens));
}

TEST(CLexGrammarToNFATest, StepsFollowTheProductions)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> productions;
        std::vector<std::string> expected;
    };
    // Ranges print newest first, so [a-c/]/x] reads as x, ], a-c. The unescaped dot covers 0x01 to
    // 0xFF and leaves out byte 0. Listing several productions shows the last one entered first,
    // and a target of S leads back to the start state whatever its name.
    const std::vector<Case> cases = {
        {"named class to a target", {{"N0", "{l}(N1)"}}, {"N0 --[_:a-zA-Z]--> N1"}},
        {"steps through generated states",
         {{"A", "abc(X)"}},
         {"A --a--> _mid_t1_", "_mid_t1_ --b--> _mid_t2_", "_mid_t2_ --c--> X"}},
        {"empty text ends the token", {{"A", ""}}, {"A ----> D"}},
        {"target alone is an empty step", {{"A", "(S2)"}}, {"A ----> S2"}},
        {"bar joins two items into one step", {{"A", "a|b(X)"}}, {"A --[a-b]--> X"}},
        {"bar joins the second step", {{"A", "ab|c"}}, {"A --a--> _mid_t1_", "_mid_t1_ --[b-c]--> D"}},
        {"escapes and the dot",
         {{"A", "/(/./x."}},
         {"A --(--> _mid_t1_", "_mid_t1_ --.--> _mid_t2_", "_mid_t2_ --x--> _mid_t3_",
          "_mid_t3_ --[\x01-\xff]--> D"}},
        {"class with escapes", {{"A", "[a-c/]/x]"}}, {"A --[x/]a-c]--> D"}},
        {"newest production first", {{"A", "x"}, {"A", "y"}}, {"A --y--> D", "A --x--> D"}},
        {"start name and S are the start", {{"N0", "a(S)"}}, {"N0 --a--> N0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->DefineName("l", "[_:a-zA-Z]"));
        // The left side of the first production serves as the start name.
        std::unique_ptr<CLexGrammarNFA> nfa =
            Build(*reader, c.productions[0].first.c_str(), {"", 1, c.productions});
        ASSERT_NE(nfa, nullptr);
        EXPECT_EQ(Listing(*nfa), c.expected);
    }
}

TEST(CLexGrammarToNFATest, GeneratedStatesAreNumberedAcrossTheLibrary)
{
    ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
    std::unique_ptr<CLexGrammarNFA> first = Build(*reader, "A", {"", 1, {{"A", "ab"}}});
    std::unique_ptr<CLexGrammarNFA> second = Build(*reader, "A", {"", 1, {{"A", "ab"}}});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The text "ab" needs one state in between, and the second step leaves from it.
    const std::string one = first->GetStateName(first->GetSteps()[1].m_from);
    const std::string two = second->GetStateName(second->GetSteps()[1].m_from);
    // "_mid_t" is six characters long, so substr(6) starts at the number, and stoi stops at the
    // closing underscore. Each build makes one state, so the second number is exactly one higher:
    // the count goes on from one NFA to the next.
    EXPECT_EQ(std::stoi(two.substr(6)), std::stoi(one.substr(6)) + 1) << one << " " << two;
}

TEST(CLexGrammarToNFATest, BadClassesAndNamesAreErrors)
{
    struct Case
    {
        const char* name;
        const char* text;
        int32_t error;
    };
    const Case cases[] = {
        {"empty class", "a[]b", kLexErrorClass},
        {"undefined named class", "{nothing}", kLexErrorName},
        {"named class with an empty class", "{broken}", kLexErrorClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
        // Defining a name succeeds even with an empty class in its text. The error comes only when
        // a production uses {broken}, with the same code as an empty class written directly.
        ASSERT_TRUE(reader->DefineName("broken", "a[]"));
        EXPECT_EQ(Build(*reader, "A", {"", 1, {{"A", c.text}}}), nullptr);
        EXPECT_EQ(reader->GetError(), c.error);
        // The error stays: the reader builds nothing more.
        EXPECT_EQ(Build(*reader, "A", {"", 1, {{"A", "x"}}}), nullptr);
    }
}

TEST(CLexGrammarToNFATest, NamedClassTextsReadTheirEscapes)
{
    struct Case
    {
        const char* text;
        std::vector<int> in;
        std::vector<int> out;
    };
    // Escapes count only inside brackets: [/t] holds a tab, while /t without brackets is the two
    // characters '/' and 't'. Text outside brackets and several classes in a row add up to one
    // set, so [a-c]x[0-9] matches 'x' as well as 'b' and '5'.
    const Case cases[] = {
        {"[^/-]", {'a', '/', 0, 0xff}, {'-'}},
        {"[^/]>]", {'a', '-'}, {']', '>'}},
        {"[\t\r\n ]", {'\t', '\r', '\n', ' '}, {'a'}},
        {"[/t/n/r/f//]", {9, 10, 13, 12, '/'}, {'t', 'n'}},
        {"/t", {'/', 't'}, {9}},
        {"/x", {'/', 'x'}, {'a'}},
        {"[a-c]x[0-9]", {'a', 'b', 'c', 'x', '5'}, {'d', 'y'}},
        {"[+/-]", {'+', '-'}, {'/'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReaderPtr<CLexNamedCondition> reader = MakeReader<CLexNamedCondition>();
        RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, uint8_t{0});
        ASSERT_TRUE(reader->Read(c.text, condition.Get()));
        // The cast turns 0xff into -1, the form a signed char would have, and it must still match
        // as byte 255.
        for (int in : c.in)
            EXPECT_TRUE(condition->Match(static_cast<int8_t>(in))) << in;
        for (int out : c.out)
            EXPECT_FALSE(condition->Match(static_cast<int8_t>(out))) << out;
    }
}

TEST(CLexGrammarToNFATest, SplitConditionsMakesOneStepPerCharacter)
{
    ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
    std::unique_ptr<CLexGrammarNFA> nfa = Build(*reader, "A", {"", 1, {{"A", "[ac-d](B)"}, {"B", "x"}}});
    ASSERT_NE(nfa, nullptr);
    // The set [ac-d] holds a single character and a range. Splitting yields steps for a, c and d,
    // all to the same target, and a step that already has one character stays as it is.
    ASSERT_TRUE(nfa->SplitConditions());
    EXPECT_EQ(Listing(*nfa),
              (std::vector<std::string>{"B --x--> D", "A --a--> B", "A --c--> B", "A --d--> B"}));
}

} // namespace
