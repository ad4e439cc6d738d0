/*
 * Writes table and definition files byte by byte, some of them torn or with absurd counts, and
 * checks what a database loads from them. Most cases run the same path: put the bytes on disk,
 * open a fresh access, compare the records in memory, insert one more record, then open the files
 * again to see what reached the disk. Files have to be written before the access opens them. The
 * last test measures heap work instead, to see that the cost of opening grows in step with the
 * file.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/support/DatabaseFixture.h"
#include "resource/support/HeapWorkGrowth.h"

using namespace std::string_literals;

namespace {

// H: id int (unique index ix), b binary, t text.
const std::string kDefinition = "\x01\x00H\x00\x00"
                                "\x03\x00\x00\x00\x02id\x01\x01"
                                "b\x04\x01t\x00"
                                "\x01\x00\x00\x00\x01\x00\x00\x00\x02ix\x01\x02id"s;
// Four bytes, low byte first, give the column count 3, matching the three fields of H. The s
// suffix keeps the zero bytes, which would end a plain C string.
const std::string kHeader = "\x03\x00\x00\x00"s;
// Twelve bytes: id 1 in four, binary count 1 in four, the byte Z, text length 1 in two, then z.
const std::string kRecord1 = "\x01\x00\x00\x00\x01\x00\x00\x00Z\x01\x00z"s;

class HostileFiles : public DatabaseFixture
{
protected:
    // Loads H from the table file bytes in a fresh access.
    RefPtr<IBDDataAccess> LoadWith(const std::string& tableBytes)
    {
        WriteFileBytes(DatabasePath(), kDefinition);
        WriteFileBytes(TablePath("H"), tableBytes);
        RefPtr<IBDDataAccess> database = OpenDatabase();
        database->LoadTableByName("H");
        return database;
    }

    // Reads through a new access, so the answer comes from the file and not from the records the
    // inserting access still holds in memory.
    std::string ReopenedRecords()
    {
        RefPtr<IBDDataAccess> fresh = OpenDatabase();
        fresh->LoadTableByName("H");
        return DumpRecords(fresh->FindTable("H"));
    }

    // Id 77 occurs in none of the test files, so the unique index ix has no duplicate to decide on
    // and the answer depends on the state of the loaded table.
    int InsertNext(IBDDataAccess* database)
    {
        IBDTableData* table = database->FindTable("H");
        return database->Insert(table, MakeRecord(table, {"77", "bytes", "next"}).Get(), BDOnDuplicate::Keep,
                                BDOnNewKey::Add);
    }
};

TEST_F(HostileFiles, DamagedTableFilesLoadWhatIsWhole)
{
    // An unusable column count blocks later writes, while a torn header or record does not: whole
    // records before the tear stay and the insert succeeds. A binary count of -5 (fb ff ff ff)
    // reads as an empty binary, and the text after it is still found.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* records;
        int insert;
    } cases[] = {
        {"column count 2^31-1", "\xff\xff\xff\x7f"s + kRecord1, "", kBDWriteFailed},
        {"column count above the fields", "\x04\x00\x00\x00"s + kRecord1, "", kBDWriteFailed},
        {"negative column count", "\x00\x00\x00\x80"s + kRecord1, "1,<Z>,'z'\n", kBDWriteDone},
        {"negative binary count", kHeader + "\x02\x00\x00\x00\xfb\xff\xff\xff\x01\x00q"s, "2,<>,'q'\n",
         kBDWriteDone},
        {"2 GB binary count",
         kHeader + kRecord1 +
             "\x02\x00\x00\x00\xff\xff\xff\x7f"
             "abc"s,
         "1,<Z>,'z'\n", kBDWriteDone},
        {"text length with bit 15", kHeader + kRecord1 + "\x02\x00\x00\x00\x00\x00\x00\x00\x00\x80"s,
         "1,<Z>,'z'\n", kBDWriteDone},
        {"torn header", "\x03\x00"s, "", kBDWriteDone},
        {"torn record", kHeader + kRecord1 + "\x05\x00"s, "1,<Z>,'z'\n", kBDWriteDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<IBDDataAccess> database = LoadWith(c.bytes);
        EXPECT_EQ(DumpRecords(database->FindTable("H")), c.records);
        EXPECT_EQ(InsertNext(database.Get()), c.insert);
        // A successful insert must leave disk and memory equal; a refused one must leave the file
        // as it was, byte for byte.
        if (c.insert == kBDWriteDone)
            EXPECT_EQ(ReopenedRecords(), DumpRecords(database->FindTable("H")));
        else
            EXPECT_EQ(ReadFileBytes(TablePath("H")), c.bytes) << "an unreadable file was written";
    }
}

TEST_F(HostileFiles, AFileCutAtEveryOffsetLoadsItsWholeRecords)
{
    const std::string record2 = "\x02\x00\x00\x00\x00\x00\x00\x00\x02\x00yy"s;
    const std::string whole = kHeader + kRecord1 + record2;
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        RefPtr<IBDDataAccess> database = LoadWith(whole.substr(0, cut));
        // The whole file is 4 + 12 + 12 = 28 bytes, so cuts 0 to 15 hold no whole record, 16 to 27
        // hold one, and 28 holds both.
        const int wholeRecords = (cut >= kHeader.size() + kRecord1.size()) + (cut == whole.size());
        EXPECT_EQ(database->FindTable("H")->GetRecordCount(), wholeRecords);
        EXPECT_EQ(InsertNext(database.Get()), kBDWriteDone);
        EXPECT_EQ(ReopenedRecords(), DumpRecords(database->FindTable("H")));
    }
}

TEST_F(HostileFiles, LongestNamesAreReadAndWrittenBack)
{
    const std::string name(32767, 'n');
    // 32767 is 7fff, the largest 16-bit length with bit 15 clear, and 127 is the field name's
    // length in its single byte.
    const std::string file = "\xff\x7f"s + name + "\xff\x7f"s + name + "\x01\x00\x00\x00\x7f"s +
                             std::string(127, 'f') + "\x00\x00\x00\x00\x00"s;
    WriteFileBytes(DatabasePath(), file);
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* table = database->FindTable(name.c_str());
    ASSERT_NE(table, nullptr);
    // Nothing in the table has changed since loading, so the mark is set by hand before Save.
    table->SetModified(true);
    EXPECT_EQ(database->Save(), kBDWriteDone);
    EXPECT_EQ(ReadFileBytes(DatabasePath()), file);

    // The length is 8000 hex, or 32768, and the 32767 letters plus the x supply exactly that many
    // bytes.
    WriteFileBytes(DatabasePath(), "\x00\x80"s + name + "x");
    EXPECT_EQ(OpenDatabase()->FindTable(name.c_str()), nullptr) << "a length with bit 15 set";
}

// Table entries over 26 names, each name's entry read again and again: the heap work of
// opening the file grows with the entries as they do (see note [counted work]), so going
// back over what was read for each entry shows as sixteen times the work for four times
// the entries. Then a million entries open, their tables are found, and an entry read
// again replaces its table's definition rather than adding to it.
TEST_F(HostileFiles, AMillionTableEntriesAreRead)
{
    const auto writeEntries = [this](int entries) {
        std::string file;
        // One entry takes 16 bytes: three for the name with its length and 13 for the rest.
        file.reserve(static_cast<size_t>(entries) * 16);
        for (int i = 0; i < entries; ++i)
            file += "\x01\x00"s + static_cast<char>('a' + i % 26) +
                    "\x00\x00\x01\x00\x00\x00\x01x\x01\x00\x00\x00\x00"s;
        WriteFileBytes(DatabasePath(), file);
        return file.size();
    };
    const auto openingWork = [&](int entries) {
        const size_t size = writeEntries(entries);
        // Counting starts after the file is written and stops before the lookup, so the figure
        // covers opening alone.
        const HeapWorkCounter counter;
        RefPtr<IBDDataAccess> database = OpenDatabase();
        const HeapWork work = counter.Get();
        EXPECT_NE(database->FindTable("z"), nullptr);
        return std::make_pair(work, size);
    };
    (void)openingWork(26); // the file system's and the reader's first-use allocations
    const auto [few, fewSize] = openingWork(26 * 100);
    const auto [many, manySize] = openingWork(26 * 400);
    ASSERT_TRUE(WorkGrowsLinearly(few, fewSize, many, manySize));

    const int entries = 1000000;
    writeEntries(entries);
    RefPtr<IBDDataAccess> database = OpenDatabase();
    IBDTableData* first = database->FindTable("a");
    ASSERT_NE(first, nullptr);
    // 1000000 is 26 * 38461 + 14, so the first 14 letters, a among them, get one entry more than
    // the others.
    EXPECT_EQ(first->GetFieldList()->GetCount(), 1)
        << "each of its 38462 entries defines the same field again";
    EXPECT_NE(database->FindTable("z"), nullptr);
}

} // namespace
