/*
 * Tests the scanner whose states and transitions are put together by hand, either from pattern
 * text between named states or from state pointers and conditions. Helpers reach into the
 * underlying state machine and print a state's transitions as text, so most expectations are plain
 * strings. Later tests build the machine and then scan with it or query the compiled tables. A
 * scanner must be built before it gives a robot, and an error at any stage blocks further work on
 * it.
 */
#include "parsing/scanners/CLexScannerManual.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ILexCondition.h"
#include "LEX/LexErrors.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/support/GeneratedNames.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/ScannerPtr.h"

namespace {

// The cast is unchecked, so pass only scanners whose real type is CLexScannerManual.
CLexStateMachine& MachineOf(ILexScannerManual& scanner)
{
    return *static_cast<CLexScannerManual&>(scanner).GetMachine();
}

// Every transition of the state (conditional ones newest first, then the other) as
// "<condition> -> <target name> <value>".
std::vector<std::string> Transitions(CLexStateMachine& machine, const char* state)
{
    std::vector<std::string> lines;
    CLexState* from = machine.GetOrCreateState(state);
    const auto line = [&](const CLexTransition* transition) {
        CLQString condition;
        transition->GetConditionText(condition);
        // Eight hex digits and the terminating zero fit with room to spare.
        char value[16];
        std::snprintf(value, sizeof value, "%08x", transition->GetValueLow());
        lines.push_back(std::string(condition.GetText()) + " -> " + transition->GetLexTarget()->GetName() +
                        " " + value);
    };
    for (CLexTransitionsIterator it = from->GetLexTransitions()->CreateIterator(); !it.IsDone(); it.Next())
        line(it.Current());
    // The unconditional transition is kept apart from the list. Its condition text is empty, so
    // its line begins directly with " -> ".
    if (from->GetDefaultTransition() != nullptr)
        line(static_cast<const CLexTransition*>(from->GetDefaultTransition()));
    return lines;
}

TEST(CLexScannerManualTest, PatternOfThreeCharactersGoesThroughTwoGeneratedStates)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "ab[0-9]\n:NUM", "D"));
    CLexStateMachine& machine = MachineOf(*scanner);
    const std::vector<std::string> first = Transitions(machine, "S");
    ASSERT_EQ(first.size(), 1u);
    // The line reads "a -> name value": one character for the condition and four for the arrow put
    // the name at index 5, and it runs to the next space. This works only while the condition
    // prints as a single character.
    const std::string middle = first[0].substr(5, first[0].find(' ', 5) - 5);
    const std::vector<std::string> second = Transitions(machine, middle.c_str());
    ASSERT_EQ(second.size(), 1u);
    const std::string last = second[0].substr(5, second[0].find(' ', 5) - 5);
    std::string names = middle + " " + last;
    // Generated names are renumbered before comparing, so the test does not depend on the numbers
    // the scanner picked.
    EXPECT_EQ(RenameGenerated(names, {{{"S_t"}, "", 0}}), "S_t0 S_t1");
    // The token belongs to the transition that completes the pattern: NUM is token 1, held in the
    // upper 16 bits of the value.
    EXPECT_EQ(Transitions(machine, last.c_str()), std::vector<std::string>{"[0-9] -> D 00010000"});
}

