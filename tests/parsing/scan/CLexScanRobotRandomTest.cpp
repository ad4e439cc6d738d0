#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/states/CLQStateTable.h"
#include "parsing/support/LexMachineBuilder.h"
#include "parsing/support/RecordingNotifier.h"
#include "parsing/support/StringTokenProvider.h"
#include "parsing/support/Watchdog.h"

namespace {

using Random = std::mt19937;

struct RobotDestroyer
{
    void operator()(ILexRobot* robot) const { robot->Destroy(); }
};
using RobotPtr = std::unique_ptr<ILexRobot, RobotDestroyer>;

int Pick(Random& random, int count)
{
    return static_cast<int>(random() % static_cast<unsigned>(count));
}

std::string StateName(int index)
{
    return index == 0 ? "S" : "q" + std::to_string(index);
}

// How BuildRandomMachine marks the kinds of its condition transitions.
enum class Kinds
{
    AsPicked,
    // A transition that would do no more than move on or end a token is made vetoable
    // instead: the linked driver then asks Veto and steps it the ordinary way, not ahead.
    Vetoable,
};

// A random machine over the alphabet: overlapping and negated conditions, other
// transitions, token values with push-back and trim up to 2, dropped characters, and
// (when asked) vetoable and counted transitions with total adjustments.
void BuildRandomMachine(Random& random, const std::string& alphabet, int states, bool counting,
                        LexMachineBuilder& builder, Kinds kinds = Kinds::AsPicked)
{
    for (int index = 0; index < states; ++index)
        (void)builder.State(StateName(index).c_str());
    for (int from = 0; from < states; ++from) {
        for (int i = Pick(random, 5); i > 0; --i) {
            std::string set = Pick(random, 4) == 0 ? "^" : "";
            set += alphabet[static_cast<size_t>(Pick(random, static_cast<int>(alphabet.size())))];
            if (Pick(random, 3) == 0)
                set += std::string("-") +
                       alphabet[static_cast<size_t>(Pick(random, static_cast<int>(alphabet.size())))];
            const int to = Pick(random, states + 1);
            const uint32_t value =
                Token(static_cast<int16_t>(Pick(random, 4)), static_cast<uint8_t>(Pick(random, 3)),
                      static_cast<uint8_t>(Pick(random, 3)));
            EVActionData data{static_cast<uint8_t>(Pick(random, counting ? 3 : 2)), 0, 0, 0, 0};
            if (kinds == Kinds::Vetoable && (data.m_kind == 0 || LexTokenId(value) > 0))
                data.m_kind = static_cast<uint8_t>(LexActionKind::Vetoable);
            if (counting) {
                data.m_adjust = static_cast<int8_t>(Pick(random, 3) - 1);
                data.m_counted = Pick(random, 5) == 0 ? 1 : 0;
                data.m_count = Pick(random, 3) - 1;
            }
            builder.Get()->AddConditionTransition(
                builder.State(StateName(from).c_str()), LexMachineBuilder::Condition(set).Get(),
                to == states ? builder.Get()->GetLexEnd() : builder.State(StateName(to).c_str()), &data,
                nullptr, value, 0);
        }
        if (Pick(random, 2) == 0) {
            const int to = Pick(random, states + 1);
            builder.Other(StateName(from).c_str(), to == states ? "D" : StateName(to).c_str(),
                          Token(static_cast<int16_t>(Pick(random, 4)), static_cast<uint8_t>(Pick(random, 3)),
                                static_cast<uint8_t>(Pick(random, 3))));
        }
    }
}

// The table that steps as the machine does: row = state index + 1, the end state 0;
// each cell holds what the state selects for the byte, column 0 its other transition.
RefPtr<CLQStateTable> MirrorTable(CLexStateMachine* machine, int states)
{
    auto table = MakeRef<CLQStateTable>(static_cast<int16_t>(machine->GetStateCount()), 128);
    const auto rowOf = [&](const CLQState* state) {
        for (int i = 0; i < states; ++i) {
            if (machine->GetOrCreateState(StateName(i).c_str()) == state)
                return static_cast<int16_t>(i + 1);
        }
        return static_cast<int16_t>(0);
    };
    for (int i = 0; i < states; ++i) {
        CLexState* state = machine->GetOrCreateState(StateName(i).c_str());
        for (int c = 0; c < 128; ++c) {
            const CLQStateTransition* chosen = c == 0
                                                   ? state->GetDefaultTransition()
                                                   : state->FindTransition(static_cast<int8_t>(c), nullptr);
            if (chosen != nullptr)
                table->SetCell(i + 1, c, rowOf(chosen->GetTarget()), &chosen->GetActionData(), nullptr,
                               chosen->GetValueLow(), chosen->GetValueHigh());
        }
    }
    return table;
}

std::string RandomText(Random& random, const std::string& alphabet, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[static_cast<size_t>(Pick(random, static_cast<int>(alphabet.size())))];
    return text;
}

// The linked driver (through the states' selection caches) and the table driver run the
// same machine through the same engine: over random machines and texts fed in random
// pieces, both robots report the same tokens, refusals and failures, and answer the same.
TEST(CLexScanRobotRandomTest, LinkedAndTableRobotsAgree)
{
    Watchdog watchdog(std::chrono::seconds(120));
    Random random(1234);
    const std::string alphabet = "abcd.;";
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int states = 1 + Pick(random, 5);
        LexMachineBuilder builder;
        BuildRandomMachine(random, alphabet, states, false, builder);
        RefPtr<CLQStateTable> table = MirrorTable(builder.Get(), states);
        RecordingNotifier linkedLog;
        RecordingNotifier tableLog;
        linkedLog.m_refused = tableLog.m_refused = {"bad"};
        RobotPtr linked(CLexScanRobot::Create(builder.Get(), &linkedLog, 0, 0));
        RobotPtr tabled(CLexScanRobot::Create(table.Get(), &tableLog, 0, 0));
        for (int piece = Pick(random, 6); piece >= 0; --piece) {
            const std::string text = RandomText(random, alphabet + "bad", Pick(random, 40));
            const int32_t budget = Pick(random, 4) == 0 ? Pick(random, 30) : 0;
            ASSERT_EQ(linked->ScanText(text.c_str(), budget), tabled->ScanText(text.c_str(), budget)) << text;
        }
        ASSERT_EQ(linked->End(), tabled->End());
        ASSERT_EQ(linkedLog.m_log, tableLog.m_log);
    }
}

