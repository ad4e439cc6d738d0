/*
 * Checks the binary form of a table by writing one to a memory stream and reading the bytes back,
 * whole, cut short or altered. The helpers build a small two-field table, turn it into bytes and
 * turn bytes into a table, so the tests can work on plain strings. The cut tests depend on the
 * layout: name, title, owner, fields, record count, then the records, each text behind a two-byte
 * length. A read that runs out of bytes keeps the parts it has completed.
 */
#include "serializer/CLQSerializeTableData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"

namespace {

// A table "people" titled "People" of two text fields and the given records.
RefPtr<CLQTableData> MakePeopleTable(const std::vector<std::vector<const char*>>& records)
{
    RefPtr<CLQTableData> table = MakeRef<CLQTableData>("people", 0u);
    table->SetTitle("People");
    // A negative number checks that the sign survives the trip through the stream's narrower
    // field.
    table->SetUserValue(static_cast<uintptr_t>(-7));
    (void)table->GetFieldList()->AddField("name", BDFieldKind::Text, BDFieldNames::Unique);
    (void)table->GetFieldList()->AddField("town", BDFieldKind::Text, BDFieldNames::Unique);
    for (const std::vector<const char*>& cells : records) {
        // Two cells match the two fields, so no entry of records may hold more than two texts.
        RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(2);
        for (size_t column = 0; column < cells.size(); ++column)
            record->SetText(static_cast<int>(column), cells[column]);
        (void)table->AddRecord(record.Get());
    }
    return table;
}

std::string WriteTableBytes(IBDTableData* table)
{
    RefPtr<CLQSerializeTableData> serializer = MakeRef<CLQSerializeTableData>();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    // EXPECT, not ASSERT, because ASSERT may only be used in functions returning void. A failed
    // write marks the test as failed and the bytes are still returned.
    EXPECT_TRUE(serializer->Write(table, stream.Get(), nullptr));
    return stream->GetBytes();
}

RefPtr<IBDTableData> ReadTableBytes(const std::string& bytes)
{
    RefPtr<CLQSerializeTableData> serializer = MakeRef<CLQSerializeTableData>();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    IQXVObject* read = serializer->Read(stream.Get(), nullptr);
    // Adopt takes over the reference that Read hands out. A read that makes no table gives an
    // empty pointer, so callers test the result before using it.
    return RefPtr<IBDTableData>::Adopt(static_cast<IBDTableData*>(read));
}

std::vector<std::vector<std::string>> RecordTexts(IBDTableData* table)
{
    std::vector<std::vector<std::string>> texts;
    for (int i = 0; i < table->GetRecordCount(); ++i) {
        IBDRecordData* record = table->GetRecord(i);
        // Columns 0 and 1 are read without a check, so the table needs both fields.
        texts.push_back({record->GetText(0), record->GetText(1)});
    }
    return texts;
}

// The last town starts with a two-byte UTF-8 character, so lengths count bytes and not characters:
// "\xC3\x85re" takes four.
const std::vector<std::vector<const char*>> kPeople = {{"Ann", "Oslo"}, {"Bo", "Rome"}, {"Cy", "\xC3\x85re"}};

} // namespace

TEST(CLQSerializeTableDataTest, TableReadsBackEqual)
{
    RefPtr<CLQTableData> table = MakePeopleTable(kPeople);
    RefPtr<IBDTableData> read = ReadTableBytes(WriteTableBytes(table.Get()));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetName(), "people");
    EXPECT_STREQ(read->GetTitle(), "People");
    // The stream keeps four bytes of the value, so only the low 32 bits are compared. This holds
    // whether the upper half of a 64-bit value comes back as zeros or ones.
    EXPECT_EQ(static_cast<int32_t>(read->GetUserValue()), -7);
    IBDFieldList* fields = read->GetFieldList();
    ASSERT_EQ(fields->GetCount(), 2);
    EXPECT_STREQ(fields->GetName(0), "name");
    EXPECT_STREQ(fields->GetName(1), "town");
    EXPECT_EQ(fields->GetKind(0), BDFieldKind::Text);
    EXPECT_EQ(fields->GetKind(1), BDFieldKind::Text);
    EXPECT_EQ(RecordTexts(read.Get()), RecordTexts(table.Get()));
    EXPECT_EQ(read->GetRecordCount(), 3);
}

