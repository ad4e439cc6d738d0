/*
 * Exercises the form store against the database and table files it keeps on disk. Tests add
 * entries through the store, read them back as short "name/type" strings, and compare those with
 * what was put in. Where the saved state matters, a test closes the store so that its next use
 * reads the files again, opens the database through a separate reader, or looks at the raw file
 * bytes. The later tests damage or block the files first, so there the order of closing, writing
 * and reading is part of the test.
 */
#include "form_builder/store/CFormStore.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/BDDataAccessTypes.h"
#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordSet.h"
#include "data/support/DatabaseTestKit.h"
#include "form_builder/support/FormBuilderTestKit.h"

namespace {

class CFormStoreTest : public FormBuilderTest
{
protected:
    // Fetched anew on each call, so a test can call CloseFormStore and go straight on with the
    // helpers below.
    CFormStore& Store() { return *GetFormStore(); }

    // Returns the id the store wrote for the new entry. A refused add is reported under the
    // entry's name but does not stop the test.
    std::string Add(const char* parent, const char* name, int32_t type)
    {
        // One character beyond the id's length, for the terminating zero.
        char id[CFormStore::kIdLength + 1] = {};
        EXPECT_EQ(Store().AddEntry(parent, name, type, "", id), kBDWriteDone) << name;
        return id;
    }

