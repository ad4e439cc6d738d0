#include "parsing/interpret/CLQBnfReader.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/interpret/CLQBnfRobot.h"
#include "parsing/interpret/CLQParserFactory.h"
#include "parsing/support/LexTestPlatform.h"

namespace {

struct ReadResult
{
    std::unique_ptr<CLQBnfRobotOutput> output;
    SyntaxError error = SyntaxError::None;
};

ReadResult ReadAbnf(const char* text)
{
    static CLQBnfRobotAugmented robot; // built once, as the factory's
    ReadResult result;
    CLQBnfAugmented reader(&robot);
    (void)reader.StartText(text, 0);
    result.error = reader.Stop(SyntaxEnd::Final);
    result.output = reader.TakeOutput();
    return result;
}

std::vector<std::string> Productions(const CLQBnfRobotOutput& output)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < output.GetProductionCount(); ++i)
        texts.push_back(output.GetProductionText(i));
    return texts;
}

// Feeds every token the output's scanner makes to the output's parser, with value 0, and
// records the token ids.
class OutputDriver final : public CLQInterpretBase
{
public:
    using CLQInterpretBase::CLQInterpretBase;
    using CLQInterpretBase::PutToken;

    bool PutToken(int32_t token, const char* text, int32_t length) override
    {
        m_tokens.push_back(std::string(text, static_cast<size_t>(length)));
        PutToken(token, 0);
        return true;
    }

    std::vector<std::string> m_tokens;
};

// Unnamed non-terminals print as N and their index in order of making; terminals quoted.
struct GrammarCase
{
    const char* name;
    const char* text;
    std::vector<std::string> productions;
};

TEST(CLQBnfAugmentedTest, RulesBecomeProductionsOfTheOutput)
{
    const GrammarCase cases[] = {
        {"an alternative of a sequence", "a = b c / d\r\n", {"N2 -> b c", "N4 -> N2", "N4 -> d", "a -> N4"}},
        {"two sequences", "a = b c / d e\r\n", {"N2 -> b c", "N5 -> d e", "N6 -> N2", "N6 -> N5", "a -> N6"}},
        {"three alternatives share one list",
         "a = b / c / d\r\n",
         {"N3 -> c", "N3 -> d", "N3 -> b", "a -> N3"}},
        {"bounded repetition", "a = 3*5b\r\n", {"N1 -> b", "N1 -> N1 b", "a -> N1"}},
        {"open repetition", "a = *b\r\n", {"N1 -> b", "N1 -> N1 b", "a -> N1"}},
        {"exact count", "a = 2b\r\n", {"N1 -> b", "N1 -> N1 b", "a -> N1"}},
        {"incremental alternative", "a = b\r\na =/ \"x\"\r\n", {"a -> b", "a -> \"x\""}},
        {"group", "a = (b / c) d\r\n", {"N2 -> b", "N2 -> c", "N4 -> N2 d", "a -> N4"}},
        {"continuation line and comment", "a = b ; first\r\n  c\r\n; alone\r\n", {"N2 -> b c", "a -> N2"}},
        {"prose", "a = <any text>\r\n", {"a -> <any text>"}},
        {"rule names ignore case", "a = B\r\nb = \"x\"\r\n", {"a -> B", "B -> \"x\""}},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult result = ReadAbnf(c.text);
        EXPECT_EQ(result.error, SyntaxError::None);
        ASSERT_NE(result.output, nullptr);
        EXPECT_EQ(Productions(*result.output), c.productions);
    }
}

struct RefusedCase
{
    const char* name;
    const char* text;
    SyntaxError error;
};

// What the reader builds nothing for stops the reading instead of leaving a gap.
TEST(CLQBnfAugmentedTest, UnsupportedFormsAndBrokenLinesStopTheReading)
{
    const RefusedCase cases[] = {
        {"numeric value", "a = %x41\r\n", SyntaxError::Refused},
        {"decimal range", "a = %d48-57\r\n", SyntaxError::Refused},
        {"option", "a = [b] c\r\n", SyntaxError::Refused},
        {"case-sensitive string", "a = %s\"x\"\r\n", SyntaxError::Refused},
        {"empty literal", "a = \"\"\r\n", SyntaxError::Refused},
        // The LF is skipped, so the second rule's name continues the first rule.
        {"lines ending in LF only", "a = b\nc = d\n", SyntaxError::Syntax},
        {"rule without a body", "a =\r\n", SyntaxError::Syntax},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAbnf(c.text).error, c.error);
    }
}

TEST(CLQBnfAugmentedTest, LinesEndingInLfOnlyFailAtTheSecondRuleName)
{
    // The second rule's name is read into the first rule's body, where the "=" after it has
    // no place: no rule is made. The same text with CR LF makes both.
    ReadResult lfOnly = ReadAbnf("a = b\nc = d\n");
    EXPECT_EQ(lfOnly.error, SyntaxError::Syntax);
    EXPECT_EQ(lfOnly.output->GetProductionCount(), 0);
    ReadResult crlf = ReadAbnf("a = b\r\nc = d\r\n");
    EXPECT_EQ(crlf.error, SyntaxError::None);
    EXPECT_EQ(Productions(*crlf.output), (std::vector<std::string>{"a -> b", "c -> d"}));
}