TEST(CLexScannerManualTest, SpecFieldsMakeTheValueAndActionData)
{
    struct Case
    {
        const char* name;
        const char* transitionText;
        std::string expected;
        uint8_t kind;
        int8_t adjust;
        uint8_t counted;
        int32_t count;
    };
    // The value packs the token number into the upper half and the look-ahead into both lower
    // bytes: token 1 with "<2" gives 00010202. The other fields go to the action data. In
    // "ignore:ID+2=3" the word gives kind 3, "+2" the adjustment, and "=3" sets the counted flag
    // and the count. Without a name the token half stays zero.
    const Case cases[] = {
        {"digit with look-ahead", "[0-9]\n:NUM<1", "[0-9] -> D 00010101", 0, 0, 0, 0},
        {"action word and fields", "x\r\nignore:ID+2=3", "x -> D 00010000", 3, 2, 1, 3},
        {"negative adjustment", "y\nother-5", "y -> D 00000000", 0, -5, 0, 0},
        {"unconditional", "@OTHER_\n:NUM<2", " -> D 00010202", 0, 0, 0, 0},
        {"empty pattern", "", " -> D 00000000", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
        ASSERT_TRUE(scanner->AddPatternTransition("S", c.transitionText, "D"));
        CLexStateMachine& machine = MachineOf(*scanner);
        EXPECT_EQ(Transitions(machine, "S"), std::vector<std::string>{c.expected});
        // An unconditional pattern leaves the list empty, and the transition to inspect is then
        // the state's default one.
        const CLQStateTransitions::Node* node = machine.GetLexStart()->GetTransitions()->GetFirst();
        const CLQStateTransition* transition =
            node != nullptr ? node->m_transition : machine.GetStartState()->GetDefaultTransition();
        EXPECT_EQ(transition->GetActionData().m_kind, c.kind);
        EXPECT_EQ(transition->GetActionData().m_adjust, c.adjust);
        EXPECT_EQ(transition->GetActionData().m_counted, c.counted);
        EXPECT_EQ(transition->GetActionData().m_count, c.count);
    }
}

TEST(CLexScannerManualTest, ErrorsAreStickyAndRefuseAdds)
{
    struct Case
    {
        const char* name;
        const char* transitionText;
        int32_t error;
    };
    // The last two rows exceed different ranges: the look-ahead is an unsigned byte, so 300 is too
    // large, while the adjustment is signed and 200 is already above 127.
    const Case cases[] = {
        {"empty class", "a[]", kLexErrorClass},
        {"undefined named condition", "{nothing}", kLexErrorClass},
        {"look-ahead beyond a byte", "a\n<300", kLexErrorClass},
        {"adjustment beyond a byte", "a\n+200", kLexErrorClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
        EXPECT_FALSE(scanner->AddPatternTransition("S", c.transitionText, "D"));
        EXPECT_EQ(scanner->GetError(), c.error);
        // From here on the arguments are valid, so each refusal comes from the stored error alone.
        EXPECT_FALSE(scanner->AddPatternTransition("S", "b", "D"));
        EXPECT_EQ(scanner->NewState(), nullptr);
        EXPECT_EQ(
            scanner->AddConditionTransition(scanner->GetStartState(), scanner->GetEndState(), nullptr, 1),
            nullptr);
        EXPECT_FALSE(
            scanner->AddTransition(scanner->GetStartState(), scanner->GetEndState(), 1, LexTokenEnd::Here));
        EXPECT_TRUE(ScannerText(scanner.get(), scanner->ToText()).IsNull());
        EXPECT_FALSE(scanner->Build(0, LexBuildCheck::None));
        // The refused calls have not replaced the first error.
        EXPECT_EQ(scanner->GetError(), c.error);
    }
}

// Identifiers and "+": the robot delivers tokens with the values the operations give.
void AddIdentifierAndPlus(ILexScannerManual& scanner)
{
    CLQState* identifier = scanner.NewState();
    // Without condition text the new condition starts out empty, and the caller fills it through
    // the returned pointer.
    ILexCondition* letter = scanner.AddConditionTransition(scanner.GetStartState(), identifier, nullptr, 0);
    ASSERT_NE(letter, nullptr);
    letter->AddRange('a', 'z');
    scanner.AddConditionTransition(identifier, identifier, nullptr, 0)->AddRange('a', 'z');
    // Any character that is not a letter ends the identifier. Before keeps that character out of
    // the token, so in "ab+cd" the plus ends "ab" as token 5 and is then scanned again as token 6.
    ASSERT_TRUE(scanner.AddTransition(identifier, scanner.GetEndState(), 5, LexTokenEnd::Before));
    scanner.AddConditionTransition(scanner.GetStartState(), scanner.GetEndState(), nullptr, 6)->AddChar('+');
}

TEST(CLexScannerManualTest, BuildsOnceAndScans)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    AddIdentifierAndPlus(*scanner);
    // There is nothing to run before the build, and asking too early does no harm to the build
    // that follows.
    EXPECT_EQ(scanner->CreateScanRobot(nullptr, 0, 0), nullptr);
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
    EXPECT_EQ(ScanTokens(scanner.get(), "ab+cd").tokens, (std::vector<std::string>{"5 ab", "6 +", "5 cd"}));
    scanner->Clear();
    // Built stays built: the empty machine is not built again.
    EXPECT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
    EXPECT_FALSE(ScanTokens(scanner.get(), "ab").scanned);
}

TEST(CLexScannerManualTest, ConflictNamesStateAndCharacter)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "[a-z]", "W"));
    // The two conditions overlap only in x to z, and they lead to different states. Any of the
    // three characters may be reported, hence the range check below.
    ASSERT_TRUE(scanner->AddPatternTransition("S", "[x-z0-9]", "N"));
    EXPECT_FALSE(scanner->Build(0, LexBuildCheck::Determinism));
    EXPECT_EQ(scanner->GetError(), kLexErrorConflict);
    // The start value is neither a character nor the -1 that means no conflict, so it shows that
    // the call writes its result.
    int32_t character = -2;
    EXPECT_STREQ(scanner->GetInformation()->GetConflict(&character), "S");
    EXPECT_GE(character, 'x');
    EXPECT_LE(character, 'z');
}

