/*
 * Exercises the scanner that is built from token machines, each a set of grammar productions. The
 * usual path is to define names, machines and productions, call Build, and then scan text into
 * strings of token number and matched text. The tests cover two complete markup token sets, the
 * short spec notation, range checks, and errors that first show in Build. They also compare scans
 * with and without optimisation and turn a grammar back into a regular expression.
 */
#include "parsing/scanners/CLexScannerGrammar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/LexErrors.h"
#include "parsing/support/MarkupTokenSets.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/ScannerPtr.h"

namespace {

TEST(CLexScannerGrammarTest, XmlTokenSetBuildsDeterministicAndTokenises)
{
    ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
    ASSERT_TRUE(DefineTokenSet(*scanner, XmlTokenSet()));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism)) << scanner->GetError();
    // The input aims at near misses. "<?XmL" matches token 1 whatever its case, while "<?" before
    // "pi" is token 2. The "--" inside the comment and the "]]" inside the CDATA section do not
    // end them, because the full closing mark has not come yet. The text stops in the middle of a
    // declaration, so "<!" and "D" come out as separate tokens.
    const ScanResult scan = ScanTokens(scanner.get(), "<?XmL v=\"1\"?>\n<a b='x'>hi &amp; 12.5%<!-- c -- -->"
                                                      "<![CDATA[x<]]y]]><?pi ?></a><b/><!D");
    EXPECT_TRUE(scan.scanned);
    // Each entry is the token number, one space and the matched text, so "17  " is token 17 for a
    // single blank. Quotes are tokens of their own in this set, and the value between them is
    // scanned like any other text.
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"1 <?XmL",
                                                     "17  ",
                                                     "8 v",
                                                     "10 =",
                                                     "9 \"",
                                                     "18 1",
                                                     "9 \"",
                                                     "3 ?>",
                                                     "17 \n",
                                                     "4 <",
                                                     "8 a",
                                                     "17  ",
                                                     "8 b",
                                                     "10 =",
                                                     "9 '",
                                                     "8 x",
                                                     "9 '",
                                                     "5 >",
                                                     "8 hi",
                                                     "17  ",
                                                     "13 &amp;",
                                                     "17  ",
                                                     "18 12.5%",
                                                     "21 <!-- c -- -->",
                                                     "19 <![CDATA[x<]]y]]>",
                                                     "2 <?",
                                                     "8 pi",
                                                     "17  ",
                                                     "3 ?>",
                                                     "6 </",
                                                     "8 a",
                                                     "5 >",
                                                     "4 <",
                                                     "8 b",
                                                     "7 />",
                                                     "20 <!",
                                                     "8 D"}));
}

TEST(CLexScannerGrammarTest, HtmlTokenSetBuildsDeterministicAndTokenises)
{
    ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
    ASSERT_TRUE(DefineTokenSet(*scanner, HtmlTokenSet()));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism)) << scanner->GetError();
    // Unlike the XML set, this one takes a quoted value together with its quotes as one token. In
    // "<% a %%>" the first percent sign does not end the block, and the "//" comment includes its
    // line break.
    const ScanResult scan = ScanTokens(scanner.get(), "<p class=big id=\"x\">Hi &lt;you</p><% a %%>//c\n");
    EXPECT_TRUE(scan.scanned);
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{
                               "1 <",   "7 p",  "8  ",      "7 class", "6 =",         "7 big",   "8  ",
                               "7 id",  "6 =",  "10 \"x\"", "3 >",     "7 Hi",        "8  ",     "11 &lt;",
                               "7 you", "4 </", "7 p",      "3 >",     "15 <% a %%>", "12 //c\n"}));
}

TEST(CLexScannerGrammarTest, SpecsGiveTokenLookAheadAndTarget)
{
    ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
    // The part after the line break carries the values: the name NUM is given token number 1, and
    // "<2" sets both the push-back and the trim to 2.
    CLexTokenMachine* number = scanner->AddMachineWithSpec("N0", "ignored\n:NUM<2");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->m_token, 1);
    EXPECT_EQ(number->m_pushBack, 2);
    EXPECT_EQ(number->m_trim, 2);
    CLexTokenMachine* word = scanner->AddMachineWithSpec("W0", "\n:WORD");
    EXPECT_EQ(word->m_pushBack, 1); // at least one
    // The target is appended to the text in parentheses, which gives "[a-z](W1)", and the word
    // "ignore" after the line break becomes action kind 3.
    ASSERT_TRUE(scanner->AddProductionWithSpec(word, "W0", "[a-z]\nignore", "W1"));
    // "@NULL_" stands for the empty production, so the stored text is empty; with no target,
    // nothing is appended either.
    ASSERT_TRUE(scanner->AddProductionWithSpec(word, "W1", "@NULL_", nullptr));
    ASSERT_EQ(word->m_productions.size(), 2u);
    EXPECT_EQ(word->m_productions[0].m_text, "[a-z](W1)");
    EXPECT_EQ(word->m_productions[0].m_actionData.m_kind, 3);
    EXPECT_EQ(word->m_productions[1].m_text, "");
}

