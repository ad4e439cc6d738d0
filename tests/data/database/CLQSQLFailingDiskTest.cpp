/*
 * Runs six writing operations of the database with one file step made to fail at a time and checks
 * that each is all or nothing. An undisturbed run in its own folder first gives the expected
 * result and the expected files. Then the operation is repeated in new folders, failing the first,
 * second, third step of each kind until a run no longer reaches the failure. After each run the
 * same database object must still take an insert and a save.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "BD/IBDFieldList.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQTableData.h"
#include "data/support/DatabaseFixture.h"

namespace {

// One writing operation: prepare changes memory only (the caller's part), run writes.
struct DiskCase
{
    const char* name;
    std::function<void(IBDDataAccess*)> prepare;
    std::function<int(IBDDataAccess*)> run;
};

// Indexed by the numeric value of FileOperation, so the order must match that enum or the trace
// names the wrong step.
const char* const kOperationNames[] = {"open", "write", "rename", "delete"};

int InsertInto(IBDDataAccess* database, const char* tableName, const char* id, const char* name,
               BDOnDuplicate onDuplicate)
{
    IBDTableData* table = database->FindTable(tableName);
    return database->Insert(table, MakeRecord(table, {id, name}).Get(), onDuplicate, BDOnNewKey::Add);
}

// Takes the new values from a separate source table whose one record has id 3, so the record of T
// with that id is the one to change.
int UpdateName(IBDDataAccess* database)
{
    RefPtr<IBDTableData> source(MakeRef<CLQTableData>("T", 0).Get());
    (void)source->GetFieldList()->AddField("id", BDFieldKind::Int, BDFieldNames::Unique);
    (void)source->GetFieldList()->AddField("name", BDFieldKind::Text, BDFieldNames::Unique);
    (void)source->AddRecord(MakeRecord(source.Get(), {"3", "updated"}).Get());
    return database->Update(database->FindTable("T"), source.Get(), "id");
}

const DiskCase kCases[] = {
    {"save",
     [](IBDDataAccess* database) {
         // The new table stays unsaved here, so the run consists of the Save alone.
         database->CreateTable("New")->GetFieldList()->AddField("x", BDFieldKind::Int, BDFieldNames::Unique);
     },
     [](IBDDataAccess* database) { return database->Save(); }},
    {"first insert", nullptr,
     [](IBDDataAccess* database) { return InsertInto(database, "U", "1", "u", BDOnDuplicate::Keep); }},
    {"append", nullptr,
     [](IBDDataAccess* database) { return InsertInto(database, "T", "9", "nine", BDOnDuplicate::Keep); }},
    {"replace", nullptr,
     [](IBDDataAccess* database) { return InsertInto(database, "T", "2", "two", BDOnDuplicate::Replace); }},
    {"update", nullptr, UpdateName},
    {"delete", nullptr, [](IBDDataAccess* database) { return database->Delete("T", IntKey("id", 1).Get()); }},
};

class FailingDisk : public DatabaseFixture
{
protected:
    // A database in a fresh folder: T (id, name; unique ix on id) with three records and
    // the empty U, both loaded.
    RefPtr<IBDDataAccess> Prepare(const TemporaryFolder& folder, const DiskCase& diskCase)
    {
        RefPtr<IBDDataAccess> database = NewDatabase();
        EXPECT_TRUE(database->Open((folder / "db.qxvdb").c_str()));
        for (const char* name : {"T", "U"})
            DefineTable(database.Get(), name, {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}},
                        {{"ix", true, {"id"}}});
        EXPECT_EQ(database->Save(), kBDWriteDone);
        for (const char* id : {"1", "2", "3"})
            EXPECT_EQ(InsertInto(database.Get(), "T", id, "old", BDOnDuplicate::Keep), kBDWriteDone);
        database->LoadTableByName("U");
        if (diskCase.prepare)
            diskCase.prepare(database.Get());
        return database;
    }

    // Reads the files through a second database object, so the dump shows what reached the disk
    // and not what the tested object holds in memory.
    static std::string FreshState(const TemporaryFolder& folder)
    {
        RefPtr<IBDDataAccess> fresh = NewDatabase();
        EXPECT_TRUE(fresh->Open((folder / "db.qxvdb").c_str()));
        return DumpAll(fresh.Get());
    }
};

TEST_F(FailingDisk, AFailedOperationChangesNothingAndTheNextOneSucceeds)
{
    for (const DiskCase& diskCase : kCases) {
        std::string expectedAfter;
        int expectedResult = 0;
        {
            // The two strings outlive this folder and are the yardstick for the runs below.
            TemporaryFolder folder;
            RefPtr<IBDDataAccess> database = Prepare(folder, diskCase);
            expectedResult = diskCase.run(database.Get());
            expectedAfter = FreshState(folder);
        }
        for (int operation = 0; operation < 4; ++operation) {
            // With an operation of two writes, nth 1 and 2 fail and nth 3 runs undisturbed, which
            // ends the loop.
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(std::string(diskCase.name) + ": " + kOperationNames[operation] + " " +
                             std::to_string(nth) + " fails");
                TemporaryFolder folder;
                RefPtr<IBDDataAccess> database = Prepare(folder, diskCase);
                const std::string memoryBefore = DumpAll(database.Get());
                const std::string diskBefore = FreshState(folder);

                // Armed after both snapshots, because their own file steps would otherwise use up
                // the count.
                Files().FailNth(static_cast<FileOperation>(operation), nth);
                const int result = diskCase.run(database.Get());
                const bool failed = Files().HasFailed();
                // The loop counts from 1, so 0 hits no step. Without this the reads in FreshState
                // could run into the failure.
                Files().FailNth(FileOperation::Open, 0);

                const std::string diskAfter = FreshState(folder);
                if (result == kBDWriteFailed) {
                    EXPECT_EQ(DumpAll(database.Get()), memoryBefore);
                    EXPECT_EQ(diskAfter, diskBefore); // a failure reported is one that changed nothing
                } else {
                    // A failing step need not fail the operation; if it reports success, its whole
                    // effect must be on disk.
                    EXPECT_EQ(result, expectedResult);
                    EXPECT_EQ(diskAfter, expectedAfter);
                }
                // Id 50 is in none of the cases, so this insert can't be a duplicate.
                EXPECT_EQ(InsertInto(database.Get(), "T", "50", "next", BDOnDuplicate::Keep), kBDWriteDone);
                database->FindTable("T")->SetModified(true);
                EXPECT_EQ(database->Save(), kBDWriteDone);
                EXPECT_EQ(FreshState(folder), DumpAll(database.Get()));
                if (!failed)
                    break; // the operation did fewer such steps than nth
            }
        }
    }
}

} // namespace
