/*
 * Compiles small regular expressions and checks the outcome from several sides: which strings the
 * machine accepts, which error a bad expression leaves, how named sub-expressions resolve, and
 * where nesting and size limits lie. Tests of matching go through BuildRegexMachine, which takes
 * numbered expressions and optional name definitions and gives back an error code and an Accepts
 * query. Tests of errors or of the position tree call CLexRegularToDFA directly, where a name has
 * to be defined before the expression using it is compiled.
 */
#include "parsing/regex/CLexRegularToDFA.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/support/RegexMachine.h"

namespace {

// Strings are matched whole: "[|)]" accepts "|" and ")" but rejects "|)", which is two characters.
struct DialectCase
{
    const char* name;
    const char* expression;
    std::vector<std::string> accepted;
    std::vector<std::string> rejected;
};

// Slash is the escape and backslash an ordinary character. A slash before a character that needs
// no escape stands for itself, so "/n" matches the two characters "/n" and "[/^]" holds both slash
// and caret. An empty last alternative adds no empty match: "(a|)" rejects "". Plus demands at
// least one character even over a nullable operand, so "(a?)+b" rejects "b". Byte 0 is outside "."
// but inside "[^a]"; it is written std::string(1, '\0') because a literal would convert to an
// empty string.
const std::vector<DialectCase> kDialectCases = {
    {"escaped bar", "a/|", {"a|"}, {"a", "|"}},
    {"escaped bar in a group", "(a/|)", {"a|"}, {"a"}},
    {"bar and parenthesis in a class", "[|)]", {"|", ")"}, {"a", "|)"}},
    {"group with an empty alternative", "(a|)", {"a"}, {"", "aa"}},
    {"trailing bar", "a|", {"a"}, {""}},
    {"plus over a nullable operand", "(a?)+", {"a", "aa"}, {""}},
    {"star over a nullable operand", "(a?)*", {"", "a", "aaa"}, {"b"}},
    {"star then plus", "a*+", {"a", "aa"}, {""}},
    {"plus does not skip its operand", "(a?)+b", {"ab", "aab"}, {"b"}},
    {"leading dash", "[-a]", {"-", "a"}, {"b"}},
    {"escaped closing bracket", "[/]]", {"]"}, {"/"}},
    {"caret after the first item", "[^a^]", {"b", "x", "-"}, {"a", "^"}},
    {"slash then caret", "[/^]", {"/", "^"}, {"a"}},
    {"escaped dash", "[a/-z]", {"a", "-", "z"}, {"b", "y"}},
    {"doubled slash in quotes", "'//'", {"/"}, {"//"}},
    {"slash and quote in quotes", "'a/''", {"a'"}, {"a"}},
    {"slash before a letter", "/n", {"/n"}, {"n", "\n"}},
    {"backslash is ordinary", "a\\b", {"a\\b"}, {"ab"}},
    {"dot", ".", {"\x01", "\xff", "\n"}, {std::string(1, '\0'), "ab"}},
    {"negated class holds byte 0", "[^a]", {std::string(1, '\0'), "b"}, {"a"}},
    {"ordinary outside classes", "}]^-", {"}]^-"}, {}},
    {"space is ordinary", "a b", {"a b"}, {"ab"}},
    {"class specials inside a class", "[[(.{]", {"[", "(", ".", "{"}, {"a"}},
    {"quoted text repeats whole", "'ab'*", {"", "ab", "abab"}, {"a", "aba"}},
    {"escaped specials", "/*/+/?/(/)/./'/{/[//", {"*+?().'{[/"}, {}},
    {"range", "[a-cx]+", {"abcx", "x"}, {"d", ""}},
    {"alternation is weakest", "ab|cd", {"ab", "cd"}, {"abd", "acd"}},
    {"reversed range matches nothing", "x[b-a]?", {"x"}, {"xa", "xb"}},
};

TEST(CLexRegularToDFATest, AcceptsExactlyWhatTheDialectSays)
{
    for (const DialectCase& c : kDialectCases) {
        SCOPED_TRACE(c.name);
        // The 1 paired with the expression is what Accepts returns on a match; 0 means no match.
        RegexMachine built = BuildRegexMachine({{c.expression, 1}});
        // A failed build ends the whole test here, before Accepts is asked about a machine that
        // was not built.
        ASSERT_EQ(built.error, 0);
        for (const std::string& text : c.accepted)
            EXPECT_EQ(built.Accepts(text), 1) << "\"" << text << "\"";
        for (const std::string& text : c.rejected)
            EXPECT_EQ(built.Accepts(text), 0) << "\"" << text << "\"";
    }
}

TEST(CLexRegularToDFATest, ReportsSyntaxAndNameErrors)
{
    struct Case
    {
        const char* expression;
        int32_t error;
    };
    // An empty alternative is an error unless it comes last: "|a" and "a||b" fail, while "a|"
    // compiles in the table above. Likewise "[^^]" fails although "[^a^]" is valid, since a bare
    // caret may not be the first item. A well-formed reference to an unknown name gets the name
    // error instead of the syntax error.
    const Case cases[] = {
        {"|a", kLexErrorSyntax},    {"(|a)", kLexErrorSyntax},      {"a||b", kLexErrorSyntax},
        {"()", kLexErrorSyntax},    {"[a-]", kLexErrorSyntax},      {"[]]", kLexErrorSyntax},
        {"[^^]", kLexErrorSyntax},  {"''", kLexErrorSyntax},        {"'ab", kLexErrorSyntax},
        {"(a", kLexErrorSyntax},    {"a)", kLexErrorSyntax},        {"*a", kLexErrorSyntax},
        {"a|*", kLexErrorSyntax},   {"(*a)", kLexErrorSyntax},      {"[ab", kLexErrorSyntax},
        {"[]", kLexErrorSyntax},    {"[^]", kLexErrorSyntax},       {"[a-b-c]", kLexErrorSyntax},
        {"[a--]", kLexErrorSyntax}, {"{}", kLexErrorSyntax},        {"{digit", kLexErrorSyntax},
        {"|", kLexErrorSyntax},     {"{undefined}", kLexErrorName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // A new compiler for each case keeps the error of one from being read as the result of the
        // next.
        CLexRegularToDFA compiler;
        EXPECT_EQ(compiler.Compile(c.expression, CLexPositionTree::EndMarker::Add), nullptr);
        EXPECT_EQ(compiler.GetError(), c.error);
    }
}

TEST(CLexRegularToDFATest, EmptyExpressionCompilesToNothingWithoutError)
{
    CLexRegularToDFA compiler;
    EXPECT_EQ(compiler.Compile("", CLexPositionTree::EndMarker::Add), nullptr);
    EXPECT_EQ(compiler.Compile(nullptr, CLexPositionTree::EndMarker::Add), nullptr);
    // A null tree alone does not mean failure; only the error code tells an empty or null
    // expression from a faulty one.
    EXPECT_EQ(compiler.GetError(), 0);
}

TEST(CLexRegularToDFATest, NamedSubExpressionsAreFoundWithoutCase)
{
    // In "12x3" the plus takes "12" and the second reference takes "3"; "x3" fails because the
    // plus needs a digit first.
    RegexMachine built = BuildRegexMachine({{"{Digit}+x{DIGIT}", 1}}, {{"digit", "[0-9]"}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.Accepts("12x3"), 1);
    EXPECT_EQ(built.Accepts("x3"), 0);
}

TEST(CLexRegularToDFATest, LaterDefinitionHidesEarlierOne)
{
    // "n" and "N" count as one name, so the reference yields "b" and "a" no longer matches.
    RegexMachine built = BuildRegexMachine({{"{n}", 1}}, {{"n", "a"}, {"N", "b"}});
    ASSERT_EQ(built.error, 0);
    EXPECT_EQ(built.Accepts("b"), 1);
    EXPECT_EQ(built.Accepts("a"), 0);
}

TEST(CLexRegularToDFATest, NamedExpressionHoldingANamedReferenceIsUndefined)
{
    // The reference fails even though "digit" is defined first, so the order of definitions does
    // not help. A name whose body is malformed, such as "(x", also ends in the name error at its
    // use, not in a syntax error.
    RegexMachine built = BuildRegexMachine({{"{number}", 1}}, {{"digit", "[0-9]"}, {"number", "{digit}+"}});
    EXPECT_EQ(built.error, kLexErrorName);
    RegexMachine broken = BuildRegexMachine({{"a{bad}", 1}}, {{"bad", "(x"}});
    EXPECT_EQ(broken.error, kLexErrorName);
}

TEST(CLexRegularToDFATest, EachReferenceGetsItsOwnPositions)
{
    CLexRegularToDFA compiler;
    ASSERT_TRUE(compiler.DefineName("ab", "a|b"));
    std::unique_ptr<CLexPositionTree> tree = compiler.Compile("{ab}{ab}c", CLexPositionTree::EndMarker::Add);
    ASSERT_NE(tree, nullptr);
    // Each "{ab}" brings two positions of its own and "c" one, so 2 + 2 + 1 = 5, and the added end
    // marker takes number 6.
    EXPECT_EQ(tree->GetPositionCount(), 5u);
    EXPECT_EQ(tree->GetEndPosition(), 6u);
    RegexMachine built = BuildRegexMachine({{"{ab}{ab}c", 1}}, {{"ab", "a|b"}});
    EXPECT_EQ(built.Accepts("bac"), 1);
    // The second reference must read a character of its own, so a single "a" before "c" is not
    // enough.
    EXPECT_EQ(built.Accepts("ac"), 0);
}

TEST(CLexRegularToDFATest, DeepNestingAndTooManyPositionsAreSyntaxErrors)
{
    // A depth of 2 gives "((a))": the nesting grows while the expression keeps a single position.
    const auto nested = [](size_t depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };
    struct Case
    {
        const char* name;
        std::string expression;
        int32_t error;
    };
    // The cases sit on both sides of each limit: 1024 groups compile and 1025 do not, 2047
    // characters compile and 2048 do not. Quoting does not get round the second limit, and extreme
    // depth has to end in the same plain error.
    const Case cases[] = {
        {"1024 groups deep", nested(1024), 0},
        {"1025 groups deep", nested(1025), kLexErrorSyntax},
        {"100000 groups deep", nested(100000), kLexErrorSyntax},
        {"2047 positions", std::string(2047, 'a'), 0},
        {"2048 positions", std::string(2048, 'a'), kLexErrorSyntax},
        {"2048 positions in quotes", "'" + std::string(2048, 'a') + "'", kLexErrorSyntax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLexRegularToDFA compiler;
        const bool compiled =
            compiler.Compile(c.expression.c_str(), CLexPositionTree::EndMarker::Add) != nullptr;
        // One comparison covers both directions: a tree must come back exactly when no error is
        // expected.
        EXPECT_EQ(compiled, c.error == 0);
        EXPECT_EQ(compiler.GetError(), c.error);
    }
    // The limit counts positions after names are put in: the expression has nine characters, but
    // three references of 1000 positions make 3000.
    RegexMachine spliced = BuildRegexMachine({{"{x}{x}{x}", 1}}, {{"x", std::string(1000, 'a')}});
    EXPECT_EQ(spliced.error, kLexErrorSyntax);
}

} // namespace
