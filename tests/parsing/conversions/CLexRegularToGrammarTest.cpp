/*
 * Turns regular expressions into grammar text and checks it in two ways. Fixed tables compare the
 * exact productions and error codes, after the generated state names have been renumbered so that
 * they can be written down in advance. A randomized round trip then reads the grammar text back
 * into a machine and compares what it accepts with a machine built straight from the expression.
 * Both ways go through the local Convert, which makes a fresh converter for each call.
 */
#include "parsing/conversions/CLexRegularToGrammar.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/regex/CLexRegularToDFA.h"
#include "parsing/support/GeneratedNames.h"
#include "parsing/support/GrammarMachine.h"
#include "parsing/support/RegexMachine.h"

namespace {

// Fragment names renumbered from 0 (S and D together), intermediate names from 0.
std::string Renamed(const std::string& text)
{
    // S and D share one numbering, so the start and end of one fragment keep the same number: in
    // (ab)c the root is S0 and D0 and the group is S1 and D1. N names count separately.
    return RenameGenerated(text, {{{"S", "D"}, "", 0}, {{"N"}, "", 0}});
}

int32_t Convert(const char* expression, std::string& text, const CLexRegularToDFA* names = nullptr)
{
    ReaderPtr<CLexRegularToGrammar> converter = MakeReader<CLexRegularToGrammar>(names);
    if (!converter)
        return kLexErrorNoMemory;
    // The direct answer is dropped because the error is read from the converter below; the text is
    // renumbered even after a failure.
    text.clear();
    (void)converter->Convert(expression, text);
    text = Renamed(text);
    return converter->GetError();
}

TEST(CLexRegularToGrammarTest, WritesProductionsPerItem)
{
    struct Case
    {
        const char* expression;
        const char* grammar;
    };
    // Operators become steps around their item. In a* the step S0->(N1) skips the item, N0->a(N0)
    // repeats it and N0->(N1) leaves the loop; a+ has no skipping step, so one a is required.
    // Quoted text is written out character by character, with a slash before those that are
    // special: the quoted bracket becomes /( while the escaped quote becomes a bare one.
    const Case cases[] = {
        {"ab", "S0->a(N0)\r\nN0->b(D0)"},
        {"a*", "S0->a(N0)\r\nS0->(N1)\r\nN0->a(N0)\r\nN0->(N1)\r\nN1->(D0)"},
        {"a|b", "S0->a(D0)\r\nS0->b(D0)"},
        {"a+", "S0->a(N0)\r\nN0->a(N0)\r\nN0->(D0)"},
        {"a?b", "S0->a(N0)\r\nS0->(N1)\r\nN0->(N1)\r\nN1->b(D0)"},
        {"(ab)c", "S0->(S1)\r\nS1->a(N0)\r\nN0->b(D1)\r\nD1->c(D0)"},
        {"(a)*", "S0->(S1)\r\nS1->a(D1)\r\nD1->(N0)\r\nS1->(N1)\r\nN0->(S1)\r\nN0->(N1)\r\nN1->(D0)"},
        {"[^a-c/]]x", "S0->[^a-c/]](N0)\r\nN0->x(D0)"},
        {"./*/n", "S0->.(N0)\r\nN0->/*(N1)\r\nN1->//(N2)\r\nN2->n(D0)"},
        {"'(/'//'", "S0->(S1)\r\nS1->/((N0)\r\nN0->'(N1)\r\nN1->//(D1)\r\nD1->(D0)"},
        {"'a'*", "S0->a(N0)\r\nS0->(N1)\r\nN0->a(N0)\r\nN0->(N1)\r\nN1->(D0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        std::string text;
        EXPECT_EQ(Convert(c.expression, text), 0);
        EXPECT_EQ(text, c.grammar);
    }
}

TEST(CLexRegularToGrammarTest, NamedReferenceIsConvertedAsAGroup)
{
    CLexRegularToDFA names;
    ASSERT_TRUE(names.DefineName("digit", "[0-9]"));
    ASSERT_TRUE(names.DefineName("number", "{digit}+"));
    std::string text;
    EXPECT_EQ(Convert("{Digit}x", text, &names), 0);
    EXPECT_EQ(text, "S0->(S1)\r\nS1->[0-9](D1)\r\nD1->x(D0)");
    // The reference works one level deep, as {Digit} shows in any letter case; number itself
    // refers to digit, and that inner reference is reported as an error.
    EXPECT_EQ(Convert("{number}", text, &names), kLexErrorRecognizer);
}

TEST(CLexRegularToGrammarTest, ReportsErrors)
{
    struct Case
    {
        const char* expression;
        int32_t error;
    };
    const Case cases[] = {
        {")", kLexErrorUnbalanced},
        {"a(b", kLexErrorUnbalanced},
        {"[]", kLexErrorClass},
        {"a{undefined}", kLexErrorRecognizer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        std::string text;
        EXPECT_EQ(Convert(c.expression, text), c.error);
    }
}

// Expressions with at most one postfix operator per item, classes without lone slashes,
// quoted text, groups with empty alternatives. Groups take no plus: over a nullable group
// the expression's plus never matches the empty text, which no grammar step says.
std::string RandomConvertible(std::mt19937& random, int depth)
{
    // The modulus 9 used to pick an item below must follow the length of this list.
    static const char* const kItems[] = {"a", "b", "/*", ".", "[ab]", "[^a]", "[a-c]", "'a/'b'", "-"};
    std::string text;
    for (int items = 1 + static_cast<int>(random() % 3); items > 0; --items) {
        // Only depths 0 and 1 open a group, so groups nest at most two deep and the recursion
        // ends.
        if (depth < 2 && random() % 4 == 0) {
            text += "(" + RandomConvertible(random, depth + 1);
            if (random() % 3 == 0)
                text += "|" + RandomConvertible(random, depth + 1);
            // One group in five closes with an empty alternative, which makes the whole group
            // nullable.
            text += random() % 5 == 0 ? "|)" : ")";
            if (random() % 3 == 0)
                text += "*?"[random() % 2];
            continue;
        }
        text += kItems[random() % 9];
        if (random() % 3 == 0)
            text += "*+?"[random() % 3];
    }
    return text;
}

// The grammar text, read back as the productions of a token machine whose end is the root
// fragment's end state, accepts what the expression accepts.
TEST(CLexRegularToGrammarTest, GrammarAcceptsWhatTheExpressionAccepts)
{
    // The fixed seed gives the same 300 expressions in each run, so a failure can be repeated.
    std::mt19937 random(31);
    const char* const texts[] = {"",    "a",  "b", "*",    "ab",  "ba",    "aa",
                                 "a'b", "-a", "c", "abab", "ab*", "a'ba'b"};
    for (int round = 0; round < 300; ++round) {
        const std::string expression = RandomConvertible(random, 0);
        SCOPED_TRACE(expression);
        std::string grammar;
        ASSERT_EQ(Convert(expression.c_str(), grammar), 0);
        // The root fragment appears first in the text and is therefore renumbered to S0 and D0.
        // The empty production for D0 is added here because the converter writes none for it;
        // reaching D0 then accepts.
        TokenMachine machine{"S0", 1, {{"D0", ""}}};
        // The last line has no line break, so its end is the text's size; adding 2 then moves past
        // the size and ends the loop.
        for (size_t at = 0; at < grammar.size();) {
            size_t end = grammar.find("\r\n", at);
            end = end == std::string::npos ? grammar.size() : end;
            const std::string line = grammar.substr(at, end - at);
            // The first arrow is the separator even when the item is a dash: S0->-(D0) splits at 2
            // into S0 and -(D0).
            const size_t arrow = line.find("->");
            machine.productions.push_back({line.substr(0, arrow), line.substr(arrow + 2)});
            at = end + 2;
        }
        RegexMachine expected = BuildRegexMachine({{expression, 1}});
        GrammarMachine converted = BuildGrammarMachine({machine});
        ASSERT_EQ(expected.error, 0);
        ASSERT_EQ(converted.error, 0) << grammar;
        for (const char* text : texts)
            EXPECT_EQ(converted.Accepts(text), expected.Accepts(text)) << "\"" << text << "\"\n" << grammar;
    }
}

} // namespace
