/*
 * Converts small lexical grammars to regular expressions and compares the resulting text, one
 * table row at a time. Each row's productions go with its start state into a ProductionList; the
 * converter is made from a reader that knows the class name l, and its error and expression are
 * checked against the row. The expected text depends on the order in which productions are added,
 * so reordering them within a row can change its result.
 */
#include "parsing/conversions/CLexGrammarToRegular.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/lexgrammar/CLexGrammarToNFA.h"
#include "parsing/support/GrammarMachine.h"

namespace {

struct Case
{
    const char* name;
    const char* start;
    std::vector<std::pair<std::string, std::string>> productions; // in the order added
    // Compared only when error is 0; in a failing row this text has no effect.
    const char* expression;
    int32_t error;
};

TEST(CLexGrammarToRegularTest, ExpandsTheStartStateDepthFirst)
{
    const std::vector<Case> cases = {
        {"loop to its own state", "X", {{"X", "a(X)"}}, "a+", 0},
        {"empty production added last", "X", {{"X", "a"}, {"X", ""}}, "a?", 0},
        {"empty production added first", "X", {{"X", ""}, {"X", "a"}}, "(a)?", 0},
        {"steps: a target is opened unless its first is the oldest",
         "A",
         {{"A", "a(B)"}, {"B", "b"}},
         "a(b)",
         0},
        {"alternatives, newest first", "A", {{"A", "a"}, {"A", "b"}, {"A", "c"}}, "(c|b|a)", 0},
        {"loop through two states", "X", {{"X", "a(Y)"}, {"Y", "b(X)"}}, "a(b(ab)*)", 0},
        {"loop that may end", "X", {{"X", "a(X)"}, {"X", ""}}, "a*", 0},
        {"target that ends the token", "A", {{"A", "a(B)"}, {"B", ""}}, "a", 0},
        {"start added last", "A", {{"B", "b"}, {"A", "a(B)"}}, "(ab)", 0},
        {"bar between items", "A", {{"A", "a|b(B)"}, {"B", "c"}}, "(a|b)(c)", 0},
        {"named class and class", "A", {{"A", "{l}[^/]x](B)"}, {"B", "."}}, "[a-z][^/]x](.)", 0},
        {"characters special in expressions", "A", {{"A", "*/(+"}}, "/*/(/+", 0},
        {"undefined state", "A", {{"A", "a(Z)"}}, "a", kLexErrorGrammarState},
        {"empty class", "A", {{"A", "[]"}}, "", kLexErrorClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the converter, which is given its raw pointer, so that it is destroyed
        // after the converter.
        ReaderPtr<CLexGrammarToNFA> classes = MakeReader<CLexGrammarToNFA>();
        ASSERT_TRUE(classes->DefineName("l", "[a-z]"));
        ReaderPtr<CLexGrammarToRegular> converter = MakeReader<CLexGrammarToRegular>(classes.get());
        ASSERT_NE(converter, nullptr);
        std::string expression;
        EXPECT_EQ(converter->Convert(c.start, ProductionList({c.start, 1, c.productions}), expression),
                  c.error);
        if (c.error == 0) {
            EXPECT_EQ(expression, c.expression);
        }
    }
}

} // namespace