// The robots step runs of bytes and end tokens ahead of their drivers (see note [idle
// steps] in CLexScandBase.cpp). Over random machines and texts, the linked and the table
// robot report what a robot over the same machine reports when Veto is asked on its
// condition transitions, which the linked driver then selects and fires one at a time.
TEST(CLexScanRobotRandomTest, StepsAheadAgreeWithOrdinarySteps)
{
    Watchdog watchdog(std::chrono::seconds(120));
    Random random(4321);
    const std::string alphabet = "abcd.;";
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const int states = 1 + Pick(random, 5);
        Random same = random;
        LexMachineBuilder builder;
        BuildRandomMachine(random, alphabet, states, false, builder);
        LexMachineBuilder asking;
        BuildRandomMachine(same, alphabet, states, false, asking, Kinds::Vetoable);
        RefPtr<CLQStateTable> table = MirrorTable(builder.Get(), states);
        const std::vector<std::string> texts = {RandomText(random, alphabet + "bad", Pick(random, 200)),
                                                RandomText(random, alphabet, Pick(random, 40))};
        const auto scan = [&texts](ILexRobot* robot, RecordingNotifier& log) {
            RobotPtr owned(robot);
            log.m_refused = {"bad"};
            std::vector<bool> answers;
            for (const std::string& text : texts)
                answers.push_back(owned->ScanText(text.c_str(), 0));
            answers.push_back(owned->End());
            std::erase_if(log.m_log, [](const std::string& line) { return line.rfind("veto ", 0) == 0; });
            return answers;
        };
        RecordingNotifier expected;
        const std::vector<bool> answers =
            scan(CLexScanRobot::Create(asking.Get(), &expected, 0, 0), expected);
        RecordingNotifier linkedLog;
        RecordingNotifier tableLog;
        ASSERT_EQ(scan(CLexScanRobot::Create(builder.Get(), &linkedLog, 0, 0), linkedLog), answers);
        ASSERT_EQ(linkedLog.m_log, expected.m_log);
        ASSERT_EQ(scan(CLexScanRobot::Create(table.Get(), &tableLog, 0, 0), tableLog), answers);
        ASSERT_EQ(tableLog.m_log, expected.m_log);
    }
}

// Text of characters picked from the list.
std::string RandomCharacters(Random& random, const std::vector<std::string>& characters, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += characters[static_cast<size_t>(Pick(random, static_cast<int>(characters.size())))];
    return text;
}

// What a robot reports scanning sources in turn: its answers, the notifier's log without the
// vetoes it was asked, and each source's tokens (with their first and last characters) and
// the calls it was asked.
struct SourceScan
{
    std::vector<bool> answers;
    std::vector<std::string> log;
    std::vector<std::string> tokens;
    std::vector<int64_t> calls;
};

void ExpectSameScan(const SourceScan& scan, const SourceScan& expected)
{
    EXPECT_EQ(scan.answers, expected.answers);
    EXPECT_EQ(scan.log, expected.log);
    EXPECT_EQ(scan.tokens, expected.tokens);
    EXPECT_EQ(scan.calls, expected.calls);
}

