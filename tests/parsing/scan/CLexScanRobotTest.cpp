#include "parsing/scan/CLexScanRobot.h"

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/states/CLQStateTable.h"
#include "parsing/support/LexMachineBuilder.h"
#include "parsing/support/RecordingNotifier.h"
#include "parsing/support/StringTokenProvider.h"
#include "parsing/support/Watchdog.h"
#include "resource/support/HeapWorkCounter.h"

namespace {

using Log = std::vector<std::string>;

// Identifiers (token 5, ended by any other character, which is read again) and '+'
// (token 6).
void AddIdentifiersAndPlus(LexMachineBuilder& builder)
{
    builder.On("S", "a-z", "I")
        .On("I", "a-z", "I")
        .Other("I", "D", Token(5, 1, 1))
        .On("S", "+", "D", Token(6));
}

// Every byte a token 1 of its own.
void AddEveryByte(LexMachineBuilder& builder)
{
    builder.Other("S", "D", Token(1));
}

// A robot over a builder's machine with a recording notifier.
class CLexScanRobotTest : public ::testing::Test
{
protected:
    ~CLexScanRobotTest() override
    {
        if (m_robot != nullptr)
            m_robot->Destroy();
    }

    ILexRobot* Robot()
    {
        if (m_robot == nullptr)
            m_robot = CLexScanRobot::Create(m_builder.Get(), &m_notifier, 0, 0);
        return m_robot;
    }

    LexMachineBuilder m_builder;
    RecordingNotifier m_notifier;
    ILexRobot* m_robot = nullptr;
};

TEST_F(CLexScanRobotTest, TokenEndingOnALookAheadReadsItAgain)
{
    AddIdentifiersAndPlus(m_builder);
    ASSERT_TRUE(Robot()->ScanText("ab+", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"filter 5 ab", "put 5 ab", "filter 6 +", "put 6 +"}));
}

TEST_F(CLexScanRobotTest, TokenContinuesIntoTheNextPiece)
{
    m_builder.On("S", "a-e", "A").On("A", "a-e", "A").On("A", "f", "D", Token(7));
    ASSERT_TRUE(Robot()->ScanText("abc", 0));
    EXPECT_TRUE(m_notifier.m_tokens.empty());
    ASSERT_TRUE(Robot()->ScanText("def", 0));
    EXPECT_EQ(m_notifier.m_tokens, Log({"7 abcdef"}));
}

TEST_F(CLexScanRobotTest, EmptyTokenIsNeitherFilteredNorDelivered)
{
    m_builder.On("S", "x", "D", Token(8, 0, 1)).On("S", "y", "D", Token(9));
    ASSERT_TRUE(Robot()->ScanText("xy", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"filter 9 y", "put 9 y"}));
}

TEST_F(CLexScanRobotTest, EndFlushesThePendingTokenWhole)
{
    AddIdentifiersAndPlus(m_builder);
    ASSERT_TRUE(Robot()->ScanText("ab+cd", 0));
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab", "6 +"}));
    EXPECT_TRUE(Robot()->End());
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab", "6 +", "5 cd"}));
    EXPECT_FALSE(Robot()->End()); // the start state has no closing transition
}

TEST_F(CLexScanRobotTest, InputEndingInsideATokenIsAnError)
{
    m_builder.On("S", "a", "A").On("A", "b", "D", Token(7));
    ASSERT_TRUE(Robot()->ScanText("aba", 0));
    EXPECT_FALSE(Robot()->End());
    EXPECT_EQ(m_notifier.m_log, Log({"filter 7 ab", "put 7 ab", "error 0"}));
    // Between tokens nothing is pending: no closing transition, and no error either.
    ASSERT_TRUE(Robot()->ScanText("ab", 0));
    EXPECT_FALSE(Robot()->End());
    EXPECT_EQ(m_notifier.m_log.back(), "put 7 ab");
    // A stream that ends inside a token fails the same way.
    EXPECT_FALSE(Robot()->ScanStream(TestMemoryStream::Create("aba").Get(), nullptr));
    EXPECT_EQ(m_notifier.m_log.back(), "error 0");
}