TEST(CLexScannerGrammarTest, ValuesOutsideTheirFieldsAreRefused)
{
    struct Case
    {
        const char* name;
        int32_t token;
        int32_t pushBack;
        int32_t trim;
    };
    // Each row breaks one limit and keeps the other values valid. 40000 would fit an unsigned
    // 16-bit field but not a signed one, which ends at 32767.
    const Case cases[] = {
        {"push-back above a byte", 1, 256, 1},
        {"negative trim", 1, 1, -1},
        {"token beyond 16 bits", 40000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
        EXPECT_EQ(scanner->AddMachine("A", c.token, c.pushBack, c.trim), nullptr);
        EXPECT_EQ(scanner->GetError(), kLexErrorClass);
        // The same call with good values fails too, since the scanner keeps its first error.
        EXPECT_EQ(scanner->AddMachine("A", 1, 1, 1), nullptr);
    }
    // A look-ahead written in a spec is held to the same byte limit: 300 is above 255.
    ScannerPtr<ILexScannerGrammar> lookAhead = MakeGrammarScanner();
    EXPECT_EQ(lookAhead->AddMachineWithSpec("A", "x\n:T<300"), nullptr);
    EXPECT_EQ(lookAhead->GetError(), kLexErrorClass);
}

TEST(CLexScannerGrammarTest, BuildErrorsAreKeptAndAnsweredFalse)
{
    struct Case
    {
        const char* name;
        const char* text;
        int32_t error;
    };
    const Case cases[] = {
        {"empty class", "a[]", kLexErrorClass},
        {"undefined named class", "{none}", kLexErrorName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
        CLexTokenMachine* machine = scanner->AddMachine("A", 1, 1, 1);
        // Production text is stored without being parsed, so broken text is accepted here and
        // reported only by Build.
        ASSERT_TRUE(scanner->AddProduction(machine, "A", c.text, nullptr));
        EXPECT_FALSE(scanner->Build(0, LexBuildCheck::None));
        EXPECT_EQ(scanner->GetError(), c.error);
        // A failed build is final: building again, adding a valid production and asking for a
        // robot are all refused, so a caller has to start over with a new scanner.
        EXPECT_FALSE(scanner->Build(0, LexBuildCheck::None));
        EXPECT_FALSE(scanner->AddProduction(machine, "A", "b", nullptr));
        EXPECT_EQ(scanner->CreateScanRobot(nullptr, 0, 0), nullptr);
    }
}

TEST(CLexScannerGrammarTest, MachineOfAnotherScannerIsRefused)
{
    ScannerPtr<ILexScannerGrammar> one = MakeGrammarScanner();
    ScannerPtr<ILexScannerGrammar> other = MakeGrammarScanner();
    CLexTokenMachine* machine = one->AddMachine("A", 1, 1, 1);
    // A machine can be extended only through the scanner that made it. A foreign or null machine
    // is refused without recording an error, so the scanner stays usable, unlike after a bad
    // value.
    EXPECT_FALSE(other->AddProduction(machine, "A", "x", nullptr));
    EXPECT_FALSE(other->AddProduction(nullptr, "A", "x", nullptr));
    EXPECT_EQ(other->GetError(), 0);
}

TEST(CLexScannerGrammarTest, OptimiseFlagGivesTheSameTokens)
{
    const std::string text = "<a b=\"1\">x &lt; 2<!-- z --></a>";
    std::vector<std::string> tokens[2];
    const LexOptimize options[] = {LexOptimize::Off, LexOptimize::On};
    // Both rounds build the same token set and scan the same text, so the optimise option is the
    // only difference between them.
    for (int i = 0; i < 2; ++i) {
        ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner(options[i]);
        ASSERT_TRUE(DefineTokenSet(*scanner, HtmlTokenSet()));
        ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
        tokens[i] = ScanTokens(scanner.get(), text).tokens;
    }
    EXPECT_EQ(tokens[0], tokens[1]);
    // Two failed scans would also compare equal, so the result must not be empty.
    EXPECT_FALSE(tokens[0].empty());
}

TEST(CLexScannerGrammarTest, ToRegularTextJoinsTheMachines)
{
    ScannerPtr<ILexScannerGrammar> scanner = MakeGrammarScanner();
    ASSERT_TRUE(scanner->DefineName("d", "[0-9]"));
    CLexTokenMachine* number = scanner->AddMachine("N", 1, 1, 1);
    // N takes a digit and returns to itself, or ends through the empty production below. Together
    // they mean any number of digits, including none, which is the "[0-9]*" in the result.
    ASSERT_TRUE(scanner->AddProduction(number, "N", "{d}(N)", nullptr));
    ASSERT_TRUE(scanner->AddProduction(number, "N", "", nullptr));
    CLexTokenMachine* plus = scanner->AddMachine("P", 2, 1, 1);
    ASSERT_TRUE(scanner->AddProduction(plus, "P", "+", nullptr));
    // The machine added last comes first, and the name d is replaced by its definition. The plus
    // is escaped as "/+" because a bare one would mean repetition in a regular expression.
    EXPECT_EQ(ScannerText(scanner.get(), scanner->ToRegularText()).Get(), "/+|[0-9]*");
}

} // namespace
