/*
 * Pins down the CSV text form from both sides, writing rows out and reading text back. The two
 * writing tests compare exact bytes through row helpers, and the quoting test also feeds the
 * expected text to the reader. The other two go through the serializer object and an in-memory
 * stream: one for refused arguments, one for a read.
 */
#include "serializer/plaintext/CLQSerializeCsv.h"

#include <gtest/gtest.h>

#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/plaintext/CLQValueTable.h"
#include "serializer/support/CsvTableText.h"

TEST(CLQSerializeCsvTest, WritesValuesThatNeedNoQuotesAsTheyStand)
{
    struct Case
    {
        const char* name;
        CsvRows rows;
        const char* expected;
    };
    // CR LF stands between rows, not after the last. So {"a", "b"} followed by an empty row gives
    // "a,b\r\n", while no rows give no text.
    const Case cases[] = {
        {"recent colours", {{"255.0.0", "0.128.255"}, {"i16777215"}}, "255.0.0,0.128.255\r\ni16777215"},
        {"second row empty", {{"a", "b"}, {}}, "a,b\r\n"},
        {"no rows", {}, ""},
        {"inner blanks and quote-free marks", {{"a b", "x'y", "#1"}}, "a b,x'y,#1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteCsvRows(c.rows), c.expected);
    }
}

TEST(CLQSerializeCsvTest, QuotesValuesThatWouldNotReadBack)
{
    struct Case
    {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"c:\\d", "\"c:\\\\d\""},
        {"a\r\nb", "\"a\r\nb\""},
        {" a", "\" a\""},
        {"a\t", "\"a\t\""},
        {"\"", "\"\"\"\""},
        {"\xEF\xBB\xBFx", "\"\xEF\xBB\xBFx\""}, // a leading byte-order mark is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(WriteCsvRows({{c.value}}), c.expected);
        // Reading in mode 3 drops blanks before an unquoted value, so " a" comes back whole only
        // because it was quoted.
        EXPECT_EQ(ReadCsvRows(c.expected, 3), CsvRows{{c.value}});
    }
}

TEST(CLQSerializeCsvTest, RefusesWhatIsNoValueTable)
{
    RefPtr<CLQSerializeCsv> serializer = MakeRef<CLQSerializeCsv>(GetSharedCsvRobot());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    EXPECT_FALSE(serializer->Write(nullptr, stream.Get(), nullptr));
    // The serializer is a valid object of the wrong kind.
    EXPECT_FALSE(serializer->Write(serializer.Get(), stream.Get(), nullptr));
    EXPECT_FALSE(serializer->Write(table.Get(), nullptr, nullptr));
    EXPECT_EQ(stream->GetBytes(), "");
}

TEST(CLQSerializeCsvTest, ReadsInModeThree)
{
    RefPtr<CLQSerializeCsv> serializer = MakeRef<CLQSerializeCsv>(GetSharedCsvRobot());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("a, b ,c\r\n\r\n d");
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), nullptr));
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->IsKindOf("IBDValueTable"));
    // The empty line makes no row, and "d" counts without a line end.
    EXPECT_EQ(RowsOfTable(static_cast<IBDValueTable*>(read.Get())), (CsvRows{{"a", "b ", "c"}, {"d"}}));
}