    // "name/type" of the children of the id, in listing order.
    std::vector<std::string> Children(const char* parent)
    {
        // Adopt takes over the reference ListChildren hands out. A null set would read as no
        // children here, so a test that cares about the difference has to look at the set itself.
        RefPtr<IBDRecordSet> set = RefPtr<IBDRecordSet>::Adopt(Store().ListChildren(parent));
        std::vector<std::string> names;
        for (int position = 0; set && position < set->GetCount(); ++position)
            names.push_back(std::string(set->GetTextAt(position, CFormStore::kColumnName)) + "/" +
                            std::to_string(set->GetIntAt(position, CFormStore::kColumnType)));
        return names;
    }
};

TEST_F(CFormStoreTest, FreshFolderMakesTheDatabaseWithItsDefinition)
{
    EXPECT_TRUE(Children("0").empty());
    ASSERT_TRUE(FileExists(DatabasePath()));
    RefPtr<IBDDataAccess> reader = NewDatabase();
    ASSERT_TRUE(reader->Open(DatabasePath().c_str()));
    // Read through a second database object, so this is the definition as saved in the file and
    // not as the store holds it in memory.
    EXPECT_EQ(DumpDefinitions(reader.Get()),
              "table TForm '': FID/0 FPID/0 FName/0 FType/1 FDesc/0 [index1 unique FID] "
              "[index2 FName] [index3 FPID]\n");
}

TEST_F(CFormStoreTest, EntriesOfOneNameGetTheirOwnIds)
{
    // A null parent and "0" both mean the top level: the two entries turn up in the same listing.
    const std::string first = Add(nullptr, "Same", CFormStore::kTypeFolder);
    const std::string second = Add("0", "Same", CFormStore::kTypeForm);
    EXPECT_EQ(first.size(), CFormStore::kIdLength);
    EXPECT_EQ(second.size(), CFormStore::kIdLength);
    EXPECT_NE(first, second);
    EXPECT_EQ(Children("0"), (std::vector<std::string>{"Same/0", "Same/1"}));
}

TEST_F(CFormStoreTest, RenameRewritesTheTableAndKeepsTheOtherFields)
{
    const std::string folder = Add(nullptr, "Folder", CFormStore::kTypeFolder);
    const std::string form = Add(folder.c_str(), "Form", CFormStore::kTypeForm);
    const std::string before = ReadFileBytes(TablePath());
    // The failure is set at the 1000th rename, far past those made here, so every rename succeeds
    // and the hook serves only to count them.
    FormBuilderTestPlatform().files.FailNth(FileOperation::Rename, 1000);
    // Giving an entry the name it already has still counts as a replacement and still rewrites the
    // file.
    EXPECT_EQ(Store().RenameEntry(form.c_str(), "Form"), kBDWriteReplaced);
    EXPECT_GT(FormBuilderTestPlatform().files.GetCount(), 0) << "the table file was not replaced";
    EXPECT_EQ(Store().RenameEntry(form.c_str(), "Renamed"), kBDWriteReplaced);
    EXPECT_EQ(Children(folder.c_str()), (std::vector<std::string>{"Renamed/1"}));
    std::string name;
    EXPECT_TRUE(Store().ReadName(form.c_str(), name));
    EXPECT_EQ(name, "Renamed");
    EXPECT_NE(ReadFileBytes(TablePath()), before);
}

TEST_F(CFormStoreTest, DeletingAFolderRemovesOnlyItsOwnRecord)
{
    const std::string folder = Add(nullptr, "Folder", CFormStore::kTypeFolder);
    const std::string child = Add(folder.c_str(), "Child", CFormStore::kTypeForm);
    EXPECT_TRUE(Store().RemoveEntry(folder.c_str()));
    EXPECT_TRUE(Children("0").empty());
    // Kept as the table has it: the child stays, pointing at the removed id.
    EXPECT_EQ(Children(folder.c_str()), (std::vector<std::string>{"Child/1"}));
    EXPECT_FALSE(Store().RemoveEntry(folder.c_str()));
    EXPECT_FALSE(Store().RemoveEntry(nullptr));
}

TEST_F(CFormStoreTest, AnIdWithoutChildrenCountsNoneAndListsNone)
{
    const std::string lone = Add(nullptr, "Lone", CFormStore::kTypeFolder);
    const struct
    {
        const char* name;
        const char* id;
    } cases[] = {{"entry", lone.c_str()}, {"unknown", "nosuch"}, {"empty", ""}, {"null", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Store().CountChildren(c.id), 0);
        RefPtr<IBDRecordSet> set = RefPtr<IBDRecordSet>::Adopt(Store().ListChildren(c.id));
        // Even an unknown or null id must give a set with no rows, not a null pointer.
        ASSERT_TRUE(set);
        EXPECT_EQ(set->GetCount(), 0);
    }
}

TEST_F(CFormStoreTest, AStoreOpenedAgainReadsTheSameRecords)
{
    const std::string folder = Add(nullptr, "A", CFormStore::kTypeFolder);
    Add(folder.c_str(), "B", CFormStore::kTypeFolder);
    Add(nullptr, "C", CFormStore::kTypeForm);
    CloseFormStore();
    EXPECT_EQ(Children("0"), (std::vector<std::string>{"A/0", "C/1"}));
    EXPECT_EQ(Children(folder.c_str()), (std::vector<std::string>{"B/0"}));
    EXPECT_EQ(Store().CountChildren(folder.c_str()), 1);
    // The definition is made again on every open; the saved file keeps one of each index.
    CloseFormStore();
    // The third opening in this test, after the first add and the listing that followed the first
    // close.
    Store().EnsureOpen();
    RefPtr<IBDDataAccess> reader = NewDatabase();
    ASSERT_TRUE(reader->Open(DatabasePath().c_str()));
    const std::string definitions = DumpDefinitions(reader.Get());
    // The first and last occurrence are at the same place when the index is defined once; a
    // repeated one would set them apart.
    EXPECT_EQ(definitions.find("[index1"), definitions.rfind("[index1")) << definitions;
}

// A folder standing where the table file goes: nothing can be appended to it.
TEST_F(CFormStoreTest, ATableThatCannotBeWrittenAddsNothing)
{
    ASSERT_TRUE(std::filesystem::create_directory(TablePath()));
    // Filled beforehand to show that a failed add leaves the caller's buffer alone.
    char id[CFormStore::kIdLength + 1] = "untouched";
    EXPECT_NE(Store().AddEntry(nullptr, "Lost", CFormStore::kTypeFolder, "", id), kBDWriteDone);
    EXPECT_STREQ(id, "untouched");
    EXPECT_TRUE(Children("0").empty());
    EXPECT_NE(Store().RenameEntry("nosuch", "Lost"), kBDWriteReplaced);
    CloseFormStore();
    EXPECT_TRUE(Children("0").empty());
}

TEST_F(CFormStoreTest, BadDatabaseFilesReadAsEmptyOrAsFarAsTheyGo)
{
    // A 5000-character name and an empty one: both have to survive closing and reopening before
    // any damage is tried.
    Add(nullptr, std::string(5000, 'n').c_str(), CFormStore::kTypeFolder);
    Add(nullptr, "", CFormStore::kTypeForm);
    CloseFormStore();
    EXPECT_EQ(Children("0").size(), 2u);
    // Taken while both files are whole; each case below is cut from these copies.
    const std::string table = ReadFileBytes(TablePath());
    const std::string database = ReadFileBytes(DatabasePath());
    const struct
    {
        const char* name;
        std::string tableBytes;
        std::string databaseBytes;
    } cases[] = {
        {"empty table file", "", database},
        {"truncated table file", table.substr(0, table.size() / 2), database},
        {"empty database", table, ""},
        {"truncated database", table, database.substr(0, database.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed before the files are overwritten, so the listing below has to open the damaged
        // ones. Both are written every time because the previous case's add has changed them.
        CloseFormStore();
        WriteFileBytes(TablePath(), c.tableBytes);
        WriteFileBytes(DatabasePath(), c.databaseBytes);
        // Damage may lose records but must not invent any beyond the two saved.
        EXPECT_LE(Children("0").size(), 2u);
        // Add expects success, so the store must still take new entries after each kind of damage.
        Add(nullptr, "After", CFormStore::kTypeFolder);
    }
}

TEST_F(CFormStoreTest, AThousandEntriesUnderOneFolderAreListedInOrder)
{
    const std::string folder = Add(nullptr, "Big", CFormStore::kTypeFolder);
    for (int index = 0; index < 1000; ++index)
        Add(folder.c_str(), ("F" + std::to_string(index)).c_str(), CFormStore::kTypeForm);
    EXPECT_EQ(Store().CountChildren(folder.c_str()), 1000);
    const std::vector<std::string> children = Children(folder.c_str());
    // Stops the test on a wrong count, since front and back may not be called on an empty vector.
    ASSERT_EQ(children.size(), 1000u);
    EXPECT_EQ(children.front(), "F0/1");
    EXPECT_EQ(children.back(), "F999/1");
}

} // namespace
