/*
 * Checks the byte stream that lexer scanners are written to and read from. Some streams come from
 * scanners built out of patterns and are compared byte by byte, or by the tokens they give after
 * being read back; others are put together by hand, with counts and targets that need not match
 * their contents. The fourth header byte picks a state table or a state machine, and both forms
 * share one record layout. Reading gives a scanner even for an unusable stream, so the tests tell
 * the forms apart by its class.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LEX/ILexCondition.h"
#include "LEX/LexErrors.h"
#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/scanners/CLexScannerManual.h"
#include "parsing/scanners/CLexScannerTable.h"
#include "parsing/support/ScanTokens.h"
#include "parsing/support/ScannerPtr.h"

namespace {

// Takes ints so that 0xFF can be listed without a narrowing error, and appends one byte at a time
// so that zeros are kept; a std::string made from a plain literal would end at its first zero.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// The writer must flush once and leave the stream at position 0. The checks are EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::string WriteTable(ILexScanner& scanner, int32_t defaultToken = 0)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    EXPECT_TRUE(scanner.WriteTable(stream.Get(), defaultToken));
    EXPECT_EQ(stream->Tell(), 0);
    EXPECT_EQ(stream->GetFlushCount(), 1);
    return stream->GetBytes();
}

ScannerPtr<ILexScannerManual> ReadScanner(const std::string& bytes)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes, "rb");
    return ScannerPtr<ILexScannerManual>(CreateLexScanner(stream.Get()));
}

// Null also answers false, so a false answer means the machine form only when the pointer is known
// to be set.
bool IsTable(ILexScannerManual* scanner)
{
    return dynamic_cast<CLexScannerTable*>(scanner) != nullptr;
}

// Pins the layout: a 6-byte header, 4 bytes for a state, then records of 22 bytes plus two for
// each range. Numbers are stored low byte first, so the value 1 << 16 appears as 0, 0, 1, 0. The
// end record is also 22 bytes long, so a state takes at least 4 + 22 = 26.
TEST(LexTableStreamTest, WritesTheGoldenBytes)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "a\n:T", "D"));
    const std::string expected =
        "Lex1" + Bytes({2, 0}) +                      // one state, + 1
        Bytes({1, 0, 1, 0}) +                         // state 1, the start
        Bytes({0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) +       // value 1 << 16, not other, not negated
        Bytes({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}) + // action data, one range, to the end state
        "aa" +                                        // the range
        Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) +       // the end record
        Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
    EXPECT_EQ(WriteTable(*scanner), expected);
}

// With the library's debug channel on, writing lists every state and transition.
TEST(LexTableStreamTest, WritingListsTheTableOnTheDebugChannel)
{
    ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
    ASSERT_TRUE(scanner->AddPatternTransition("S", "a\n:T", "D"));
    DebugCapture capture("parsing");
    (void)WriteTable(*scanner);
    const std::string dashes(67, '-');
    // 65536 is token 1 shifted left by 16, and 97 is 'a' at both ends of the range.
    const char* const lines[] = {
        "- State num=1 flag=1\r\n",
        ".   Trans num=0 user_data=65536, is_other=0, cond_not=0, cond_count=1\r\n",
        "    [97,\t97 ]\r\n",
    };
    const std::string& text = capture.GetText();
    size_t at = text.find(dashes + "\r\n");
    ASSERT_NE(at, std::string::npos);
    // Each search starts where the last match began, so the lines must come in this order.
    for (const char* line : lines) {
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }
    EXPECT_NE(text.find(dashes + "\r\n", at), std::string::npos);
}

// The letters match in either case, but the fourth byte must be the character '1', not the value
// 1. Short, foreign and null streams must still give a scanner, of the machine form.
TEST(LexTableStreamTest, HeaderChoosesTheKind)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool table;
    };
    const std::string record = Bytes({1, 0, 1, 0});
    const Case cases[] = {
        {"capitals and the character 1", "LEX1" + Bytes({2, 0}) + record, true},
        {"machine form", "Lex0" + Bytes({2, 0}) + record, false},
        {"the byte 1 is no table", "lex" + Bytes({1, 2, 0}) + record, false},
        {"not a lexer stream", "Lux1" + Bytes({2, 0}), false},
        {"two bytes", "Le", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerManual> scanner = ReadScanner(c.bytes);
        ASSERT_NE(scanner, nullptr);
        EXPECT_EQ(IsTable(scanner.get()), c.table);
    }
    ScannerPtr<ILexScannerManual> none(CreateLexScanner(nullptr));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(IsTable(none.get()));
}

TEST(LexTableStreamTest, MachineFormWhereTheTableCannotHoldTheMachine)
{
    struct Case
    {
        const char* name;
        const char* transitionText;
        char form;
    };
    // Table columns end at 127, so a range reaching 0x80 needs the machine form, as does a negated
    // condition. The other transition has its own flag in the record and fits the table.
    const Case cases[] = {
        {"ASCII ranges", "[a-z]", '1'},
        {"negated condition", "^a", '0'},
        {"range reaching 0x80", "[a-\x80]", '0'},
        {"other transition", "@other_", '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerPtr<ILexScannerManual> scanner = MakeManualScanner();
        ASSERT_TRUE(scanner->AddPatternTransition("S", c.transitionText, "D"));
        EXPECT_EQ(WriteTable(*scanner).substr(0, 4), std::string("Lex") + c.form);
    }
}

// Identifiers, numbers, "+", and blanks that are dropped; then an unknown character.
void AddTokens(ILexScannerManual& scanner)
{
    // A failed ASSERT returns only from this helper; the calling test goes on with the transitions
    // added so far.
    ASSERT_TRUE(scanner.AddPatternTransition("S", "[a-z]", "I"));
    ASSERT_TRUE(scanner.AddPatternTransition("I", "[a-z0-9]", "I"));
    ASSERT_TRUE(scanner.AddPatternTransition("I", "@other_\n:ID<1", "D"));
    ASSERT_TRUE(scanner.AddPatternTransition("S", "[0-9]", "N"));
    ASSERT_TRUE(scanner.AddPatternTransition("N", "[0-9]", "N"));
    ASSERT_TRUE(scanner.AddPatternTransition("N", "@other_\n:NUM<1", "D"));
    ASSERT_TRUE(scanner.AddPatternTransition("S", "+\n:PLUS", "D"));
    const EVActionData dropped{1, 0, 0, 0, 0};
    // The condition is filled in after its transition is added, through the returned pointer. The
    // transition leads from the start state back to itself, so each blank takes it once.
    ILexCondition* blank =
        scanner.AddConditionTransition(scanner.GetStartState(), scanner.GetStartState(), &dropped, 0);
    ASSERT_NE(blank, nullptr);
    blank->AddString(" \n");
}

// The round trip calls this once per text on the same scanner, so a repeated build must succeed
// too. Only the tokens are returned: for "q1+#" the failure at '#' is not reported.
std::vector<std::string> TokensOf(ILexScannerManual& scanner, const char* text)
{
    EXPECT_TRUE(scanner.Build(0, LexBuildCheck::Determinism));
    return ScanTokens(&scanner, text).tokens;
}

// A scanner written, before and after a checked build, and read back gives the same tokens
// in both forms: the table form, and the same bytes read as the machine form.
TEST(LexTableStreamTest, RoundTripKeepsTheTokens)
{
    const char* const texts[] = {"ab 12+c9", "x+ +7 zz\n", "q1+#"};
    for (const bool checkedFirst : {false, true}) {
        SCOPED_TRACE(checkedFirst ? "written after a checked build" : "written first");
        ScannerPtr<ILexScannerManual> original = MakeManualScanner();
        AddTokens(*original);
        if (checkedFirst) {
            ASSERT_TRUE(original->Build(0, LexBuildCheck::Determinism));
        }
        const std::string table = WriteTable(*original);
        ASSERT_EQ(table.substr(0, 4), "Lex1");
        std::string machine = table;
        // Changing this one byte is enough to switch the form, because the records are the same in
        // both.
        machine[3] = '0';
        ScannerPtr<ILexScannerManual> fromTable = ReadScanner(table);
        ScannerPtr<ILexScannerManual> fromMachine = ReadScanner(machine);
        ASSERT_TRUE(IsTable(fromTable.get()));
        ASSERT_FALSE(IsTable(fromMachine.get()));
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            const std::vector<std::string> expected = TokensOf(*original, text);
            // Without this check, three scanners that give no tokens at all would pass as equal.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(TokensOf(*fromTable, text), expected);
            EXPECT_EQ(TokensOf(*fromMachine, text), expected);
        }
    }
}

// A hand-made stream of one state with the given transition records.
std::string Stream(char form, int count, const std::string& states)
{
    // The count is stored as given and not derived from the states, so a test can claim 32767
    // (0xFF, 0x7F) and describe one state. The writer's own count is the number of states + 1.
    return std::string("Lex") + form + Bytes({count & 0xFF, (count >> 8) & 0xFF}) + states;
}

std::string State(int number, int kind)
{
    return Bytes({number & 0xFF, (number >> 8) & 0xFF, kind & 0xFF, (kind >> 8) & 0xFF});
}

// The token goes into bytes 2 and 3, the upper half of the low value, so token 3 is stored as 3 <<
// 16. Ranges are counted in whole pairs: {'d', 'd', 'e'} declares one range and leaves an extra
// byte behind it.
std::string Record(int token, int target, std::initializer_list<int> ranges, bool other = false)
{
    std::string bytes =
        Bytes({0, 0, token & 0xFF, token >> 8, 0, 0, 0, 0, other ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    bytes += Bytes({static_cast<int>(ranges.size() / 2), 0, target & 0xFF, (target >> 8) & 0xFF});
    for (int range : ranges)
        bytes += static_cast<char>(range);
    return bytes;
}

// Closes the transitions of one state; a state without it, such as state 7 below, runs on to the
// end of the stream.
const std::string kEndRecord =
    Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF});

// Null means either that the scanner is not of the table form or that it holds no table.
CLQStateTable* TableOf(ILexScannerManual* scanner)
{
    auto* table = dynamic_cast<CLexScannerTable*>(scanner);
    return table != nullptr ? table->GetTable() : nullptr;
}

TEST(LexTableStreamTest, HostileTablesStayWithinTheStream)
{
    // 32767 rows asked for by a stream that describes one state.
    ScannerPtr<ILexScannerManual> huge =
        ReadScanner(Stream('1', 32767, State(1, 1) + Record(1, 0, {'a', 'a'}) + kEndRecord));
    // The stream has 6 + 4 + 24 + 22 = 56 bytes, enough for one state, so the rows must follow
    // that length and not the claimed count.
    ASSERT_NE(TableOf(huge.get()), nullptr);
    EXPECT_LE(TableOf(huge.get())->GetRowCount(), 3);
    EXPECT_EQ(ScanTokens(huge.get(), "aa").tokens, (std::vector<std::string>{"1 a", "1 a"}));

    // Rows and targets beyond the table, range bytes beyond column 127.
    ScannerPtr<ILexScannerManual> wild =
        ReadScanner(Stream('1', 3,
                           State(1, 1) + Record(1, 0, {'a', 'a', 0x70, 0xFF, 0x80, 0xFF}) +
                               Record(2, 900, {'b', 'b'}) + kEndRecord + State(500, 0) +
                               Record(3, 1, {'c', 'c'}) + kEndRecord + State(0xFFFF, 0) + kEndRecord));
    CLQStateTable* table = TableOf(wild.get());
    ASSERT_NE(table, nullptr);
    // Row 1 keeps what fits: 'a' leads to the end state 0, and the range from 0x70 to 0xFF is cut
    // at column 0x7F. Target 900 has no row, so 'b' stays at -1. 'c' belongs to state 500, outside
    // the table, and must not turn up in row 1.
    EXPECT_EQ(table->GetCell(1, 'a', nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(table->GetCell(1, 0x7F, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(table->GetCell(1, 'b', nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(table->GetCell(1, 'c', nullptr, nullptr, nullptr), -1);

    // A count that asks for no table.
    ScannerPtr<ILexScannerManual> none = ReadScanner(Stream('1', 0xFFFF, State(1, 1) + kEndRecord));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(TableOf(none.get()), nullptr);
    // Without a table there is nothing to scan with, so the robot is null and callers have to
    // check for it.
    EXPECT_EQ(none->CreateScanRobot(nullptr, 0, 0), nullptr);
}

TEST(LexTableStreamTest, HostileMachinesAreReadAsFarAsTheyGo)
{
    // State numbers up to 65535, a state 0 whose transitions are not taken (the end state
    // takes none), ranges that run past the end of the stream.
    const std::string stream =
        Stream('0', 3,
               State(1, 1) + Record(1, 0xFFFF - 1, {'a', 'a'}) + kEndRecord + State(0xFFFE, 0) +
                   Record(2, 0, {'b', 'b'}) + kEndRecord + State(0, 0) + Record(3, 1, {'c', 'c'}) +
                   kEndRecord + State(7, 0) + Record(4, 0, {'d', 'd', 'e'}));
    ScannerPtr<ILexScannerManual> scanner = ReadScanner(stream);
    ASSERT_NE(scanner, nullptr);
    ASSERT_TRUE(scanner->Build(0, LexBuildCheck::Determinism));
    // 'a' goes from state 1 to 65534 with token 1, and 'b' from there to the end state 0 with
    // token 2; scanning then starts again at state 1. Only state 0 lists 'c', and its transitions
    // are not taken, so the scan fails there.
    const ScanResult scan = ScanTokens(scanner.get(), "abc");
    EXPECT_EQ(scan.tokens, (std::vector<std::string>{"1 a", "2 b"}));
    EXPECT_FALSE(scan.scanned);
}

// Every prefix of a valid stream reads without fault, in both forms.
TEST(LexTableStreamTest, TruncatedStreamsReadWithoutFault)
{
    ScannerPtr<ILexScannerManual> original = MakeManualScanner();
    AddTokens(*original);
    std::string table = WriteTable(*original);
    std::string machine = table;
    machine[3] = '0';
    for (const std::string* bytes : {&table, &machine}) {
        // The bound is inclusive, so the empty stream and the whole one are both read. Build and
        // scan results are ignored, since a cut stream may describe too little for either to
        // succeed.
        for (size_t length = 0; length <= bytes->size(); ++length) {
            ScannerPtr<ILexScannerManual> scanner = ReadScanner(bytes->substr(0, length));
            ASSERT_NE(scanner, nullptr);
            (void)scanner->Build(0, LexBuildCheck::Determinism);
            (void)ScanTokens(scanner.get(), "ab 12+");
        }
    }
}

} // namespace
