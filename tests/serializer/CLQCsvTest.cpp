/*
 * Feeds small CSV texts to the value table reader and compares the rows that come back with the
 * rows expected, case by case. The table-driven tests pass their cases through one helper, which
 * reads a text in a given blank mode and compares whole tables. Two tests call the reader
 * directly, one to pass no stream and one to count heap blocks. Another goes the opposite way: it
 * writes random rows as text and requires the reader to return them unchanged.
 */
#include "serializer/plaintext/CLQCsv.h"

#include <gtest/gtest.h>

#include <random>

#include "BD/IBDValueTable.h"
#include "common/object/RefPtr.h"

#include "common/support/TestMemoryStream.h"
#include "resource/support/HeapWorkCounter.h"
#include "serializer/support/CsvTableText.h"

namespace {

// One text, the blank mode to read it in and the rows it must give. The text is a C string, so it
// ends at its first NUL.
struct CsvReadCase
{
    const char* name;
    const char* text;
    uint8_t mode;
    CsvRows expected;
};

void ExpectCsvReads(const CsvReadCase& c)
{
    // The mode is widened to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(testing::Message() << c.name << " (mode " << int{c.mode} << ")");
    EXPECT_EQ(ReadCsvRows(c.text, c.mode), c.expected);
}

} // namespace

