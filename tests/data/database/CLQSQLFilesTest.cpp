/*
 * Drives a database through real files in a temporary folder and compares results, in-memory dumps
 * and the bytes on disk. Table definitions go to the database file on Save, while an insert writes
 * to the record file of its table. Several tests open a second database object on the same path,
 * since the first could answer from memory. The cases cover the stored bytes, the result codes of
 * insert and delete, index lookups, repeated reads, added fields and refused names.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "BD/IBDRecordSet.h"
#include "BD/IBDTableIndex.h"
#include "data/support/DatabaseFixture.h"

using namespace std::string_literals;

namespace {

class FileDatabaseFiles : public DatabaseFixture
{
protected:
    // T (id int, name text), unique index ix on id.
    IBDTableData* DefineSmallTable(IBDDataAccess* database)
    {
        IBDTableData* table = DefineTable(
            database, "T", {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}}, {{"ix", true, {"id"}}});
        table->SetTitle("Title");
        return table;
    }
};

// Returns 0 when the file can't be examined. A file newly created and renamed over the old one has
// another inode number, so comparing the number before and after tells whether the file was
// replaced.
ino_t InodeOf(const std::string& path)
{
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(FileDatabaseFiles, SaveAndFirstInsertsWriteTheGoldenBytes)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = DefineSmallTable(database.Get());
    ASSERT_EQ(database->Save(), kBDWriteDone);
    // The s suffix builds a std::string with the literal's full length, so the zero bytes inside
    // it count in the comparison.
    EXPECT_EQ(ReadFileBytes(DatabasePath()), "\x01\x00T\x05\x00Title"
                                             "\x02\x00\x00\x00\x02id\x01\x04name\x00"
                                             "\x01\x00\x00\x00"
                                             "\x01\x00\x00\x00\x02ix\x01\x02id"s);

    ASSERT_EQ(
        database->Insert(table, MakeRecord(table, {"7", "ab"}).Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
        kBDWriteDone);
    // The literal is split before ab because a hex escape takes in as many hex digits as follow;
    // \x00ab in one piece would be a single escape.
    EXPECT_EQ(ReadFileBytes(TablePath("T")), "\x02\x00\x00\x00\x07\x00\x00\x00\x02\x00"
                                             "ab"s);
    ASSERT_EQ(
        database->Insert(table, MakeRecord(table, {"8", "c"}).Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
        kBDWriteDone);
    // These bytes begin with the whole of the previous expectation, so the second insert must
    // leave what is there and add its record at the end.
    EXPECT_EQ(ReadFileBytes(TablePath("T")), "\x02\x00\x00\x00\x07\x00\x00\x00\x02\x00"
                                             "ab\x08\x00\x00\x00\x01\x00"
                                             "c"s);
}

TEST_F(FileDatabaseFiles, EveryKindSurvivesARewriteAndAReopen)
{
    std::string before;
    {
        RefPtr<IBDDataAccess> database = OpenDatabase();
        IBDTableData* table = DefineTable(database.Get(), "Kinds",
                                          {{"t", BDFieldKind::Text},
                                           {"i", BDFieldKind::Int},
                                           {"l", BDFieldKind::Int64},
                                           {"d", BDFieldKind::Double},
                                           {"b", BDFieldKind::Binary}},
                                          {{"byI", true, {"i"}}, {"byT", false, {"t", "l"}}});
        table->SetTitle("every kind");
        DefineTable(database.Get(), "Other", {{"name", BDFieldKind::Text}}, {{"n", true, {"name"}}});
        ASSERT_EQ(database->Save(), kBDWriteDone);
        // The values sit at the edges: empty text and bytes, negative numbers, 1LL << 40 which
        // needs more than 32 bits, and bytes with a zero in front that would end a C string.
        const struct
        {
            const char* text;
            int32_t number;
            int64_t wide;
            double real;
            int precision;
            std::string bytes;
        } rows[] = {
            {"", -5, -1234567890123LL, 1.234567891, 9, ""},
            {"two", 2, 1LL << 40, -0.5, 0, "\x00\x01\xff"s},
            {"three", 3, 0, 1e300, 127, "x"},
        };
        for (const auto& row : rows) {
            RefPtr<IBDRecordData> record = MakeRecord(table, {});
            record->SetText(0, row.text);
            record->SetInt(1, row.number);
            record->SetInt64(2, row.wide);
            record->SetDouble(3, row.real, row.precision);
            record->SetBinary(4, row.bytes.data(), static_cast<int>(row.bytes.size()));
            ASSERT_EQ(database->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
                      kBDWriteDone);
        }
        // A replace rewrites the whole file.
        RefPtr<IBDRecordData> changed = MakeRecord(table, {"TWO", "2", "9", "9.5", "yz"});
        // The unique index byI finds the row with i = 2, so TWO takes the place of two.
        ASSERT_EQ(database->Insert(table, changed.Get(), BDOnDuplicate::Replace, BDOnNewKey::Add),
                  kBDWriteReplaced);
        before = DumpAll(database.Get());
    }
    RefPtr<IBDDataAccess> reopened = OpenDatabase();
    // Stored as Kinds and asked for in capitals: the lookup ignores case.
    IBDTableData* kinds = reopened->FindTable("KINDS");
    ASSERT_NE(kinds, nullptr);
    EXPECT_FALSE(kinds->IsLoaded());
    // A table just read must not count as changed, or the Save below would write the file again.
    EXPECT_FALSE(kinds->IsModified());
    EXPECT_FALSE(kinds->GetFieldList()->IsModified());
    const ino_t inode = InodeOf(DatabasePath());
    const std::string bytes = ReadFileBytes(DatabasePath());
    EXPECT_EQ(reopened->Save(), kBDWriteDone);
    EXPECT_EQ(InodeOf(DatabasePath()), inode) << "a save with nothing changed wrote the file";
    EXPECT_EQ(ReadFileBytes(DatabasePath()), bytes);
    EXPECT_EQ(DumpAll(reopened.Get()), before);
    // Two dumps that both lose a value would still be equal, so the first row is also looked for
    // in written-out form.
    EXPECT_NE(before.find("'',-5,-1234567890123L,1.234567891/9,<>"), std::string::npos) << before;
}

TEST_F(FileDatabaseFiles, WritingOperationsAnswerAsDocumented)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = DefineSmallTable(database.Get());
    ASSERT_EQ(database->Save(), kBDWriteDone);
    for (const char* id : {"1", "2", "3"})
        ASSERT_EQ(database->Insert(table, MakeRecord(table, {id, "n"s + id}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDone);
    const std::string written = ReadFileBytes(TablePath("T"));

    struct Case
    {
        const char* what;
        std::string id;
        BDOnDuplicate onDuplicate;
        // Refuse turns the insert into an update only: id 9 is not in the index, so it fails,
        // while id 2 is found and onDuplicate decides.
        BDOnNewKey onNewKey;
        int result;
        const char* records; // afterwards
    } const cases[] = {
        {"duplicate kept", "2", BDOnDuplicate::Keep, BDOnNewKey::Add, kBDWriteDuplicate,
         "1,'n1'\n2,'n2'\n3,'n3'\n"},
        {"new key refused", "9", BDOnDuplicate::Replace, BDOnNewKey::Refuse, kBDWriteFailed,
         "1,'n1'\n2,'n2'\n3,'n3'\n"},
        {"duplicate kept, update only", "2", BDOnDuplicate::Keep, BDOnNewKey::Refuse, kBDWriteDuplicate,
         "1,'n1'\n2,'n2'\n3,'n3'\n"},
    };
    // The cases share one database, which works because each must leave the records and the file
    // as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(database->Insert(table, MakeRecord(table, {c.id, "new"}).Get(), c.onDuplicate, c.onNewKey),
                  c.result);
        EXPECT_EQ(DumpRecords(table), c.records);
        EXPECT_EQ(ReadFileBytes(TablePath("T")), written);
    }

    // A replace writes the new values where the old record was.
    EXPECT_EQ(database->Insert(table, MakeRecord(table, {"2", "new"}).Get(), BDOnDuplicate::Replace,
                               BDOnNewKey::Refuse),
              kBDWriteReplaced);
    // A fresh object loads the file, so this shows the order of records on disk: 2 is still
    // between 1 and 3.
    RefPtr<IBDDataAccess> fresh = OpenDatabase();
    fresh->LoadTableByName("T");
    EXPECT_EQ(DumpRecords(fresh->FindTable("T")), "1,'n1'\n2,'new'\n3,'n3'\n");

    // A delete that matches nothing changes nothing.
    const std::string replaced = ReadFileBytes(TablePath("T"));
    // Delete reports kBDWriteFailed both when no record has the key and when no index fits the
    // key.
    EXPECT_EQ(database->Delete("T", IntKey("id", 42).Get()), kBDWriteFailed);
    EXPECT_EQ(database->Delete("T", IntKey("name", 1).Get()), kBDWriteFailed) << "no index over name";
    EXPECT_EQ(ReadFileBytes(TablePath("T")), replaced);
    EXPECT_EQ(database->Delete("T", IntKey("id", 1).Get()), kBDWriteDone);
    EXPECT_EQ(DumpRecords(table), "2,'new'\n3,'n3'\n");
}

TEST_F(FileDatabaseFiles, KeyBagsFindAnIndexOnlyInItsKeyOrder)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = DefineTable(database.Get(), "P", {{"a", BDFieldKind::Int}, {"b", BDFieldKind::Int}},
                                      {{"ab", false, {"a", "b"}}});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(database->Insert(table, MakeRecord(table, {"1", "2"}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDone);
    // The index ab is over a, then b. The same pair given as b, a finds 0 records, and so does a
    // alone, although three records match by value.
    EXPECT_EQ(database->CountMatches("P", KeyOf({{"a", 1}, {"b", 2}}).Get()), 3);
    EXPECT_EQ(database->CountMatches("P", KeyOf({{"b", 2}, {"a", 1}}).Get()), 0);
    EXPECT_EQ(database->CountMatches("P", KeyOf({{"a", 1}}).Get()), 0);
    RefPtr<IBDRecordSet> found =
        RefPtr<IBDRecordSet>::Adopt(database->Query("P", KeyOf({{"a", 1}, {"b", 2}}).Get()));
    EXPECT_EQ(found->GetCount(), 3);
    // A null key asks for the whole table.
    RefPtr<IBDRecordSet> all = RefPtr<IBDRecordSet>::Adopt(database->Query("P", nullptr));
    EXPECT_EQ(all->GetCount(), 3);
    // An unknown table gives null and not an empty record set, so a caller has to check before
    // using the result.
    EXPECT_EQ(database->Query("missing", nullptr), nullptr);
}

// Each read of the database file after the first meets the indexes the first one made: the
// table keeps one index per stored definition, under the stored name and flag and still
// holding the loaded records, and a save writes the file as it was.
TEST_F(FileDatabaseFiles, ReadingAnEntryAgainKeepsOneIndexPerDefinition)
{
    {
        RefPtr<IBDDataAccess> database = OpenDatabase();
        IBDTableData* table =
            DefineTable(database.Get(), "T", {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}},
                        {{"ix", true, {"id"}}, {"byName", false, {"name"}}});
        ASSERT_EQ(database->Save(), kBDWriteDone);
        for (const auto& [id, name] : {std::pair{"1", "a"}, {"2", "b"}, {"3", "b"}})
            ASSERT_EQ(database->Insert(table, MakeRecord(table, {id, name}).Get(), BDOnDuplicate::Keep,
                                       BDOnNewKey::Add),
                      kBDWriteDone);
    }
    const std::string once = ReadFileBytes(DatabasePath());
    const std::string records = ReadFileBytes(TablePath("T"));
    const struct
    {
        const char* what;
        std::function<bool(IBDDataAccess*, const std::string&)> read;
    } ways[] = {
        {"reload", [](IBDDataAccess* database, const std::string&) { return database->Reload(); }},
        {"open again",
         [](IBDDataAccess* database, const std::string& path) { return database->Open(path.c_str()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        RefPtr<IBDDataAccess> database = OpenDatabase();
        IBDTableData* table = database->FindTable("T");
        ASSERT_EQ(database->LoadTableByName("T"), 3);
        // Changed in memory; each read puts back the stored name and flag.
        table->GetIndex(0)->SetName("renamed");
        // Clears the unique flag, so IsUnique below holds only if a read has set it again.
        table->GetIndex(0)->SetKind(0);
        for (int read = 1; read <= 3; ++read) {
            ASSERT_TRUE(way.read(database.Get(), DatabasePath()));
            // Two definitions are stored. If a read added indexes instead of reusing them, the
            // count would be 4 after the first one.
            ASSERT_EQ(table->GetIndexCount(), 2) << "after read " << read;
        }
        EXPECT_STREQ(table->GetIndex(0)->GetName(), "ix");
        EXPECT_TRUE(table->GetIndex(0)->IsUnique());
        EXPECT_EQ(database->CountMatches("T", TextKey("name", "b").Get()), 2);
        EXPECT_EQ(database->Insert(table, MakeRecord(table, {"2", "c"}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDuplicate)
            << "the unique index still holds the records loaded before the reads";
        table->SetModified(true); // make the save write
        EXPECT_EQ(database->Save(), kBDWriteDone);
        EXPECT_EQ(ReadFileBytes(DatabasePath()), once);
        EXPECT_EQ(ReadFileBytes(TablePath("T")), records);
    }
}

TEST_F(FileDatabaseFiles, AFieldAddedAfterRecordsGivesOldRecordsAnEmptyCell)
{
    {
        RefPtr<IBDDataAccess> database = OpenDatabase();
        IBDTableData* table =
            DefineTable(database.Get(), "F",
                        {{"id", BDFieldKind::Int}, {"a", BDFieldKind::Text}, {"b", BDFieldKind::Int}},
                        {{"ix", true, {"id"}}});
        ASSERT_EQ(database->Save(), kBDWriteDone);
        for (const char* id : {"1", "2", "3"})
            ASSERT_EQ(database->Insert(table, MakeRecord(table, {id, "x", "5"}).Get(), BDOnDuplicate::Keep,
                                       BDOnNewKey::Add),
                      kBDWriteDone);
        (void)table->GetFieldList()->AddField("c", BDFieldKind::Text, BDFieldNames::Unique);
        // The longer definition has to be on disk before the reopen, since the reopened database
        // knows just the stored fields.
        ASSERT_EQ(database->Save(), kBDWriteDone);
        ASSERT_EQ(database->Insert(table, MakeRecord(table, {"4", "y", "6", "new"}).Get(),
                                   BDOnDuplicate::Keep, BDOnNewKey::Add),
                  kBDWriteDone);
    }
    RefPtr<IBDDataAccess> reopened = OpenDatabase();
    EXPECT_EQ(reopened->LoadTableByName("F"), 4);
    // The three old records have no value for c and show an empty text, while record 4, written
    // after the change, keeps new.
    EXPECT_EQ(DumpRecords(reopened->FindTable("F")), "1,'x',5,''\n2,'x',5,''\n3,'x',5,''\n4,'y',6,'new'\n");
}

TEST_F(FileDatabaseFiles, AReplaceMovesTheRecordInEveryIndex)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table =
        DefineTable(database.Get(), "U", {{"a", BDFieldKind::Int}, {"b", BDFieldKind::Text}},
                    {{"A", true, {"a"}}, {"B", true, {"b"}}});
    // No Save comes before this insert: a table can take records while its definition is still
    // unsaved.
    ASSERT_EQ(
        database->Insert(table, MakeRecord(table, {"1", "old"}).Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
        kBDWriteDone);
    // The match is found through A, as a = 1 exists, while the key in B changes from old to moved.
    ASSERT_EQ(database->Insert(table, MakeRecord(table, {"1", "moved"}).Get(), BDOnDuplicate::Replace,
                               BDOnNewKey::Add),
              kBDWriteReplaced);
    EXPECT_EQ(database->CountMatches("U", TextKey("b", "old").Get()), 0);
    EXPECT_EQ(database->CountMatches("U", TextKey("b", "moved").Get()), 1);
    // a = 2 is new to A, but moved is taken in B: a clash in one unique index is enough.
    EXPECT_EQ(database->Insert(table, MakeRecord(table, {"2", "moved"}).Get(), BDOnDuplicate::Keep,
                               BDOnNewKey::Add),
              kBDWriteDuplicate);
    EXPECT_EQ(
        database->Insert(table, MakeRecord(table, {"3", "old"}).Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
        kBDWriteDone);
}

TEST_F(FileDatabaseFiles, NamesBeyondTheirLimitsAreRefused)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = DefineSmallTable(database.Get());
    ASSERT_EQ(database->Save(), kBDWriteDone);
    const std::string saved = ReadFileBytes(DatabasePath());

    const std::string longField(128, 'f');
    (void)table->GetFieldList()->AddField(longField.c_str(), BDFieldKind::Int, BDFieldNames::Unique);
    // A field name of 128 characters makes the whole save fail, and the file keeps its last saved
    // bytes.
    EXPECT_EQ(database->Save(), kBDWriteFailed);
    EXPECT_EQ(ReadFileBytes(DatabasePath()), saved);

    // The longest text a record can store is 32767 characters: 32768 is refused and leaves the
    // table empty, 32767 goes in.
    RefPtr<IBDRecordData> record = MakeRecord(table, {"1", std::string(32768, 't')});
    EXPECT_EQ(database->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteFailed);
    EXPECT_EQ(table->GetRecordCount(), 0);
    record->SetText(1, std::string(32767, 't').c_str());
    EXPECT_EQ(database->Insert(table, record.Get(), BDOnDuplicate::Keep, BDOnNewKey::Add), kBDWriteDone);
}

TEST_F(FileDatabaseFiles, TableNamesThatWouldNameOtherFilesAreRefused)
{
    RefPtr<IBDDataAccess> database = OpenDatabase();
    const std::string tooLong(32768, 'n');
    // Names that are empty, made of one or two dots alone, hold a separator, a colon or a control
    // character, or are longer than 32767.
    const char* const refused[] = {"", ".", "..", "../x", "a/b", "a\\b", "c:x", "tab\there", tooLong.c_str()};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(database->CreateTable(name), nullptr);
    }
    // A dot is accepted when the name has other characters too, and 32767 is the longest length
    // accepted.
    EXPECT_NE(database->CreateTable("x.y"), nullptr);
    EXPECT_NE(database->CreateTable(std::string(32767, 'n').c_str()), nullptr);
}

TEST_F(FileDatabaseFiles, ANameReadFromTheFileKeepsItsDefinitionButNoRecords)
{
    // Written by hand, since CreateTable refuses such a name and couldn't produce this definition.
    WriteFileBytes(DatabasePath(), "\x04\x00../x\x00\x00\x01\x00\x00\x00\x02id\x01\x00\x00\x00\x00"s);
    // This file lies where the name would lead if it were followed. It holds bytes, so a load that
    // opened it could give a count other than the 0 expected below.
    WriteFileBytes(m_folder / "../x.tab", "\x01\x00\x00\x00\x07\x00\x00\x00"s);
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = database->FindTable("../x");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(database->LoadTableByName("../x"), 0);
    EXPECT_EQ(database->Insert(table, MakeRecord(table, {"1"}).Get(), BDOnDuplicate::Keep, BDOnNewKey::Add),
              kBDWriteFailed);
    table->SetModified(true);
    EXPECT_EQ(database->Save(), kBDWriteDone);
    EXPECT_EQ(ReadFileBytes(DatabasePath()),
              "\x04\x00../x\x00\x00\x01\x00\x00\x00\x02id\x01\x00\x00\x00\x00"s);
    // This file is outside the test's folder, so it is removed by hand.
    std::remove((m_folder / "../x.tab").c_str());
}

TEST_F(FileDatabaseFiles, APathWithoutSeparatorKeepsTableFilesInTheCurrentFolder)
{
    // With a null buffer getcwd allocates one itself, which is why it is freed at the end.
    char* previous = getcwd(nullptr, 0);
    // The current folder belongs to the whole process, so it has to be put back before the test
    // ends or later tests would run in this one.
    ASSERT_EQ(chdir(m_folder.Path().c_str()), 0);
    {
        // The block ends the database's life before the folder changes back, because it was opened
        // by a relative path.
        RefPtr<IBDDataAccess> database = NewDatabase();
        ASSERT_TRUE(database->Open("db.qxvdb"));
        IBDTableData* table = DefineSmallTable(database.Get());
        EXPECT_EQ(database->Insert(table, MakeRecord(table, {"1", "a"}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDone);
    }
    EXPECT_TRUE(FileExists(m_folder / "T.tab"));
    // The name that would come from gluing the table name to the path when there is no separator
    // to cut at.
    EXPECT_FALSE(FileExists(m_folder / "db.qxvdbT.tab"));
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
}

} // namespace