// The rule the lexer interface documents: the scan reads on while a longer token is
// possible and never backs up to a shorter one it passed. With the tokens "a", "b" and
// "abc", "abab" fails at its second "a".
TEST_F(CLexScanRobotTest, NoBackUpToAShorterToken)
{
    m_builder.On("S", "a", "A")
        .Other("A", "D", Token(1, 1, 1))
        .On("A", "b", "AB")
        .On("AB", "c", "D", Token(3))
        .On("S", "b", "B")
        .Other("B", "D", Token(2, 1, 1));
    EXPECT_FALSE(Robot()->ScanText("abab", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"error 3"}));
    (void)Robot()->End();
    m_notifier.m_log.clear();
    ASSERT_TRUE(Robot()->ScanText("abcba", 0));
    EXPECT_TRUE(Robot()->End());
    EXPECT_EQ(m_notifier.m_tokens, Log({"3 abc", "2 b", "1 a"}));
}

TEST_F(CLexScanRobotTest, DropActionLeavesTheCharacterOut)
{
    m_builder.On("S", "\"", "Q", 0, LexActionKind::Drop)
        .On("Q", "^\"", "Q")
        .On("Q", "\"", "D", Token(1, 0, 1));
    ASSERT_TRUE(Robot()->ScanText("\"abc\"\"\"", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"filter 1 abc", "put 1 abc"})); // the empty string is no token
}

TEST_F(CLexScanRobotTest, NotifierVetoesKindTwoTransitions)
{
    // 'x' is vetoed on the keyword path (2) and falls to the older identifier path (1).
    m_builder.On("S", "a-z", "I")
        .On("S", "a-z", "K", 0, LexActionKind::Vetoable)
        .Other("I", "D", Token(1, 1, 1))
        .Other("K", "D", Token(2, 1, 1))
        .On("S", " ", "D", 0, LexActionKind::Drop);
    m_notifier.m_vetoed = "x";
    ASSERT_TRUE(Robot()->ScanText("x a ", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"veto x", "filter 1 x", "put 1 x", "veto a", "filter 2 a", "put 2 a"}));
}

// Long runs of bytes that only move the machine on are stepped ahead of time; what the
// steps must still do happens at the byte that asks for it, however deep in a run.
TEST_F(CLexScanRobotTest, StepsInsideLongRunsKeepTheirVetoesAndTotals)
{
    const std::string run(300, 'a');
    // The vetoable 'q' and 'x' are offered to the notifier wherever they stand in a word:
    // a vetoed 'q' stays in the word (token 1), an 'x' taken leads to token 2.
    m_builder.On("S", "a-z", "W")
        .On("W", "a-z", "W")
        .On("W", "qx", "K", 0, LexActionKind::Vetoable)
        .On("K", "a-z", "K")
        .Other("W", "D", Token(1, 1, 1))
        .Other("K", "D", Token(2, 1, 1))
        .On("S", " ", "D", 0, LexActionKind::Drop);
    m_notifier.m_vetoed = "q";
    ASSERT_TRUE(Robot()->ScanText((run + "q" + run + " " + run + "x" + run + " ").c_str(), 0));
    EXPECT_EQ(m_notifier.m_log, Log({"veto q", "filter 1 " + run + "q" + run, "put 1 " + run + "q" + run,
                                     "veto x", "filter 2 " + run + "x" + run, "put 2 " + run + "x" + run}));

    // A step that adds to its target's total changes what a counted transition selects:
    // every 'b' raises the total of B, and the one that finds it at 300 ends the token;
    // the total stays, so the 'b's after it make no token.
    LexMachineBuilder counting;
    const EVActionData raise{0, 1, 0, 0, 0};
    const EVActionData atLimit{0, 0, 1, 0, 300};
    counting.Get()->AddConditionTransition(counting.State("S"), LexMachineBuilder::Condition("b").Get(),
                                           counting.State("B"), &raise, nullptr, 0, 0);
    counting.Get()->AddConditionTransition(counting.State("B"), LexMachineBuilder::Condition("b").Get(),
                                           counting.State("B"), &raise, nullptr, 0, 0);
    counting.Get()->AddConditionTransition(counting.State("B"), LexMachineBuilder::Condition("b").Get(),
                                           counting.Get()->GetLexEnd(), &atLimit, nullptr, Token(3), 0);
    RecordingNotifier countingLog;
    ILexRobot* robot = CLexScanRobot::Create(counting.Get(), &countingLog, 0, 0);
    ASSERT_TRUE(robot->ScanText(std::string(303, 'b').c_str(), 0));
    robot->Destroy();
    EXPECT_EQ(countingLog.m_tokens, Log({"3 " + std::string(301, 'b')}));
}