TEST(CLQCsvTest, ReadsLinesOfValues)
{
    // A last line needs no line end to count as a row, and a line end after the last row adds
    // none.
    const CsvReadCase cases[] = {
        {"two lines", "a,b\r\nc", 3, {{"a", "b"}, {"c"}}},
        {"LF line ends", "a,b\nc\n", 3, {{"a", "b"}, {"c"}}},
        {"CR line ends", "a\rb\rc", 3, {{"a"}, {"b"}, {"c"}}},
        {"empty lines make no rows", "\r\n\r\na\r\n\n\r\nb\r\n\r\n", 3, {{"a"}, {"b"}}},
        {"nothing", "", 3, {}},
        {"blanks inside a value stay", "a b\tc,d", 3, {{"a b\tc", "d"}}},
        {"UTF-8", "\xC3\xA9t\xC3\xA9,\xE2\x82\xAC", 3, {{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC"}}},
    };
    for (const CsvReadCase& c : cases)
        ExpectCsvReads(c);
}

TEST(CLQCsvTest, BlankModesTreatEdgeBlanks)
{
    // The same text under different modes shows what each drops: "a  ,b\t" loses its trailing
    // blanks in mode 2 and keeps them in mode 3, while " b" loses its leading blank in 3 but not
    // in 0 or 2. A line of spaces still makes a row in mode 3, unlike an empty line.
    const CsvReadCase cases[] = {
        {"leading blank dropped", "a, b", 3, {{"a", "b"}}},
        {"leading blank kept", "a, b", 0, {{"a", " b"}}},
        {"leading blank kept in mode 2", "a, b", 2, {{"a", " b"}}},
        {"trailing blanks removed", "a  ,b\t\r\n", 2, {{"a", "b"}}},
        {"trailing blanks kept", "a  ,b\t\r\n", 3, {{"a  ", "b\t"}}},
        {"trailing blanks kept in mode 0", "a  ,b", 0, {{"a  ", "b"}}},
        {"line of spaces is one empty value", "   \r\nx", 3, {{""}, {"x"}}},
        {"line of spaces kept in mode 0", "   \r\nx", 0, {{"   "}, {"x"}}},
        {"blank before a quoted value", "a, \"b c\"", 3, {{"a", "b c"}}},
        {"modes 1 and 4 drop like 3", "x,\t y", 1, {{"x", "y"}}},
        {"mode 4", "x,\t y", 4, {{"x", "y"}}},
    };
    for (const CsvReadCase& c : cases)
        ExpectCsvReads(c);
}

TEST(CLQCsvTest, QuotedValues)
{
    // A quote opens a quoted part only at the start of a value. In ab"c,d""e the quotes are plain
    // characters, so the comma splits and the doubled quote stays two; within a quoted part it
    // gives one.
    const CsvReadCase cases[] = {
        {"two quoted values", "\"a\",\"b\"", 3, {{"a", "b"}}},
        {"doubled quote gives one", "\"x\"\"y\"", 3, {{"x\"y"}}},
        {"only a doubled quote", "\"\"\"\"", 3, {{"\""}}},
        {"empty quoted value", "\"\",a", 3, {{"", "a"}}},
        {"backslash keeps the next character", "\"a\\,b\\\\c\\d\"", 3, {{"a,b\\cd"}}},
        {"comma and line end inside quotes", "\"a,b\r\nc\",d", 3, {{"a,b\r\nc", "d"}}},
        {"quoted and plain parts join", "ab\"c,d\"\"e,\"f\"g", 3, {{"ab\"c", "d\"\"e", "fg"}}},
        {"chars keep a quote after the first character", "a\"b", 3, {{"a\"b"}}},
    };
    for (const CsvReadCase& c : cases)
        ExpectCsvReads(c);
}

TEST(CLQCsvTest, EmptyValuesBetweenCommas)
{
    // Commas separate values, so n commas on a line give n + 1 values: ",," gives three empty
    // ones.
    const CsvReadCase cases[] = {
        {"two commas", "a,,b\r\nc,d", 3, {{"a", "", "b"}, {"c", "d"}}},
        {"leading comma", ",a", 3, {{"", "a"}}},
        {"trailing comma", "a,\r\nb", 3, {{"a", ""}, {"b"}}},
        {"only commas", ",,", 3, {{"", "", ""}}},
        {"only commas in mode 0", ",,", 0, {{"", "", ""}}},
    };
    for (const CsvReadCase& c : cases)
        ExpectCsvReads(c);
}

TEST(CLQCsvTest, MissingStreamGivesEmptyTable)
{
    RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(ReadValueTable(nullptr, 3, nullptr));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 0);
}

TEST(CLQCsvTest, RandomTablesReadBackAsWritten)
{
    // Values from pieces that each need the writer's care, rows of one to five values.
    const char* const pieces[] = {"a",        "Zz9",          ",",    "\"",   "\\", "\r",
                                  "\n",       "\r\n",         " ",    "\t",   "",   "x y",
                                  "\xC3\xA9", "\xE2\x82\xAC", "\"\"", "\\\\", "'",  "#"};
    // A fixed seed, and remainders instead of a library distribution, give the same tables on
    // every run and platform.
    std::mt19937 random(115);
    for (int round = 0; round < 200; ++round) {
        CsvRows rows(random() % 6);
        for (std::vector<std::string>& row : rows) {
            // At least one value a row, since a row without values would have no line to be read
            // back from. A row may still be one empty value, which the writer must keep distinct
            // from an empty line.
            row.resize(1 + random() % 5);
            for (std::string& value : row) {
                const int length = static_cast<int>(random() % 5);
                for (int i = 0; i < length; ++i)
                    value += pieces[random() % std::size(pieces)];
            }
        }
        const std::string text = WriteCsvRows(rows);
        SCOPED_TRACE(text);
        // Mode 3 drops leading blanks of plain values, so a value such as " a" survives only if
        // the writer protects it.
        EXPECT_EQ(ReadCsvRows(text, 3), rows);
    }
}

// Heap blocks counted, not time: a row of four values, six of whose tokens carry text, costs
// its four values, the row and the row's array, and no block for the text of each token
// (twelve blocks a row while each token's text was a block).
TEST(CLQCsvTest, TokenTextsTakeNoBlocksOfTheirOwn)
{
    const auto read = [](int rows) {
        std::string text;
        for (int row = 0; row < rows; ++row)
            text += "ab,\"c\"\"d\",e f,gh\r\n";
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
        // Counting starts once the text and its stream exist, and stops before the table is
        // checked, so only the reading is measured.
        const HeapWorkCounter counter;
        RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(ReadValueTable(stream.Get(), 3, nullptr));
        const uint64_t blocks = counter.Get().m_blocks;
        EXPECT_EQ(table->GetRowCount(), rows);
        EXPECT_EQ(table->GetValueCount(rows - 1), 4);
        return blocks;
    };
    (void)read(1); // the shared robot builds its scanner and grammar on first use
    const uint64_t few = read(1000);
    const uint64_t many = read(4000);
    constexpr uint64_t kBlocksPerRow = 6;
    // Beside the rows' blocks, the table's and the reader's arrays take a few more as they
    // double: a handful for the whole text, not one a row.
    constexpr uint64_t kGrowthBlocks = 16;
    EXPECT_LE(few, kBlocksPerRow * 1000 + 4 * kGrowthBlocks) << few << " blocks for 1000 rows";
    // Subtracting the shorter run cancels the costs both share, leaving 3000 rows: at most 6 *
    // 3000 + 16 = 18016 blocks.
    EXPECT_LE(many - few, kBlocksPerRow * 3000 + kGrowthBlocks)
        << few << " blocks for 1000 rows, " << many << " for 4000";
}
