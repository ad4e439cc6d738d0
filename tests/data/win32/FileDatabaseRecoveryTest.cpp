// The recovery of the file database over the real Windows file system, whose rename
// refuses an existing target: leftovers of a killed writer, staged by hand, are finished or
// dropped by Open and the next write.
#include <windows.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/FakePlatform.h"
#include "data/database/CLQSQL.h"
#include "data/support/DatabaseTestKit.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/files/TempFolder.h"

using namespace std::string_literals;

namespace {

// Puts the real Windows file system behind the fake platform, so that the database under test
// works on disk files.
class Win32FilePlatform final : public FakePlatform
{
public:
    CQXVFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
};

// T: id int (unique index ix), name text.
const std::string kDefinition = "\x01\x00T\x00\x00\x02\x00\x00\x00\x02id\x01\x04name\x00"
                                "\x01\x00\x00\x00\x01\x00\x00\x00\x02ix\x01\x02id"s;
// The s suffix keeps the embedded zero bytes; made from a plain literal, the string would end at
// the first one.
const std::string kHeader = "\x02\x00\x00\x00"s;
const std::string kOne = "\x01\x00\x00\x00\x03\x00one"s;
const std::string kTwo = "\x02\x00\x00\x00\x03\x00two"s;

// Gives each test its own folder, with helpers to open the database in it and to look for staging
// files.
class FileDatabaseRecovery : public ::testing::Test
{
protected:
    FileDatabaseRecovery()
    {
        // Static, because googletest builds a new fixture for each test while the library goes on
        // holding the address it was given.
        static Win32FilePlatform platform;
        SetPlatform(&platform);
    }

    // Each call makes a new database object on the same path, so a second Open in a test shows
    // what reached the disk, not what the first object holds in memory.
    RefPtr<IBDDataAccess> Open()
    {
        RefPtr<IBDDataAccess> database(MakeRef<CLQSQL>().Get());
        // EXPECT and not ASSERT: googletest's fatal assertions return without a value and so do
        // not compile in a function that returns one.
        EXPECT_TRUE(database->Open(m_temp.Path("db.qxvdb").c_str()));
        return database;
    }

    bool HasLeftovers() const
    {
        // Both stages of both files are looked for; db.qxvdb and T.tab themselves are no
        // leftovers.
        for (const char* name : {"db.qxvdb.tmp", "db.qxvdb.new", "T.tab.tmp", "T.tab.new"}) {
            if (m_temp.IsThere(name))
                return true;
        }
        return false;
    }

    TempFolder m_temp;
};

TEST_F(FileDatabaseRecovery, OpenAndTheNextWriteRecoverStagedLeftovers)
{
    const struct
    {
        const char* what;
        std::string table;     // T.tab; "<none>" for no file
        std::string temporary; // T.tab.tmp
        std::string complete;  // T.tab.new
        const char* records;   // loaded
    } cases[] = {
        {".tmp alone", kHeader + kOne, kHeader + "\x09", "<none>", "1,'one'\n"},
        {".new beside the file", kHeader + kOne, "<none>", kHeader + kOne + kTwo, "1,'one'\n2,'two'\n"},
        {".new alone", "<none>", "<none>", kHeader + kTwo, "2,'two'\n"},
        {"torn last record", kHeader + kOne + kTwo.substr(0, 5), "<none>", "<none>", "1,'one'\n"},
        {"torn header", kHeader.substr(0, 3), "<none>", "<none>", ""},
    };
    // The rows share one folder, so each writes the definition again and replaces all three table
    // files.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_temp.Write("db.qxvdb", kDefinition);
        for (const auto& [name, bytes] : {std::pair{"T.tab", c.table}, std::pair{"T.tab.tmp", c.temporary},
                                          std::pair{"T.tab.new", c.complete}}) {
            ::DeleteFileW(TempFolder::Wide(m_temp.Path(name)).c_str());
            if (bytes != "<none>")
                m_temp.Write(name, bytes);
        }
        RefPtr<IBDDataAccess> database = Open();
        const std::string records = c.records;
        // Every expected record ends in a newline, so counting newlines gives the number to load:
        // two for ".new beside the file", none for "torn header".
        EXPECT_EQ(database->LoadTableByName("T"), std::count(records.begin(), records.end(), '\n'));
        IBDTableData* table = database->FindTable("T");
        EXPECT_EQ(DumpRecords(table), c.records);
        // Looked at before the insert, so opening and loading alone must have cleared the staging
        // files.
        EXPECT_FALSE(HasLeftovers());
        // No row holds id 3, so the unique index has nothing to refuse. After "torn last record"
        // the new record must follow 1,'one' directly, with the five cut bytes gone.
        EXPECT_EQ(database->Insert(table, MakeRecord(table, {"3", "three"}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDone);
        RefPtr<IBDDataAccess> fresh = Open();
        fresh->LoadTableByName("T");
        EXPECT_EQ(DumpRecords(fresh->FindTable("T")), c.records + "3,'three'\n"s);
        EXPECT_FALSE(HasLeftovers());
    }
}

TEST_F(FileDatabaseRecovery, ADatabaseFileLeftAsNewAloneIsFinished)
{
    m_temp.Write("db.qxvdb.new", kDefinition);
    m_temp.Write("db.qxvdb.tmp", "half");
    RefPtr<IBDDataAccess> database = Open();
    EXPECT_NE(database->FindTable("T"), nullptr);
    EXPECT_EQ(m_temp.Read("db.qxvdb"), kDefinition);
    EXPECT_FALSE(HasLeftovers());
    database->FindTable("T")->SetTitle("changed");
    database->FindTable("T")->SetModified(true);
    EXPECT_EQ(database->Save(), kBDWriteDone);
    // Nothing changed since the first save; this one must succeed too and leave no staging file.
    EXPECT_EQ(database->Save(), kBDWriteDone);
    EXPECT_FALSE(HasLeftovers());
    // The temporary database lives until the comparison ends, which keeps the title pointer valid.
    EXPECT_STREQ(Open()->FindTable("T")->GetTitle(), "changed");
}

} // namespace
