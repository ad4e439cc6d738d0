/*
 * Checks how record sets and record editors read and change one small table in the file database.
 * SetUp gives each test a saved table "T" with a unique index on id and the records 1 and 2; the
 * tests then work through sets, editors or Update. Results are compared as answer codes, as
 * DumpRecords text and, where the disk matters, as the bytes of the table's file or through a
 * second data access on the same path.
 */
#include <string>

#include <gtest/gtest.h>

#include "BD/IBDRecordEditor.h"
#include "BD/IBDRecordSet.h"
#include "data/support/DatabaseFixture.h"

using namespace std::string_literals;

namespace {

class RecordSetsAndEditors : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        m_database = OpenDatabase();
        m_table =
            DefineTable(m_database.Get(), "T",
                        {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}, {"d", BDFieldKind::Double}},
                        {{"ix", true, {"id"}}});
        // The definition is saved before the first Insert. A failed ASSERT here makes the
        // framework skip the test body, so the tests can rely on m_table and its two records.
        ASSERT_EQ(m_database->Save(), kBDWriteDone);
        // Gives the records 1,'n1',1.5 and 2,'n2',1.5 at positions 0 and 1.
        for (const char* id : {"1", "2"})
            ASSERT_EQ(m_database->Insert(m_table, MakeRecord(m_table, {id, "n"s + id, "1.5"}).Get(),
                                         BDOnDuplicate::Keep, BDOnNewKey::Add),
                      kBDWriteDone);
    }

    RefPtr<IBDRecordSet> NewSet(BDRecordSetKind kind)
    {
        return RefPtr<IBDRecordSet>::Adopt(m_database->NewRecordSet(m_table, kind));
    }

    RefPtr<IBDDataAccess> m_database;
    IBDTableData* m_table = nullptr;
};

TEST_F(RecordSetsAndEditors, AccessorsWithoutARecordAnswerTheEmptyValue)
{
    RefPtr<IBDRecordSet> live = NewSet(BDRecordSetKind::Live);
    RefPtr<IBDRecordSet> collected = NewSet(BDRecordSetKind::Collected);
    for (IBDRecordSet* set : {live.Get(), collected.Get()}) {
        // The live set has positions 0 and 1, so -1 and 2 lie just outside it; the collected set
        // is still empty, so there no position is valid.
        for (int position : {-3, -1, 2, 99}) {
            SCOPED_TRACE(position);
            // The buffer and the length start with values that differ from the expected answers,
            // so an accessor that left them alone and handed them back would be noticed.
            char buffer[16] = "unchanged";
            int length = 7;
            EXPECT_EQ(set->GetRecord(position), nullptr);
            EXPECT_STREQ(set->GetText(position, "name"), "");
            EXPECT_STREQ(set->GetTextAt(position, 1), "");
            EXPECT_EQ(set->GetInt(position, "id"), 0);
            EXPECT_EQ(set->GetIntAt(position, 0), 0);
            EXPECT_EQ(set->GetInt64(position, "id"), 0);
            EXPECT_EQ(set->GetDouble(position, "d", nullptr), 0.0);
            EXPECT_STREQ(set->FormatDoubleAt(position, 2, buffer, sizeof buffer), "");
            EXPECT_EQ(set->GetBinaryAt(position, 1, &length), nullptr);
            EXPECT_EQ(length, 0);
            set->SetText(position, "name", "x"); // nothing to set
        }
    }
    // The same accessors with a record behind them: "NAME" finds the field "name", and 1.5 stored
    // with precision 2 is formatted as "1.50".
    EXPECT_STREQ(live->GetText(1, "NAME"), "n2");
    EXPECT_EQ(live->GetInt(0, "id"), 1);
    char buffer[16];
    EXPECT_STREQ(live->FormatDouble(0, "d", buffer, sizeof buffer), "1.50");
}

TEST_F(RecordSetsAndEditors, ALiveSetFollowsItsTableAndAddsNothing)
{
    RefPtr<IBDRecordSet> live = NewSet(BDRecordSetKind::Live);
    RefPtr<IBDRecordSet> collected = NewSet(BDRecordSetKind::Collected);
    EXPECT_EQ(live->Add(m_table->GetRecord(0)), -1);
    EXPECT_EQ(live->GetCount(), 2);
    // The refused null takes up no position, so the next Add still answers 0.
    EXPECT_EQ(collected->Add(nullptr), -1);
    EXPECT_EQ(collected->Add(m_table->GetRecord(1)), 0);
    // Inserted after both sets were made: the live set grows from 2 to 3, while the collected one
    // keeps the single record it was given.
    ASSERT_EQ(m_database->Insert(m_table, MakeRecord(m_table, {"3", "n3", "0"}).Get(), BDOnDuplicate::Keep,
                                 BDOnNewKey::Add),
              kBDWriteDone);
    EXPECT_EQ(live->GetCount(), 3);
    EXPECT_EQ(collected->GetCount(), 1);
    EXPECT_STREQ(collected->GetText(0, "name"), "n2");
}