// The check refines the partition by every condition itself: transitions on different
// characters do not conflict.
TEST(CLexScannerManualTest, DeterministicMachinePassesTheCheck)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    AddIdentifierAndPlus(*scanner);
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
    ILexScannerInformation* information = scanner->GetInformation();
    int32_t character = -2;
    EXPECT_STREQ(information->GetConflict(&character), "");
    EXPECT_EQ(character, -1);
    EXPECT_EQ(information->GetClassColumns(), 4); // a-z, "+", the rest, and column 0
    // States are numbered from the start state: 0 for the start, 1 for the identifier state, 2 for
    // the end. NextState follows the same order and answers null after the last.
    EXPECT_EQ(information->GetStateNumber(scanner->GetStartState()), 0);
    EXPECT_EQ(information->GetStateNumber(scanner->GetEndState()), 2);
    CLQState* second = information->NextState(scanner->GetStartState());
    EXPECT_EQ(information->GetStateNumber(second), 1);
    EXPECT_EQ(information->NextState(second), scanner->GetEndState());
    EXPECT_EQ(information->NextState(scanner->GetEndState()), nullptr);
    // One entry for each of the four transitions the helper adds.
    EXPECT_EQ(information->GetEntryCount(), 4);
    // An index out of range gets a neutral answer, -1 or an empty text.
    EXPECT_EQ(information->GetEntryTarget(99), -1);
    EXPECT_STREQ(information->GetEntryKindText(99), "");
}

// A transition on each byte from 1 to 255 needs a class of its own beside the class of
// byte 0: more than the class map numbers.
TEST(CLexScannerManualTest, CheckNeedingMoreThan255ClassesFails)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    for (int c = 1; c < 256; ++c) {
        ILexCondition* condition =
            scanner->AddConditionTransition(scanner->GetStartState(), scanner->GetEndState(), nullptr, c);
        ASSERT_NE(condition, nullptr);
        condition->AddChar(static_cast<uint8_t>(c));
    }
    // Adding the transitions succeeds; the limit is met only when the check has to number the
    // classes.
    EXPECT_FALSE(scanner->Build(0, LexBuildCheck::Determinism));
    EXPECT_EQ(scanner->GetError(), kLexErrorClass);
}

// The tables of a checked build: a counted transition with its fallback, token names and
// kinds, and the compiled-table stream.
TEST(CLexScannerManualTest, InformationDescribesTheCompiledEntries)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "x\n:PLAIN", "P"));
    // Both patterns take x from the same state, yet this is no conflict, because a counted
    // transition may stand beside a plain one that serves as its fallback. Here "=2" is the count
    // and "+1" the adjustment.
    ASSERT_TRUE(scanner->AddPatternTransition("S", "x\nignore:COUNTED=2+1", "C"));
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
    ILexScannerInformation* information = scanner->GetInformation();
    ASSERT_EQ(information->GetCountedCount(), 1);
    ASSERT_EQ(information->GetEntryCount(), 1);
    EXPECT_EQ(information->GetCountedValue(1), 2);
    // The fallback is the number of a plain entry, the one leading to P. Counted and plain entries
    // are numbered separately, both from 1.
    EXPECT_EQ(information->GetCountedFallback(1), 1);
    EXPECT_STREQ(information->GetCountedTargetName(1), "C");
    EXPECT_STREQ(information->GetCountedTokenName(1), "COUNTED");
    EXPECT_STREQ(information->GetCountedKindText(1), "ignore");
    EXPECT_EQ(information->GetCountedAdjust(1), 1);
    EXPECT_STREQ(information->GetEntryTargetName(1), "P");
    EXPECT_STREQ(information->GetEntryTokenName(1), "PLAIN");
    EXPECT_STREQ(information->GetEntryKindText(1), "");
    EXPECT_EQ(information->GetTokenNameCount(), 2);
    // Token names are not listed in the order they were added: PLAIN came first.
    EXPECT_STREQ(information->GetTokenName(1), "COUNTED");
    // Class 1 holds every byte but x, class 2 holds x: counted entry 1.
    EXPECT_EQ(information->GetClassEntry(scanner->GetStartState(), 1), 0);
    // The sign tells the two tables apart: a negative number is a counted entry, and 0 means there
    // is no transition.
    EXPECT_EQ(information->GetClassEntry(scanner->GetStartState(), 2), -1);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    EXPECT_TRUE(information->WriteCompiled(stream.Get()));
    EXPECT_GT(stream->GetBytes().size(), 258u);
}

TEST(CLexScannerManualTest, TextsOfTheMachine)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "[a-z]", "I"));
    ASSERT_TRUE(scanner->AddPatternTransition("I", "[a-z]", "I"));
    EXPECT_EQ(ScannerText(scanner.get(), scanner->ToText()).Get(), "[a-z][a-z]*");
    EXPECT_FALSE(ScannerText(scanner.get(), scanner->Dump()).Get().empty());
}

} // namespace