// A notifier that runs a change of the machine or table after the token with the given
// text.
class ChangingNotifier final : public ILexScanNotifier
{
public:
    ChangingNotifier(std::string word, std::function<void()> change)
        : m_word(std::move(word)), m_change(std::move(change))
    {
    }

    int32_t FilterToken(int32_t token, const char*, int32_t) override { return token; }
    bool PutToken(int32_t token, const char* text, int32_t length) override
    {
        const std::string word(text, static_cast<size_t>(length));
        m_tokens.push_back(std::to_string(token) + " " + word);
        if (word == m_word)
            m_change();
        return true;
    }
    void OnRejected(const char*, int32_t) override {}
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override {}
    bool Veto(int32_t) override { return false; }

    std::vector<std::string> m_tokens;

private:
    std::string m_word;
    std::function<void()> m_change;
};

// Transitions added, and other transitions replaced, while the scan runs are followed by
// the steps after them, long runs included.
TEST_F(CLexScanRobotTest, MachineChangedDuringTheScanIsFollowed)
{
    constexpr int kRun = 200;
    const std::string run(kRun, '#');
    // Once '#' ends the word as the given token: the word before the run, each '#' of the
    // run but the last, and the last with the '.'.
    const auto cutAt = [&](const std::string& token) {
        Log tokens = {"1 ab."};
        for (const char* word : {"c", "cd"}) {
            tokens.push_back(token + " " + word);
            tokens.insert(tokens.end(), kRun - 1, token + " #");
            tokens.push_back("1 #.");
        }
        return tokens;
    };
    struct Case
    {
        const char* name;
        std::function<void(LexMachineBuilder&)> change;
        Log expected;
    };
    const Case cases[] = {
        // A transition on '#' out of W, newest and so first.
        {"a condition transition added",
         [](LexMachineBuilder& builder) { builder.On("W", "#", "D", Token(3, 1, 1)); }, cutAt("3")},
        // W's other transition, which kept any byte in the word, ends it instead.
        {"the other transition replaced",
         [](LexMachineBuilder& builder) { builder.Other("W", "D", Token(2, 1, 1)); }, cutAt("2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LexMachineBuilder builder;
        builder.On("S", "a-z#", "W")
            .On("W", "a-z", "W")
            .Other("W", "W", 0)
            .On("W", ".", "D", Token(1))
            .On("S", " ", "D", 0, LexActionKind::Drop);
        ChangingNotifier notifier("ab.", [&] { c.change(builder); });
        ILexRobot* robot = CLexScanRobot::Create(builder.Get(), &notifier, 0, 0);
        EXPECT_TRUE(robot->ScanText(("ab. c" + run + ". cd" + run + ".").c_str(), 0));
        robot->Destroy();
        EXPECT_EQ(notifier.m_tokens, c.expected);
    }
}

// Words (token 1) between spaces, which are dropped.
void AddWords(LexMachineBuilder& builder)
{
    builder.On("S", "a-z", "W")
        .On("W", "a-z", "W")
        .Other("W", "D", Token(1, 1, 1))
        .On("S", " ", "D", 0, LexActionKind::Drop);
}

TEST_F(CLexScanRobotTest, CharactersWithoutTokenStayInTheLexeme)
{
    AddWords(m_builder);
    m_builder.On("S", "_", "D");
    ASSERT_TRUE(Robot()->ScanText("a _b ", 0));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", "1 _b"}));
}

TEST_F(CLexScanRobotTest, RefusedTokenStopsTheScan)
{
    AddWords(m_builder);
    m_notifier.m_refused = {"bad"};
    EXPECT_FALSE(Robot()->ScanText("ok bad more ", 0));
    EXPECT_EQ(m_notifier.m_log,
              Log({"filter 1 ok", "put 1 ok", "filter 1 bad", "put 1 bad", "rejected bad 0"}));
}

TEST_F(CLexScanRobotTest, CharacterWithoutTransitionFails)
{
    AddIdentifiersAndPlus(m_builder);
    EXPECT_FALSE(Robot()->ScanText("ab+-", 0));
    EXPECT_EQ(m_notifier.m_log, Log({"filter 5 ab", "put 5 ab", "filter 6 +", "put 6 +", "error 5"}));
    EXPECT_FALSE(Robot()->ScanText(nullptr, 0));
}

TEST_F(CLexScanRobotTest, BudgetLimitsTheCharactersScanned)
{
    AddEveryByte(m_builder);
    ASSERT_TRUE(Robot()->ScanText("abcdef", 3));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", "1 b", "1 c"}));
    ASSERT_TRUE(Robot()->ScanText("xy", 9));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", "1 b", "1 c", "1 x", "1 y"}));
}

TEST_F(CLexScanRobotTest, PushBackStepsBackOverThePieceBoundary)
{
    // "12..3": a number followed by ".." ends two characters back, on the first '.',
    // which the first piece held.
    m_builder.On("S", "0-9", "N")
        .On("N", "0-9", "N")
        .Other("N", "D", Token(1, 1, 1))
        .On("N", ".", "P")
        .On("P", ".", "D", Token(1, 2, 2))
        .On("S", ".", "Q")
        .On("Q", ".", "D", Token(2));
    ASSERT_TRUE(Robot()->ScanText("12.", 0));
    ASSERT_TRUE(Robot()->ScanText(".3", 0));
    ASSERT_TRUE(Robot()->End());
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 12", "2 ..", "1 3"}));
}

TEST_F(CLexScanRobotTest, PushBackBeyondTheHeldBytesStopsAtTheOldest)
{
    // 'c' pushes back 255 characters where only "ab" is held: the scan goes back to 'a',
    // reads the same again and fails for making no progress.
    Watchdog watchdog(std::chrono::seconds(20));
    m_builder.On("S", "a-b", "D").On("S", "c", "D", Token(3, 255, 0));
    ASSERT_TRUE(Robot()->ScanText("ab", 0));
    EXPECT_FALSE(Robot()->ScanText("c", 0));
    ASSERT_GE(m_notifier.m_tokens.size(), 2u);
    EXPECT_EQ(m_notifier.m_tokens[0], "3 abc");
    EXPECT_EQ(m_notifier.m_tokens[1], "3 abc");
    EXPECT_EQ(m_notifier.m_log.back().rfind("error ", 0), 0u);
}

TEST_F(CLexScanRobotTest, RuleMatchingEmptyTextFailsInsteadOfLooping)
{
    // Both S and A are final through other transitions that read the character again; in S
    // the token is empty, so S meets '!' again and again.
    Watchdog watchdog(std::chrono::seconds(20));
    m_builder.On("S", "a", "A")
        .On("A", "a", "A")
        .Other("A", "D", Token(10, 1, 1))
        .Other("S", "D", Token(9, 1, 1));
    EXPECT_FALSE(Robot()->ScanText("aa!", 0));
    EXPECT_EQ(m_notifier.m_tokens, Log({"10 aa"}));
    EXPECT_EQ(m_notifier.m_log.back().rfind("error ", 0), 0u);
}

TEST_F(CLexScanRobotTest, StreamSkipsAByteOrderMarkOnlyAtItsStart)
{
    AddEveryByte(m_builder);
    RefPtr<TestMemoryStream> start = TestMemoryStream::Create("\xEF\xBB\xBF"
                                                              "ab");
    ASSERT_TRUE(Robot()->ScanStream(start.Get(), nullptr));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", "1 b"}));

    m_notifier.m_tokens.clear();
    RefPtr<TestMemoryStream> middle = TestMemoryStream::Create("a\xEF\xBB\xBF");
    ASSERT_TRUE(Robot()->ScanStream(middle.Get(), nullptr));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", "1 \xEF", "1 \xBB", "1 \xBF"}));

    m_notifier.m_tokens.clear();
    RefPtr<TestMemoryStream> markOnly = TestMemoryStream::Create("\xEF\xBB\xBF");
    ASSERT_TRUE(Robot()->ScanStream(markOnly.Get(), "z"));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 z"}));
}

TEST_F(CLexScanRobotTest, StreamScansNulBytesAsData)
{
    AddEveryByte(m_builder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(std::string("a\0b", 3));
    ASSERT_TRUE(Robot()->ScanStream(stream.Get(), nullptr));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 a", std::string("1 \0", 3), "1 b"}));
}

TEST_F(CLexScanRobotTest, TokenStraddlingABlockIsDeliveredWhole)
{
    AddWords(m_builder);
    m_builder.Other("S", "D", 0); // closes the input
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(std::string(8189, ' ') + "abcdef ");
    ASSERT_TRUE(Robot()->ScanStream(stream.Get(), nullptr));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 abcdef"}));
}

TEST_F(CLexScanRobotTest, StreamEndsTheInputWithItsClosingText)
{
    AddIdentifiersAndPlus(m_builder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("ab+c");
    ASSERT_TRUE(Robot()->ScanStream(stream.Get(), "d"));
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab", "6 +", "5 cd"}));

    // The answer is End's: false when the input ends in a state without closing transition.
    stream = TestMemoryStream::Create("ab");
    EXPECT_FALSE(Robot()->ScanStream(stream.Get(), "+"));
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab", "6 +", "5 cd", "5 ab", "6 +"}));
    EXPECT_FALSE(Robot()->ScanStream(nullptr, nullptr));
}

TEST_F(CLexScanRobotTest, FailedStreamSkipsTheClosingText)
{
    AddIdentifiersAndPlus(m_builder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("ab-");
    EXPECT_FALSE(Robot()->ScanStream(stream.Get(), "cd+"));
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab"}));
}

TEST_F(CLexScanRobotTest, StreamThatStopsAfterTheFirstBlock)
{
    AddEveryByte(m_builder);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(std::string(8192, 'x') + "yyyy");
    stream->SetReadLimit(8192);
    ASSERT_TRUE(Robot()->ScanStream(stream.Get(), nullptr));
    EXPECT_EQ(m_notifier.m_tokens.size(), 8192u);
    EXPECT_EQ(m_notifier.m_tokens.back(), "1 x");
}

TEST_F(CLexScanRobotTest, SourceDeliversTheTokensOfTheText)
{
    const int16_t id = static_cast<int16_t>(m_builder.Get()->GetTokenId("ID"));
    const int16_t plus = static_cast<int16_t>(m_builder.Get()->GetTokenId("PLUS"));
    m_builder.On("S", "a-z", "I")
        .On("I", "a-z", "I")
        .Other("I", "D", Token(id, 1, 1))
        .On("S", "+", "D", Token(plus));
    ASSERT_TRUE(Robot()->ScanText("ab+cd", 0));
    ASSERT_TRUE(Robot()->End());
    const Log fromText = m_notifier.m_log;

    m_notifier.m_log.clear();
    StringTokenProvider source("ab+|c|d"); // marks between the characters are skipped
    ASSERT_TRUE(Robot()->ScanSource(&source));
    EXPECT_EQ(m_notifier.m_log, fromText);
    EXPECT_EQ(source.m_tokens, Log({"1 ID ab", "2 PLUS ++", "1 ID cd"}));
    EXPECT_FALSE(Robot()->ScanSource(nullptr));
}

// A character read from a source costs no heap block of its own: a longer token costs only
// the doublings of its lexeme (see note [counted work]).
TEST_F(CLexScanRobotTest, SourceCharactersCostNoBlockEach)
{
    AddIdentifiersAndPlus(m_builder);
    const auto scan = [this](size_t letters) {
        StringTokenProvider source(std::string(letters, 'x') + "+");
        const HeapWorkCounter counter;
        EXPECT_TRUE(Robot()->ScanSource(&source));
        return counter.Get();
    };
    (void)scan(8); // the robot's first blocks
    const HeapWork small = scan(1000);
    const HeapWork large = scan(4000);
    EXPECT_LE(large.m_blocks, small.m_blocks + 8)
        << small.m_blocks << " blocks for 1000 letters, " << large.m_blocks << " for 4000";
}

// A source read in runs gives the tokens it gives read a character at a time, whatever the
// runs' length: push-backs step again characters of the run or move the source back over
// runs read before, and marks between characters stay skipped.
TEST_F(CLexScanRobotTest, SourceRunsDeliverTheTokensOfSingleCharacters)
{
    // "ab" then anything but 'c' ends token 1 "a" and reads "b" and that character again.
    m_builder.On("S", "a", "A")
        .Other("A", "D", Token(1, 1, 1))
        .On("A", "b", "AB")
        .On("AB", "c", "D", Token(3))
        .Other("AB", "D", Token(1, 2, 2))
        .On("S", "b", "D", Token(2))
        .On("S", "+", "D", Token(4));
    const std::string text = "abab+|abc+a|b|ab+ba+";
    StringTokenProvider single(text);
    ASSERT_TRUE(Robot()->ScanSource(&single));
    const Log notified = m_notifier.m_log;
    ASSERT_EQ(single.m_tokens, Log({"1  aa", "2  bb", "1  aa", "2  bb", "4  ++", "3  ac", "4  ++", "1  aa",
                                    "2  bb", "1  aa", "2  bb", "4  ++", "2  bb", "1  aa", "4  ++"}));
    EXPECT_EQ(single.m_calls.readRun, single.m_calls.readChar + 1) << "asked again after each character";
    for (const int32_t runLength : {1, 2, 3, 5, 64}) {
        m_notifier.m_log.clear();
        StringTokenProvider runs(text, runLength);
        ASSERT_TRUE(Robot()->ScanSource(&runs)) << "runs of " << runLength;
        EXPECT_EQ(runs.m_tokens, single.m_tokens) << "runs of " << runLength;
        EXPECT_EQ(m_notifier.m_log, notified) << "runs of " << runLength;
        EXPECT_EQ(runs.m_calls.readChar, 0) << "runs of " << runLength;
    }
}

// A source that hands out runs is asked twice a run (the run and the move to the next
// one), not four times a character.
TEST_F(CLexScanRobotTest, SourceRunsCostNoProviderCallEachCharacter)
{
    AddIdentifiersAndPlus(m_builder);
    const auto calls = [this](size_t words) {
        std::string text;
        for (size_t i = 0; i < words; ++i)
            text += "abc+";
        StringTokenProvider source(text, 1000);
        EXPECT_TRUE(Robot()->ScanSource(&source));
        EXPECT_EQ(source.m_tokens.size(), 2 * words);
        return source.m_calls.Reads();
    };
    const int64_t small = calls(256);
    const int64_t large = calls(1024);
    // 3 072 more characters; the robot reads 64 at a time.
    EXPECT_LE(large - small, 3072 / 64 * 2 + 4)
        << small << " calls for 1 024 characters, " << large << " for 4 096";
}

// A word loops on letters and on codes past 255 (stepped as 255) and leaves the loop for
// digits or any other character; blanks loop on their own. A source's runs, stepped ahead
// of the driver, give the tokens and the notices that one character at a time gives,
// wherever the runs cut the text.
TEST_F(CLexScanRobotTest, SourceRunsStepLoopsAsSingleCharactersDo)
{
    m_builder.On("S", "a-z\xFF", "W")
        .On("W", "a-z\xFF", "W")
        .On("W", "0-9", "N")
        .On("N", "0-9", "N")
        .Other("W", "D", Token(1, 1, 1))
        .Other("N", "D", Token(2, 1, 1))
        .On("S", " ", "B")
        .On("B", " ", "B")
        .Other("B", "D", Token(3, 1, 1))
        .Other("S", "D", Token(4));
    struct Case
    {
        const char* name;
        std::string text;
        Log tokens;
    };
    const Case kCases[] = {
        {"a token up to the end of the input", "abc", {"1 abc"}},
        {"characters of several bytes in the loop",
         "a\xE2\x82\xAC"
         "b  c",
         {"1 a\xE2\x82\xAC"
          "b",
          "3   ", "1 c"}},
        {"a character of several bytes the loop leaves on",
         "ab\xC3\xA9"
         "c",
         {"1 ab", "4 \xC3\xA9", "1 c"}},
        {"a loop left for another on some bytes only", "ab12cd.x", {"2 ab12", "1 cd", "4 .", "1 x"}},
        {"marks between the characters", "ab|c  |x|", {"1 abc", "3   ", "1 x"}},
        {"a long token", std::string(150, 'q') + "7 ", {"2 " + std::string(150, 'q') + "7", "3  "}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_notifier.m_log.clear();
        m_notifier.m_tokens.clear();
        StringTokenProvider single(c.text);
        ASSERT_TRUE(Robot()->ScanSource(&single));
        EXPECT_EQ(m_notifier.m_tokens, c.tokens);
        const Log notified = m_notifier.m_log;
        Log firstRun;
        for (const int32_t runLength : {1, 2, 3, 5, 64}) {
            SCOPED_TRACE(runLength);
            m_notifier.m_log.clear();
            StringTokenProvider runs(c.text, runLength);
            ASSERT_TRUE(Robot()->ScanSource(&runs));
            EXPECT_EQ(m_notifier.m_log, notified);
            if (firstRun.empty())
                firstRun = runs.m_tokens;
            EXPECT_EQ(runs.m_tokens, firstRun) << "first and last characters";
        }
    }
}

// Ends past the text a run hands over fail the scan instead of reading past it.
TEST_F(CLexScanRobotTest, SourceRunsEndingPastTheirTextFail)
{
    AddIdentifiersAndPlus(m_builder);
    StringTokenProvider source("abc+", 64);
    source.m_endsOver = 4096;
    EXPECT_FALSE(Robot()->ScanSource(&source));
    EXPECT_TRUE(source.m_tokens.empty());
}

TEST_F(CLexScanRobotTest, SourceDropsAndTrimsByElements)
{
    m_builder.On("S", "\"", "Q", 0, LexActionKind::Drop)
        .On("Q", "^\"", "Q")
        .On("Q", "\"", "D", Token(1, 0, 1));
    StringTokenProvider source("\"ab\"");
    ASSERT_TRUE(Robot()->ScanSource(&source));
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 ab"}));
    EXPECT_EQ(source.m_tokens, Log({"1  ab"}));
}

TEST_F(CLexScanRobotTest, TableRobotStepsSignedBytes)
{
    // Row 1 starts; letters lead to row 2, which ends token 1 on anything else and reads it
    // again; a space goes back to row 1 through next 0.
    RefPtr<CLQStateTable> table = MakeRef<CLQStateTable>(3, 128);
    for (int c = 'a'; c <= 'z'; ++c) {
        table->SetCell(1, c, 2, nullptr, nullptr, 0, 0);
        table->SetCell(2, c, 2, nullptr, nullptr, 0, 0);
    }
    const EVActionData drop{static_cast<uint8_t>(LexActionKind::Drop), 0, 0, 0, 0};
    table->SetCell(1, ' ', 0, &drop, nullptr, 0, 0);
    table->FillRow(2, 0, nullptr, Token(1, 1, 1), 0);
    ILexRobot* robot = CLexScanRobot::Create(table.Get(), &m_notifier, 0, 0);
    ASSERT_NE(robot, nullptr);

    EXPECT_TRUE(robot->ScanText("ab cd", 0));
    EXPECT_TRUE(robot->End());
    EXPECT_EQ(m_notifier.m_tokens, Log({"1 ab", "1 cd"}));
    EXPECT_FALSE(robot->ScanText("a\xE9", 0)); // a high byte steps as a negative column
    EXPECT_EQ(m_notifier.m_log.back(), "error 2");
    robot->Destroy();
}

TEST_F(CLexScanRobotTest, RobotWithoutNotifierScansQuietly)
{
    AddIdentifiersAndPlus(m_builder);
    ILexRobot* robot = CLexScanRobot::Create(m_builder.Get(), nullptr, 0, 0);
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(robot->ScanText("ab+c", 0));
    EXPECT_TRUE(robot->End());
    EXPECT_FALSE(robot->ScanText("-", 0));
    robot->Destroy();
    EXPECT_EQ(CLexScanRobot::Create(static_cast<CLexStateMachine*>(nullptr), nullptr, 0, 0), nullptr);
}

TEST_F(CLexScanRobotTest, RobotHoldsTheMachine)
{
    AddIdentifiersAndPlus(m_builder);
    LexMachineBuilder* builder = new LexMachineBuilder();
    AddIdentifiersAndPlus(*builder);
    ILexRobot* robot = CLexScanRobot::Create(builder->Get(), &m_notifier, 0, 0);
    delete builder; // the creator's reference goes; the robot's driver keeps the machine
    EXPECT_TRUE(robot->ScanText("ab+", 0));
    EXPECT_EQ(m_notifier.m_tokens, Log({"5 ab", "6 +"}));
    robot->Destroy();
}

// Table robots over hand-set cells: row 1 starts, letters lead to row 2, which ends
// token 1 on anything else and reads it again; a space is dropped.
class CLexScanTableRobotTest : public ::testing::Test
{
protected:
    CLexScanTableRobotTest()
    {
        for (int c = 'a'; c <= 'z'; ++c) {
            m_table->SetCell(1, c, 2, nullptr, nullptr, 0, 0);
            m_table->SetCell(2, c, 2, nullptr, nullptr, 0, 0);
        }
        const EVActionData drop{static_cast<uint8_t>(LexActionKind::Drop), 0, 0, 0, 0};
        m_table->SetCell(1, ' ', 0, &drop, nullptr, 0, 0);
        m_table->FillRow(2, 0, nullptr, Token(1, 1, 1), 0);
    }
    ~CLexScanTableRobotTest() override
    {
        if (m_robot != nullptr)
            m_robot->Destroy();
    }

    ILexRobot* Robot(ILexScanNotifier* notifier)
    {
        if (m_robot == nullptr)
            m_robot = CLexScanRobot::Create(m_table.Get(), notifier, 0, 0);
        return m_robot;
    }

    RefPtr<CLQStateTable> m_table = MakeRef<CLQStateTable>(3, 128);
    RecordingNotifier m_notifier;
    ILexRobot* m_robot = nullptr;
};

TEST_F(CLexScanTableRobotTest, CellsChangedDuringTheScanAreFollowed)
{
    // Once it is given the word "ab", 'c' becomes a dropped character of row 1.
    ChangingNotifier notifier("ab", [this] {
        const EVActionData drop{static_cast<uint8_t>(LexActionKind::Drop), 0, 0, 0, 0};
        m_table->SetCell(1, 'c', 0, &drop, nullptr, 0, 0);
    });
    EXPECT_TRUE(Robot(&notifier)->ScanText("ab cd cab ", 0));
    EXPECT_EQ(notifier.m_tokens, Log({"1 ab", "1 d", "1 ab"}));
}

TEST_F(CLexScanTableRobotTest, RefusalReportsTheBudgetLeft)
{
    // Within a budget the value is what the budget leaves after the byte that ended the
    // token; at the end of the input, what it left after the last byte scanned.
    m_notifier.m_refused = {"bad", "tail"};
    EXPECT_FALSE(Robot(&m_notifier)->ScanText("ok bad more", 9));
    EXPECT_EQ(m_notifier.m_log.back(), "rejected bad 2");
    ILexRobot* robot = CLexScanRobot::Create(m_table.Get(), &m_notifier, 0, 0);
    EXPECT_TRUE(robot->ScanText("tail and more", 4));
    EXPECT_FALSE(robot->End());
    EXPECT_EQ(m_notifier.m_log.back(), "rejected tail 0");
    robot->Destroy();
}

TEST_F(CLexScanTableRobotTest, ReadingAgainWithoutEndFailsAtTheStallLimitAsTheLinkedRobot)
{
    // "ab" forever: 'b' pushes back over both bytes without a token. The linked robot over
    // the same machine (S, A and the end state: the table's four rows) meets the limit at
    // the same step.
    Watchdog watchdog(std::chrono::seconds(20));
    RefPtr<CLQStateTable> table = MakeRef<CLQStateTable>(4, 128);
    table->SetCell(1, 'a', 2, nullptr, nullptr, 0, 0);
    table->SetCell(2, 'b', 1, nullptr, nullptr, Token(0, 2, 0), 0);
    RecordingNotifier tableLog;
    ILexRobot* tabled = CLexScanRobot::Create(table.Get(), &tableLog, 0, 0);
    EXPECT_FALSE(tabled->ScanText("xab", 0));
    EXPECT_FALSE(tabled->ScanText("ab", 0));
    tabled->Destroy();

    LexMachineBuilder builder;
    builder.On("S", "a", "A").On("A", "b", "S", Token(0, 2, 0));
    RecordingNotifier linkedLog;
    ILexRobot* linked = CLexScanRobot::Create(builder.Get(), &linkedLog, 0, 0);
    EXPECT_FALSE(linked->ScanText("xab", 0));
    EXPECT_FALSE(linked->ScanText("ab", 0));
    linked->Destroy();
    EXPECT_EQ(tableLog.m_log, Log({"error 1", "error 262"}));
    EXPECT_EQ(linkedLog.m_log, tableLog.m_log);
}

} // namespace