struct ParseCase
{
    const char* input;
    SyntaxError error;
};

// A parser made from the output runs: its start symbol leads to the first rule read.
TEST(CLQBnfAugmentedTest, ParserMadeFromTheOutputAcceptsItsLanguage)
{
    ReadResult result = ReadAbnf("start = \"a\" 1*\"b\"\r\nunused = \"c\"\r\n");
    ASSERT_EQ(result.error, SyntaxError::None);
    const ParseCase cases[] = {
        {"abb", SyntaxError::None}, {"ab", SyntaxError::None},  {"ba", SyntaxError::Syntax},
        {"a", SyntaxError::Syntax}, {"c", SyntaxError::Syntax},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.input);
        OutputDriver driver(result.output.get());
        EXPECT_TRUE(driver.StartText(c.input, 0));
        EXPECT_EQ(driver.Stop(SyntaxEnd::Final), c.error);
    }
}

// A literal is one token of all its characters, never any one of them alone.
TEST(CLQBnfAugmentedTest, LiteralMatchesOnlyAsItsCharactersInSequence)
{
    ReadResult result = ReadAbnf("a = 1*(\"for\" / \"fo\" / \"o\")\r\n");
    ASSERT_EQ(result.error, SyntaxError::None);
    const struct
    {
        const char* input;
        std::vector<std::string> tokens;
        SyntaxError error;
    } cases[] = {
        {"for", {"for"}, SyntaxError::None},
        {"foro", {"for", "o"}, SyntaxError::None},
        {"fofor", {"fo", "for"}, SyntaxError::None},
        {"oo", {"o", "o"}, SyntaxError::None},
        {"r", {}, SyntaxError::None}, // no token at all: the scanner rejects it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        OutputDriver driver(result.output.get());
        (void)driver.StartText(c.input, 0);
        EXPECT_EQ(driver.Stop(SyntaxEnd::Final), c.error);
        EXPECT_EQ(driver.m_tokens, c.tokens);
    }
}

// Each literal is a terminal of its own token, so alternatives of literals all stay.
TEST(CLQBnfAugmentedTest, LiteralAlternativesAreAllKept)
{
    ReadResult result = ReadAbnf("a = \"x\" / \"y\" / \"x\"\r\n");
    ASSERT_EQ(result.error, SyntaxError::None);
    for (const char* input : {"x", "y"}) {
        SCOPED_TRACE(input);
        OutputDriver driver(result.output.get());
        EXPECT_TRUE(driver.StartText(input, 0));
        EXPECT_EQ(driver.Stop(SyntaxEnd::Final), SyntaxError::None);
        EXPECT_EQ(driver.m_tokens, std::vector<std::string>{input});
    }
}

TEST(CLQBnfAugmentedTest, FactoryChoosesTheReaderByNotationName)
{
    CLQParserFactory* factory = GetParserFactory();
    ASSERT_NE(factory, nullptr);
    SyntaxError error = SyntaxError::Conflict;
    std::unique_ptr<CLQBnfRobotOutput> abnf = factory->ParseGrammar("ABNF", "a = \"x\"\r\n", &error);
    ASSERT_NE(abnf, nullptr);
    EXPECT_EQ(error, SyntaxError::None);
    EXPECT_EQ(Productions(*abnf), (std::vector<std::string>{"a -> \"x\""}));
    for (const char* notation : {"bnf", "x", "EBNF", "tbnf"}) {
        SCOPED_TRACE(notation);
        std::unique_ptr<CLQBnfRobotOutput> empty = factory->ParseGrammar(notation, "a = \"x\"\r\n");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetProductionCount(), 0);
    }
    EXPECT_EQ(factory->GetAbnfRobot(), factory->GetAbnfRobot());
    LexTestPlatform::PublishExit(); // the other tests count the exit channel's subscribers
}

// The style-sheet reader's one-rule grammar: read once, registered, found again.
TEST(CLQBnfAugmentedTest, StyleSheetGrammarReadsAndRegisters)
{
    CLQParserFactory* factory = GetParserFactory();
    ASSERT_NE(factory, nullptr);
    SyntaxError error = SyntaxError::Conflict;
    std::unique_ptr<CLQBnfRobotOutput> output = factory->ParseGrammar(
        "abnf", "rulelist =/ \"for\" 1*( rule / ttt / sss / (*c-wsp c-nl) )\r\n", &error);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(error, SyntaxError::None);
    EXPECT_GT(output->GetProductionCount(), 0);
    CLQBnfRobotOutput* robot = output.get();
    EXPECT_TRUE(factory->RegisterInterpretRobot("css", std::move(output)));
    EXPECT_EQ(factory->FindInterpretRobot("css"), robot);
    // Its rules name no terminals of their own, so "for" is its only sentence start.
    OutputDriver driver(robot);
    (void)driver.StartText("for", 0);
    EXPECT_EQ(driver.Stop(SyntaxEnd::Final), SyntaxError::Syntax);
    LexTestPlatform::PublishExit();
}

} // namespace