TEST(CLQSerializeTableDataTest, StreamCutInsideSecondRecordKeepsTheFirst)
{
    const std::string whole = WriteTableBytes(MakePeopleTable(kPeople).Get());
    // The same header and first record, so its length is where the second record begins.
    const size_t secondRecord = WriteTableBytes(MakePeopleTable({kPeople[0]}).Get()).size();
    // Three bytes into the second record are the length of "Bo" and its "B". The record is cut
    // inside its first text, so it is dropped as a whole.
    RefPtr<IBDTableData> read = ReadTableBytes(whole.substr(0, secondRecord + 3));
    ASSERT_TRUE(read);
    EXPECT_EQ(RecordTexts(read.Get()), (std::vector<std::vector<std::string>>{{"Ann", "Oslo"}}));
}

TEST(CLQSerializeTableDataTest, CutsInTheHeaderKeepWhatWasRead)
{
    const std::string whole = WriteTableBytes(MakePeopleTable(kPeople).Get());
    // name: 2 + 6 bytes, title: 2 + 6, owner: 4.
    struct Case
    {
        const char* name;
        size_t length;
        bool made;
        const char* title;
        int fields;
    };
    // A table exists once its name is complete: 5 bytes are the length and "peo", which give
    // nothing, while 8 bytes give an untitled table. Later cuts leave the table standing with what
    // came before them.
    const Case cases[] = {
        {"nothing", 0, false, "", 0},
        {"inside the name", 5, false, "", 0},
        {"after the name", 8, true, "", 0},
        {"after the title", 16, true, "People", 0},
        {"after the owner", 20, true, "People", 0},
        {"inside the second field", 31, true, "People", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDTableData> read = ReadTableBytes(whole.substr(0, c.length));
        ASSERT_EQ(static_cast<bool>(read), c.made);
        if (!read)
            continue;
        EXPECT_STREQ(read->GetTitle(), c.title);
        EXPECT_EQ(read->GetFieldList()->GetCount(), c.fields);
        EXPECT_EQ(read->GetRecordCount(), 0);
    }
}

TEST(CLQSerializeTableDataTest, HugeRecordCountStopsAtTheStreamsEnd)
{
    std::string bytes = WriteTableBytes(MakePeopleTable({}).Get());
    // With no records, the table's bytes end with the four-byte record count, which is removed
    // here to be replaced.
    bytes.resize(bytes.size() - 4);
    bytes += std::string("\xFF\xFF\xFF\x7F", 4); // 2^31 - 1 records
    // The literals are split because "\x00ab" would be read as one hex escape. The length of 10 is
    // passed because the zero bytes would end a plain string early. After the record "ab", "cd"
    // comes a length of 1 with no byte behind it, so the second record is not kept.
    bytes += std::string("\x02\x00"
                         "ab"
                         "\x02\x00"
                         "cd"
                         "\x01\x00",
                         10);
    RefPtr<IBDTableData> read = ReadTableBytes(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(RecordTexts(read.Get()), (std::vector<std::vector<std::string>>{{"ab", "cd"}}));
}

TEST(CLQSerializeTableDataTest, WriteRefusesWhatIsNoTable)
{
    RefPtr<CLQSerializeTableData> serializer = MakeRef<CLQSerializeTableData>();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    RefPtr<CLQTableData> table = MakePeopleTable({});
    EXPECT_FALSE(serializer->Write(nullptr, stream.Get(), nullptr));
    EXPECT_FALSE(serializer->Write(table.Get(), nullptr, nullptr));
    EXPECT_FALSE(serializer->Write(serializer.Get(), stream.Get(), nullptr));
    EXPECT_EQ(stream->GetBytes(), "");
    EXPECT_EQ(serializer->Read(nullptr, nullptr), nullptr);
}