TEST_F(RecordSetsAndEditors, AnEditorCommitsThroughInsert)
{
    // The table was defined as "T" and is found as "t".
    RefPtr<IBDRecordEditor> editor =
        RefPtr<IBDRecordEditor>::Adopt(m_database->NewRecordEditorByName("t", nullptr));
    ASSERT_TRUE(editor);
    editor->SetInt("id", 5);
    // A value for an unknown field is dropped and does not make the commit fail.
    editor->SetString("no such field", "lost");
    IBDRecordData* committed = nullptr;
    EXPECT_EQ(editor->Commit(BDOnDuplicate::Keep, &committed), kBDWriteDone);
    ASSERT_NE(committed, nullptr);
    // The fields that the editor never set appear as an empty text and as 0 with precision -1.
    EXPECT_EQ(DumpRecords(m_table), "1,'n1',1.5/2\n2,'n2',1.5/2\n5,'',0/-1\n");

    // The file's bytes are taken before the refused commit, to show that a duplicate under Keep
    // leaves the disk untouched too.
    const std::string written = ReadFileBytes(TablePath("T"));
    RefPtr<IBDRecordEditor> duplicate =
        RefPtr<IBDRecordEditor>::Adopt(m_database->NewRecordEditor(m_table, nullptr));
    duplicate->SetInt("id", 1);
    duplicate->SetString("name", "other");
    EXPECT_EQ(duplicate->Commit(BDOnDuplicate::Keep, nullptr), kBDWriteDuplicate);
    EXPECT_EQ(ReadFileBytes(TablePath("T")), written);

    RefPtr<IBDRecordEditor> update =
        RefPtr<IBDRecordEditor>::Adopt(m_database->NewRecordEditor(m_table, nullptr));
    // No record has id 77, so the update fails instead of adding one. The same editor is then
    // pointed at id 2, and the count stays at 3 (ids 1, 2 and 5).
    update->SetInt("id", 77);
    EXPECT_EQ(update->CommitUpdate(nullptr), kBDWriteFailed);
    update->SetInt("id", 2);
    update->SetString("name", "changed");
    EXPECT_EQ(update->CommitUpdate(nullptr), kBDWriteReplaced);
    EXPECT_EQ(m_table->GetRecordCount(), 3);
    EXPECT_EQ(m_database->NewRecordEditor(nullptr, nullptr), nullptr);
}

TEST_F(RecordSetsAndEditors, UpdateCopiesFromASourceTableByKey)
{
    // The source belongs to a data access that never opens a file, and its fields stand in the
    // opposite order to those of T, so values must be matched by field name and not by column.
    RefPtr<IBDDataAccess> other = NewDatabase();
    IBDTableData* source =
        DefineTable(other.Get(), "S", {{"name", BDFieldKind::Text}, {"id", BDFieldKind::Int}}, {});
    // Key 1 exists in T and takes the new name; key 9 does not, is not added, and still leaves the
    // answer at kBDWriteDone. The field d, which the source lacks, keeps its value.
    for (const auto& [name, id] : {std::pair{"one", "1"}, std::pair{"none", "9"}}) {
        RefPtr<IBDRecordData> record = MakeRecord(source, {name, id});
        ASSERT_GE(source->AddRecord(record.Get()), 0);
    }
    EXPECT_EQ(m_database->UpdateByName("T", source, "id"), kBDWriteDone);
    EXPECT_EQ(DumpRecords(m_table), "1,'one',1.5/2\n2,'n2',1.5/2\n");
    EXPECT_EQ(m_database->UpdateByName("missing", source, "id"), kBDWriteFailed);
    EXPECT_EQ(m_database->Update(m_table, nullptr, "id"), kBDWriteFailed);
    // A second data access reads the same path while the first is still open. No Save was called
    // after Update, so this shows that Update itself wrote the records.
    RefPtr<IBDDataAccess> fresh = OpenDatabase();
    fresh->LoadTableByName("T");
    EXPECT_EQ(DumpRecords(fresh->FindTable("T")), "1,'one',1.5/2\n2,'n2',1.5/2\n");
}

} // namespace