SourceScan ScanSources(CLexScanRobot* robot, RecordingNotifier& notifier,
                       const std::vector<std::string>& texts, int32_t runLength)
{
    RobotPtr owned(robot);
    notifier.m_refused = {"bad"};
    SourceScan scan;
    for (const std::string& text : texts) {
        StringTokenProvider source(text, runLength);
        scan.answers.push_back(owned->ScanSource(&source));
        scan.tokens.insert(scan.tokens.end(), source.m_tokens.begin(), source.m_tokens.end());
        scan.calls.insert(scan.calls.end(),
                          {source.m_calls.getChar, source.m_calls.readChar, source.m_calls.back,
                           source.m_calls.skipToChar, source.m_calls.readRun});
    }
    std::erase_if(notifier.m_log, [](const std::string& line) { return line.rfind("veto ", 0) == 0; });
    scan.log = notifier.m_log;
    return scan;
}

// A source's runs are stepped ahead of the driver as a text's pieces are (see note [idle
// steps] in CLexScandBase.cpp). Over random machines and sources, cut into runs of any
// length, the linked and the table robot report what a robot over the same machine reports
// when Veto is asked on its condition transitions, which it then steps one character at a
// time: the same tokens, first and last characters, provider calls, refusals and failures.
// The linked robot reads characters of several bytes too, and codes past 255, which the
// machine steps as 255.
TEST(CLexScanRobotRandomTest, SourceRunsSteppedAheadAgreeWithOrdinarySteps)
{
    Watchdog watchdog(std::chrono::seconds(120));
    Random random(2718);
    const std::string alphabet = "abcd.;\xE9\xFF";
    const std::vector<std::string> ascii = {"a", "b", "c", "d", ".", ";", "|", "bad"};
    std::vector<std::string> wide = ascii;
    wide.insert(wide.end(), {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF"}); // U+E9, past 255
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int states = 1 + Pick(random, 5);
        Random same = random;
        LexMachineBuilder builder;
        BuildRandomMachine(random, alphabet, states, false, builder);
        LexMachineBuilder asking;
        BuildRandomMachine(same, alphabet, states, false, asking, Kinds::Vetoable);
        RefPtr<CLQStateTable> table = MirrorTable(builder.Get(), states);
        // The mirror holds the machine's first 128 columns only.
        const std::vector<std::string> wideTexts = {RandomCharacters(random, wide, Pick(random, 200)),
                                                    RandomCharacters(random, wide, Pick(random, 70))};
        const std::vector<std::string> asciiTexts = {RandomCharacters(random, ascii, Pick(random, 200)),
                                                     RandomCharacters(random, ascii, Pick(random, 70))};
        for (const int32_t runLength : {1, 2, 7, 64, 1 + Pick(random, 64)}) {
            SCOPED_TRACE(runLength);
            RecordingNotifier expectedLog;
            RecordingNotifier linkedLog;
            const SourceScan expected = ScanSources(CLexScanRobot::Create(asking.Get(), &expectedLog, 0, 0),
                                                    expectedLog, wideTexts, runLength);
            ExpectSameScan(ScanSources(CLexScanRobot::Create(builder.Get(), &linkedLog, 0, 0), linkedLog,
                                       wideTexts, runLength),
                           expected);
            // A table driver whose closing step fails stays where it is, where the linked driver
            // starts again: a table robot scans one source.
            for (const std::string& text : asciiTexts) {
                RecordingNotifier asciiLog;
                RecordingNotifier tableLog;
                ExpectSameScan(ScanSources(CLexScanRobot::Create(table.Get(), &tableLog, 0, 0), tableLog,
                                           {text}, runLength),
                               ScanSources(CLexScanRobot::Create(asking.Get(), &asciiLog, 0, 0), asciiLog,
                                           {text}, runLength));
            }
            ASSERT_FALSE(HasFailure()) << wideTexts[0] << "\n"
                                       << wideTexts[1] << "\n"
                                       << asciiTexts[0] << "\n"
                                       << asciiTexts[1];
        }
    }
}

// Random bytes through random machines with every action kind, counted transitions and
// vetoes, as text pieces and as streams: every scan ends, and nothing reads outside what
// the robot holds (the sanitizers watch).
TEST(CLexScanRobotRandomTest, RandomBytesThroughRandomMachinesEnd)
{
    Watchdog watchdog(std::chrono::seconds(120));
    Random random(99);
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    const std::string alphabet = "az09 \x80\xE9\xFF";
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        LexMachineBuilder builder;
        BuildRandomMachine(random, alphabet, 1 + Pick(random, 6), true, builder);
        RecordingNotifier notifier;
        notifier.m_vetoed = RandomText(random, alphabet, 3);
        RobotPtr robot(CLexScanRobot::Create(builder.Get(), &notifier, 0, 0));
        for (int piece = Pick(random, 5); piece >= 0; --piece)
            (void)robot->ScanText(
                RandomText(random, Pick(random, 2) == 0 ? alphabet : bytes, Pick(random, 60)).c_str(), 0);
        std::string block = RandomText(random, alphabet, Pick(random, 9000));
        block[static_cast<size_t>(Pick(random, static_cast<int>(block.size()) + 1)) % (block.size() + 1)] =
            '\0';
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(block);
        (void)robot->ScanStream(stream.Get(), Pick(random, 2) == 0 ? "a9" : nullptr);
    }
}

} // namespace
