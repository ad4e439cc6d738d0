/*
 * Covers the scanner that compiles a list of regular-expression rules, each with a token number,
 * into one machine. Names and rules are only collected at first; Build compiles them, after which
 * the scanner can create robots that deliver tokens. The tests pin down which rule wins, the order
 * of compiling, how errors stick, and what remains after Clear. They also check the conversion of
 * rules into grammar text.
 */
#include "parsing/scanners/CLexScannerRegular.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/support/GeneratedNames.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/ScannerPtr.h"

namespace {

TEST(CLexScannerRegularTest, RulesBecomeOneMachine)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->DefineName("letter", "[a-z]"));
    // Both this rule and the next match "if", and the scan gives token 1. For "iffy" the longer
    // match decides, so it is token 2.
    ASSERT_TRUE(scanner->AddRule("if", 1));
    ASSERT_TRUE(scanner->AddRule("{letter}+", 2));
    ASSERT_TRUE(scanner->AddRule("[0-9]+", 3));
    ASSERT_TRUE(scanner->AddRule(" ", 4));
    // No machine exists before the build, so there is neither a start state nor any information to
    // give.
    EXPECT_EQ(scanner->GetStartState(), nullptr);
    EXPECT_EQ(scanner->GetInformation(), nullptr);
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::None));
    EXPECT_EQ(ScanTokens(scanner.get(), "if iffy 42").tokens,
              (std::vector<std::string>{"1 if", "4  ", "2 iffy", "4  ", "3 42"}));
}

// Rules compile newest first: of two broken rules, the later one reports its error.
TEST(CLexScannerRegularTest, RulesCompileNewestFirst)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("{undefined}", 1));
    ASSERT_TRUE(scanner->AddRule("(a", 2));
    EXPECT_FALSE(scanner->Build(0, LexBuildCheck::None));
    EXPECT_EQ(scanner->GetError(), kLexErrorSyntax);
    // After the failed build the scanner refuses valid rules and names too, and a second Build
    // does not try again.
    EXPECT_FALSE(scanner->AddRule("b", 3));
    EXPECT_FALSE(scanner->DefineName("x", "y"));
    EXPECT_FALSE(scanner->Build(0, LexBuildCheck::None));
    EXPECT_EQ(scanner->CreateScanRobot(nullptr, 0, 0), nullptr);
    EXPECT_TRUE(ScannerText(scanner.get(), scanner->ToGrammarText()).IsNull());
}

TEST(CLexScannerRegularTest, TokenIdBeyondSixteenBitsIsRefused)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    // 70000 is above 65535, and the rule is refused when it is added rather than at the build.
    EXPECT_FALSE(scanner->AddRule("a", 70000));
    EXPECT_EQ(scanner->GetError(), kLexErrorClass);
}

// An empty expression is no rule; it does not drop the rules added before it.
TEST(CLexScannerRegularTest, EmptyExpressionAddsNoRule)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("a", 1));
    // The call still answers true, and token 2 simply never appears.
    ASSERT_TRUE(scanner->AddRule("", 2));
    ASSERT_TRUE(scanner->AddRule("b", 3));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::None));
    EXPECT_EQ(scanner->GetError(), 0);
    EXPECT_EQ(ScanTokens(scanner.get(), "ab").tokens, (std::vector<std::string>{"1 a", "3 b"}));
}

// With a default token a character no rule takes ends a token of its own.
TEST(CLexScannerRegularTest, DefaultTokenTakesWhatNoRuleTakes)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("[a-z]+", 1));
    // The first argument is the default token. The other tests pass 0, which means there is none.
    ASSERT_TRUE(scanner->Build(9, LexBuildCheck::None));
    EXPECT_EQ(ScanTokens(scanner.get(), "ab#").tokens, (std::vector<std::string>{"1 ab", "9 #"}));
}

// A robot holds the machine: the scanner may go first.
TEST(CLexScannerRegularTest, RobotOutlivesItsScanner)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("[a-z]+", 1));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::None));
    // The robot reports to this notifier, so it has to live until the scan is over.
    RecordingNotifier notifier;
    ILexRobot* robot = scanner->CreateScanRobot(&notifier, 0, 0);
    ASSERT_NE(robot, nullptr);
    scanner.reset();
    EXPECT_EQ(ScanWithRobot(robot, notifier, "abc").tokens, std::vector<std::string>{"1 abc"});
}

TEST(CLexScannerRegularTest, BuildRunsOnce)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("a", 1));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::None));
    scanner->Clear();
    // The second call only repeats the earlier success. Clear has emptied the machine, so the scan
    // that follows fails.
    EXPECT_TRUE(scanner->Build(0, LexBuildCheck::None));
    EXPECT_FALSE(ScanTokens(scanner.get(), "a").scanned);
}

TEST(CLexScannerRegularTest, ToGrammarTextConvertsNewestFirst)
{
    ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner();
    ASSERT_TRUE(scanner->AddRule("ab", 1));
    ASSERT_TRUE(scanner->AddRule("a|b", 2));
    const std::string text = ScannerText(scanner.get(), scanner->ToGrammarText()).Get();
    // The rule "a|b" was added last and comes first, as two productions from one start. Then "ab"
    // needs a state between its characters, N0. An empty line separates the rules.
    EXPECT_EQ(RenameGenerated(text, {{{"S", "D"}, "", 0}, {{"N"}, "", 0}}),
              "S0->a(D0)\r\nS0->b(D0)\r\n\r\nS1->a(N0)\r\nN0->b(D1)");
    ScannerPtr<ILexScannerRegular> broken = MakeRegularScanner();
    ASSERT_TRUE(broken->AddRule("a", 1));
    // The unbalanced rule is accepted here and found only by the conversion, which then gives no
    // text even for the good rule.
    ASSERT_TRUE(broken->AddRule("b)", 2));
    EXPECT_EQ(ScannerText(broken.get(), broken->ToGrammarText()).Get(), "");
    EXPECT_EQ(broken->GetError(), kLexErrorUnbalanced);
}

TEST(CLexScannerRegularTest, OptimiseFlagGivesTheSameTokens)
{
    // The first rule has three branches with the same ending, and the third has one literal that
    // begins another, so there are states to merge and a longer match to prefer.
    const char* const rules[] = {"[a-c]x|[d-f]x|[g-i]x", "[0-9]+", "'<'|'<='", " "};
    std::vector<std::string> tokens[2];
    const LexOptimize options[] = {LexOptimize::Off, LexOptimize::On};
    for (int i = 0; i < 2; ++i) {
        ScannerPtr<ILexScannerRegular> scanner = MakeRegularScanner(options[i]);
        for (int rule = 0; rule < 4; ++rule)
            ASSERT_TRUE(scanner->AddRule(rules[rule], rule + 1));
        ASSERT_TRUE(scanner->Build(0, LexBuildCheck::None));
        tokens[i] = ScanTokens(scanner.get(), "ax 12 <= hx <").tokens;
    }
    EXPECT_EQ(tokens[0], tokens[1]);
    // Five words and the four blanks between them; "<=" counts as one token.
    EXPECT_EQ(tokens[0].size(), 9u);
}

} // namespace
