/*
 * Checks how CLQTableData keeps records, their positions and references, its indexes, and the
 * statistics records read at positions -3 (minimum), -2 (maximum) and -1 (total). Tests build a
 * table through the helpers, fill or shrink it through the table's own calls, then compare it with
 * fixed values, a plain model or a second table filled afresh. Columns are addressed by number, so
 * the fields have to be added before the records that use them. The two randomized tests start
 * from fixed seeds, so a failing run can be repeated.
 */
#include "common/tables/CLQTableData.h"

#include "BD/IBDTableIndex.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQRecordData.h"

#include <climits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Several tests expect the name "people" from GetName, so it can't be changed here alone. The
// table comes without fields; a test that needs columns adds them before its records.
RefPtr<CLQTableData> MakeTable(uint32_t option = 0)
{
    return MakeRef<CLQTableData>("people", option);
}

// A table of the columns name (text), n (32-bit), big (64-bit) and x (double).
RefPtr<CLQTableData> MakeNumberTable()
{
    RefPtr<CLQTableData> table = MakeTable();
    // The order of these calls fixes the column numbers used throughout the tests: name is 0, n is
    // 1, big is 2 and x is 3. Another field here would have to go last, and the expected column
    // counts of 4 and 5 would still change.
    IBDFieldList* fields = table->GetFieldList();
    (void)fields->AddField("name", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("n", BDFieldKind::Int, BDFieldNames::Any);
    (void)fields->AddField("big", BDFieldKind::Int64, BDFieldNames::Any);
    (void)fields->AddField("x", BDFieldKind::Double, BDFieldNames::Any);
    return table;
}

// Lets the table make the record by passing null, then fills it in place. The values arrive after
// AddRecord has updated the statistics, so this suits tests of positions and not tests of minimum,
// maximum or total.
IBDRecordData* AddNumbers(IBDTableData* table, const char* name, int32_t n, int64_t big, double x,
                          int precision)
{
    const int position = table->AddRecord(nullptr);
    EXPECT_GE(position, 0);
    IBDRecordData* record = table->GetRecord(position);
    record->SetText(0, name);
    record->SetInt(1, n);
    record->SetInt64(2, big);
    record->SetDouble(3, x, precision);
    return record;
}

// AddRecord updates the statistics with what the record holds when it is added, so the
// tests fill a record first and then add it.
IBDRecordData* AddFilled(IBDTableData* table, const char* name, int32_t n, int64_t big, double x,
                         int precision)
{
    // The local reference ends with this function, and the table's own reference keeps the record
    // alive. The returned plain pointer therefore holds good until the record is removed, unless
    // the caller takes a reference.
    auto record = MakeRef<CLQRecordData>(table->GetColumnCount());
    record->SetText(0, name);
    record->SetInt(1, n);
    record->SetInt64(2, big);
    record->SetDouble(3, x, precision);
    const int position = table->AddRecord(record.Get());
    EXPECT_GE(position, 0);
    return table->GetRecord(position);
}

// minimum, maximum and total of the numeric columns, "n/big/x@precision" each.
std::string Statistics(IBDTableData* table)
{
    std::string text;
    // Position -3 is the minimum, -2 the maximum and -1 the total, so the string lists them in
    // that order, parted by single spaces. A table without statistics records gives null here, so
    // at least one record must have been added first.
    for (int position = -3; position < 0; ++position) {
        IBDRecordData* statistic = table->GetRecord(position);
        // Starting from -1, which no test uses as a precision, makes it visible in the string when
        // GetDouble leaves the precision unwritten.
        int precision = -1;
        const double x = statistic->GetDouble(3, &precision);
        text += std::to_string(statistic->GetInt(1)) + "/" + std::to_string(statistic->GetInt64(2)) + "/" +
                std::to_string(x) + "@" + std::to_string(precision) + (position < -1 ? " " : "");
        EXPECT_STREQ(statistic->GetText(0), "") << "text columns have no statistics";
    }
    return text;
}

TEST(CLQTableDataTest, ANewTableHasNoRecords)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    EXPECT_EQ(table->GetRecordCount(), 0);
    // The statistics positions -3 and -1 are null as well until a first record is added. -4 lies
    // below them, and 0 and 1 lie past the end of an empty table.
    const int positions[] = {-4, -3, -1, 0, 1};
    for (int position : positions) {
        SCOPED_TRACE(position);
        EXPECT_EQ(table->GetRecord(position), nullptr);
    }
    table->RemoveRecord(0);
    EXPECT_EQ(table->GetRecordCount(), 0);
    EXPECT_STREQ(table->GetName(), "people");
    EXPECT_STREQ(table->GetTitle(), "");
    EXPECT_EQ(table->GetColumnCount(), 4);
}

TEST(CLQTableDataTest, StatisticsFollowTheRecords)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    AddFilled(table.Get(), "a", 5, 50, 1.5, 2);
    EXPECT_EQ(Statistics(table.Get()), "5/50/1.500000@2 5/50/1.500000@2 5/50/1.500000@2");
    AddFilled(table.Get(), "b", -2, -20, -0.25, 4);
    // Minimum and maximum take the precision along with the value: -0.25 brings its 4 and 1.5 its
    // 2. The total is 5 - 2 = 3, 50 - 20 = 30 and 1.5 - 0.25 = 1.25, shown with 4, the larger of
    // the two precisions.
    EXPECT_EQ(Statistics(table.Get()), "-2/-20/-0.250000@4 5/50/1.500000@2 3/30/1.250000@4");
    table->RemoveRecord(0);
    // With "a" gone, "b" is the only record, so it is minimum, maximum and total at once. The
    // maximum has to fall from 5 to -2, which can't be had by subtracting; it takes a look at the
    // records that are left.
    EXPECT_EQ(Statistics(table.Get()), "-2/-20/-0.250000@4 -2/-20/-0.250000@4 -2/-20/-0.250000@4");
    table->RemoveRecord(0);
    EXPECT_EQ(table->GetRecordCount(), 0);
    EXPECT_EQ(Statistics(table.Get()), "-2/-20/-0.250000@4 -2/-20/-0.250000@4 -2/-20/-0.250000@4")
        << "with no record left the statistics keep their values";
}

TEST(CLQTableDataTest, RemovingGivesTheStatisticsOfAddingWhatIsLeft)
{
    struct Row
    {
        int32_t n;
        int64_t big;
        double x;
        int precision;
    };
    // The values repeat on purpose of the test: 12 is the largest n twice, -40 the smallest big
    // twice, and -1.0 the smallest x twice with precisions 3 and 6. Removing one holder of an
    // extreme must leave the other in force, and a tie must yield the same precision as a fresh
    // fill.
    const Row rows[] = {{4, -40, 0.5, 1},  {-9, 90, 2.25, 2}, {4, 7, -1.0, 3},  {12, -40, 2.25, 4},
                        {-9, 1, 0.125, 5}, {0, 0, -1.0, 6},   {7, 70, 9.75, 7}, {12, 5, 0.5, 8}};
    // Each number is a position in what is left at that moment, not in rows. Removing 3 takes one
    // of the two 12s, so the maximum n stays 12; the later 5 takes the other, and the maximum
    // drops to 7.
    const int removals[] = {3, 0, 5, 1};
    RefPtr<CLQTableData> table = MakeNumberTable();
    std::vector<Row> left(std::begin(rows), std::end(rows));
    for (const Row& row : rows)
        AddFilled(table.Get(), "r", row.n, row.big, row.x, row.precision);
    for (int removal : removals) {
        SCOPED_TRACE(removal);
        table->RemoveRecord(removal);
        left.erase(left.begin() + removal);
        RefPtr<CLQTableData> fresh = MakeNumberTable();
        for (const Row& row : left)
            AddFilled(fresh.Get(), "r", row.n, row.big, row.x, row.precision);
        EXPECT_EQ(Statistics(table.Get()), Statistics(fresh.Get()));
    }
}

TEST(CLQTableDataTest, IntegerTotalsWrapAround)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    AddFilled(table.Get(), "a", INT32_MAX, INT64_MAX, 0, 0);
    AddFilled(table.Get(), "b", 1, 1, 0, 0);
    // INT32_MAX + 1 wraps to INT32_MIN, and the 64-bit column does the same at its own width. The
    // total of a 32-bit column is thus read back as 32 bits and isn't widened or clamped.
    EXPECT_EQ(table->GetRecord(-1)->GetInt(1), INT32_MIN);
    EXPECT_EQ(table->GetRecord(-1)->GetInt64(2), INT64_MIN);
}

TEST(CLQTableDataTest, RecordsKnowTheirPositions)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    std::vector<IBDRecordData*> records;
    for (int i = 0; i < 5; ++i)
        records.push_back(AddNumbers(table.Get(), "r", i, i, i, 0));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(records[i]->GetIndex(), i);
    // The four records left close the gap: those once at 2, 3 and 4 move to 1, 2 and 3, and their
    // GetIndex must follow. The calls with 5 and -1 must change nothing; -1 names the total when
    // reading but can't be removed.
    table->RemoveRecord(1);
    table->RemoveRecord(5); // out of range
    table->RemoveRecord(-1);
    ASSERT_EQ(table->GetRecordCount(), 4);
    // Maps a new position to the old one: position 1 now holds what was added as record 2. The
    // pointer of the removed record is left out, since the table may have held its last reference.
    const int kept[] = {0, 2, 3, 4};
    for (int position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(table->GetRecord(position), records[kept[position]]);
        EXPECT_EQ(table->GetRecord(position)->GetIndex(), position);
    }
}

TEST(CLQTableDataTest, TheTableHoldsOneReferencePerRecord)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    auto record = MakeRef<CLQRecordData>(4);
    record->SetInt(1, 3);
    EXPECT_EQ(table->AddRecord(record.Get()), 0);
    // Release returns the count that remains, so an AddRef followed by a Release reads the count
    // without changing it.
    record->AddRef();
    EXPECT_EQ(record->Release(), 2) << "the caller's and the table's";
    table->RemoveRecord(0);
    record->AddRef();
    EXPECT_EQ(record->Release(), 1);
}

TEST(CLQTableDataTest, OptionZeroStillMakesExtendedRecords)
{
    const uint32_t options[] = {0, 1};
    for (uint32_t option : options) {
        SCOPED_TRACE(option);
        RefPtr<CLQTableData> table = MakeTable(option);
        (void)table->GetFieldList()->AddField("n", BDFieldKind::Int, BDFieldNames::Any);
        EXPECT_FALSE(table->IsModified());
        EXPECT_FALSE(table->IsLoaded());
        // AddRecord returns the new position, and GetRecord turns it into the record the table
        // made for the null argument. Its changes are counted, two SetInt calls giving 2, under
        // both options.
        IBDRecordData* record = table->GetRecord(table->AddRecord(nullptr));
        record->SetInt(0, 1);
        record->SetInt(0, 2);
        EXPECT_EQ(record->GetChangeCount(), 2);
        EXPECT_EQ(table->GetRecord(-1)->GetChangeCount(), 0) << "statistics are plain records";
    }
}

TEST(CLQTableDataTest, SettingNameOrTitleClearsTheModifiedAndLoadedMarks)
{
    struct Case
    {
        const char* name;
        void (*set)(IBDTableData*);
        const char* expectedName;
        const char* expectedTitle;
    };
    const Case cases[] = {
        {"name", [](IBDTableData* t) { t->SetName("renamed"); }, "renamed", ""},
        {"empty name", [](IBDTableData* t) { t->SetName(""); }, "", ""},
        {"own name", [](IBDTableData* t) { t->SetName(t->GetName()); }, "people", ""},
        {"title", [](IBDTableData* t) { t->SetTitle("People"); }, "people", "People"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQTableData> table = MakeTable();
        // Both marks are off in a new table, so they are set first; otherwise the checks after the
        // call would pass even if the setter left them alone.
        table->SetModified(true);
        table->SetLoaded(true);
        ASSERT_TRUE(table->IsModified() && table->IsLoaded());
        c.set(table.Get());
        EXPECT_FALSE(table->IsModified());
        EXPECT_FALSE(table->IsLoaded());
        EXPECT_STREQ(table->GetName(), c.expectedName);
        EXPECT_STREQ(table->GetTitle(), c.expectedTitle);
    }
}

TEST(CLQTableDataTest, OnFieldsAddedWidensEveryRecord)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    AddFilled(table.Get(), "a", 1, 2, 3.0, 1);
    AddFilled(table.Get(), "b", 4, 5, 6.0, 1);
    (void)table->GetFieldList()->AddField("extra", BDFieldKind::Int, BDFieldNames::Any);
    // The argument is the number of fields added. AddField alone doesn't touch existing records,
    // so they keep 4 columns until the call with 1 below brings them and the three statistics
    // records to 5.
    table->OnFieldsAdded(0);
    EXPECT_EQ(table->GetRecord(0)->GetColumnCount(), 4) << "a count below 1 does nothing";
    table->OnFieldsAdded(1);
    for (int position = -3; position < 2; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(table->GetRecord(position)->GetColumnCount(), 5);
    }
    EXPECT_STREQ(table->GetRecord(1)->GetText(0), "b");
    EXPECT_EQ(table->GetRecord(1)->GetInt(1), 4);
    // Writing to column 4 shows that the new column can be used, beyond being counted; the text
    // and number read just before show that widening kept the old cells.
    table->GetRecord(1)->SetInt(4, 9);
    EXPECT_EQ(table->GetRecord(1)->GetInt(4), 9);
}

TEST(CLQTableDataTest, RecordsNarrowerThanTheFieldsAreWidened)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    AddFilled(table.Get(), "a", 1, 2, 3.0, 1);
    // A field added without OnFieldsAdded: the table's records stay narrow but are never
    // written past, and what is added later is widened to the fields.
    (void)table->GetFieldList()->AddField("extra", BDFieldKind::Int, BDFieldNames::Any);
    // The record has one column against five fields. AddRecord widens this same object, so the
    // caller sees 5 columns through its own pointer and can then write to column 4.
    auto narrow = MakeRef<CLQRecordData>(1);
    narrow->SetText(0, "n");
    ASSERT_EQ(table->AddRecord(narrow.Get()), 1);
    EXPECT_EQ(narrow->GetColumnCount(), 5);
    EXPECT_STREQ(narrow->GetText(0), "n");
    narrow->SetInt(4, 7);
    table->RemoveRecord(0); // recomputes the statistics over the wide record
    // The 7 was written after the record had been added, so the total could not include it at that
    // time. Removing record 0 leaves the statistics to be worked out from the one record left,
    // which gives 7.
    EXPECT_EQ(table->GetRecord(-1)->GetInt(4), 7);
    EXPECT_EQ(table->GetRecord(0)->GetColumnCount(), 5);
}

TEST(CLQTableDataTest, IndexesAreKeptByTheTable)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    IBDTableIndex* byName = table->AddIndex("ByName", IBDTableIndex::kUniqueKind);
    IBDTableIndex* byNumber = table->AddIndex("ByNumber", 0);
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byNumber, nullptr);
    // Keys are set before the first record comes in, so the table enters each record under its
    // complete key.
    byName->AddKeyField("name");
    byNumber->AddKeyField("n");
    EXPECT_TRUE(byName->IsUnique());
    EXPECT_FALSE(byNumber->IsUnique());
    IBDRecordData* first = AddFilled(table.Get(), "ann", 1, 0, 0, 0);
    AddFilled(table.Get(), "bob", 1, 0, 0, 0);

    auto probe = MakeRef<CLQRecordData>(4);
    probe->SetText(0, "ann");
    // FindDuplicate answers with the table's own record, found by name through the unique index.
    // The second argument stays null throughout these tests.
    EXPECT_EQ(table->FindDuplicate(probe.Get(), nullptr), first);
    probe->SetText(0, "cid");
    EXPECT_EQ(table->FindDuplicate(probe.Get(), nullptr), nullptr);
    probe->SetInt(1, 1);
    // Both records have n = 1, so the index that isn't unique counts two. After the removal below
    // it must count one, which shows that a record leaves this index too.
    EXPECT_EQ(byNumber->CountMatches(probe.Get(), table->GetFieldList()), 2);

    table->RemoveRecord(0);
    EXPECT_EQ(byNumber->CountMatches(probe.Get(), table->GetFieldList()), 1);
    probe->SetText(0, "ann");
    // The probe still has n = 1, as "bob" does, yet no duplicate is found: a match in an index
    // that isn't unique doesn't count as one.
    EXPECT_EQ(table->FindDuplicate(probe.Get(), nullptr), nullptr) << "indexes forget removed records";

    EXPECT_EQ(table->GetIndexCount(), 2);
    // The index was added as "ByName", so names are matched without regard to case. The remaining
    // index moves from place 1 to place 0 but stays the same object, and the pointer held since
    // AddIndex remains good.
    table->RemoveIndexByName("BYNAME");
    ASSERT_EQ(table->GetIndexCount(), 1);
    EXPECT_EQ(table->GetIndex(0), byNumber);
    table->RemoveIndex(3);
    EXPECT_EQ(table->GetIndex(3), nullptr);
    table->RemoveAllRecords();
    EXPECT_EQ(byNumber->CountMatches(probe.Get(), table->GetFieldList()), 0);
    EXPECT_EQ(table->GetRecordCount(), 0);
    // RemoveAllRecords drops the statistics records, so -1 gives null again. That differs from
    // removing the records one by one, where the statistics stay with their last values. The
    // indexes are emptied but kept.
    EXPECT_EQ(table->GetRecord(-1), nullptr);
    EXPECT_EQ(table->AddRecord(nullptr), 0) << "new statistics records come with the next record";
}

TEST(CLQTableDataTest, ClearDropsEverythingAndMarksWhenAnIndexWent)
{
    const bool withIndex[] = {false, true};
    for (bool index : withIndex) {
        SCOPED_TRACE(index);
        RefPtr<CLQTableData> table = MakeNumberTable();
        table->SetTitle("T");
        if (index)
            (void)table->AddIndex("i", 0);
        AddFilled(table.Get(), "a", 1, 2, 3.0, 1);
        table->SetModified(true);
        table->Clear();
        EXPECT_STREQ(table->GetName(), "");
        EXPECT_STREQ(table->GetTitle(), "");
        EXPECT_EQ(table->GetColumnCount(), 0);
        EXPECT_EQ(table->GetRecordCount(), 0);
        EXPECT_EQ(table->GetIndexCount(), 0);
        // The mark was set to true just before Clear. Without an index it is still true
        // afterwards; with one it is false, so dropping an index resets it.
        EXPECT_EQ(table->IsModified(), !index);
    }
}

TEST(CLQTableDataTest, AnswersTheIdentifierOfItsType)
{
    RefPtr<CLQTableData> table = MakeTable();
    char buffer[64];
    EXPECT_STREQ(table->GetObjectId(buffer, sizeof buffer, 0), "IBDTableData_1_@qxvsoft.com");
    EXPECT_STREQ(table->GetTypeName(), "IBDTableData");
}

// Random additions and removals, from the front, the back and between, with a record now
// and then added a second time: the table must hold the records of the model in its order,
// every record added once must know its position (one added twice holds the last position
// the table gave it, as it always did), and the statistics must be those of a table filled
// afresh with what is left.
TEST(CLQTableDataTest, RemovalsKeepPositionsAndStatisticsOfWhatIsLeft)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    std::vector<IBDRecordData*> model;
    std::set<IBDRecordData*> addedTwice;
    // The standard fixes the output of mt19937 for a given seed, and the test uses plain
    // remainders instead of the library's distributions, whose results may differ between
    // platforms. The same steps therefore run everywhere.
    std::mt19937 random(8);
    for (int step = 0; step < 3000; ++step) {
        const uint32_t pick = random() % 100;
        // Half of the picks add, and an empty model forces an addition. Picks below 3 add a
        // present record again, 50 to 74 remove the front, 75 to 84 the back, and 85 to 99 a
        // random position.
        if (pick < 50 || model.empty()) {
            if (pick < 3 && !model.empty()) {
                IBDRecordData* again = model[random() % model.size()];
                ASSERT_EQ(table->AddRecord(again), static_cast<int>(model.size()));
                model.push_back(again);
                // An entry stays in the set even after one of the two places is removed, because
                // the position such a record reports may belong to either place. Only its position
                // check is skipped; its place in the order is still compared.
                addedTwice.insert(again);
            } else {
                // The cast to a signed type comes before the subtraction; in unsigned arithmetic 3
                // - 500 would wrap instead of giving -497. Eighths such as n / 8.0 are exact in
                // binary, so the totals don't depend on the order of adding or subtracting.
                const auto n = static_cast<int32_t>(random() % 1000) - 500;
                model.push_back(
                    AddFilled(table.Get(), "r", n, n * 3, n / 8.0, static_cast<int>(random() % 6)));
            }
        } else {
            const size_t count = model.size();
            const size_t at = pick < 75 ? 0 : pick < 85 ? count - 1 : random() % count;
            table->RemoveRecord(static_cast<int>(at));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_EQ(table->GetRecordCount(), static_cast<int>(model.size())) << step;
        for (size_t position = 0; position < model.size(); ++position) {
            ASSERT_EQ(table->GetRecord(static_cast<int>(position)), model[position]) << step;
            if (addedTwice.count(model[position]) == 0) {
                ASSERT_EQ(model[position]->GetIndex(), static_cast<int>(position)) << step;
            }
        }
        if (step % 100 == 0 && !model.empty()) {
            RefPtr<CLQTableData> fresh = MakeNumberTable();
            // The same record objects go into the second table, in the order of the model. A
            // record added once therefore gets the same position in both tables, and the position
            // checks of later steps still hold.
            for (IBDRecordData* record : model)
                ASSERT_GE(fresh->AddRecord(record), 0);
            ASSERT_EQ(Statistics(table.Get()), Statistics(fresh.Get())) << step;
        }
    }
}

// A statistics record kept across removals is brought up to date when it is read, and
// keeps its values once the table has let go of it.
TEST(CLQTableDataTest, KeptStatisticsRecordsFollowRemovals)
{
    RefPtr<CLQTableData> table = MakeNumberTable();
    for (int32_t n : {5, -2, 9})
        AddFilled(table.Get(), "r", n, n, n, 1);
    // These references keep the statistics records alive after RemoveAllRecords makes the table
    // drop them. With plain pointers the last two checks could read freed memory.
    RefPtr<IBDRecordData> minimum(table->GetRecord(-3));
    RefPtr<IBDRecordData> maximum(table->GetRecord(-2));
    table->RemoveRecord(2);
    EXPECT_EQ(maximum->GetInt(1), 5);
    table->RemoveRecord(1);
    AddFilled(table.Get(), "r", 7, 7, 7, 1);
    EXPECT_EQ(minimum->GetInt(1), 5) << "the minimum of 5 and 7";
    // Only 7 is left, and nothing reads the statistics before the table is emptied. The held
    // minimum must still say 7 and not the 5 read earlier, so the pending computation has to be
    // finished before the records go.
    table->RemoveRecord(0);
    table->RemoveAllRecords();
    EXPECT_EQ(minimum->GetInt(1), 7) << "what the last computation left";
    EXPECT_EQ(maximum->GetInt64(2), 7);
}

} // namespace

// Records added many at a time against the same records added one at a time: the same
// places, statistics (values, precisions and which cells hold a value), index answers and
// references. The batches cross the table's inner batch of 16, a removal leaves the
// statistics stale in between, and a field added without OnFieldsAdded gives statistics
// cells that no earlier record stored.
TEST(CLQTableDataTest, AddingManyAtOnceEqualsAddingOneAtATime)
{
    std::mt19937 random(114);
    RefPtr<CLQTableData> single = MakeNumberTable();
    RefPtr<CLQTableData> many = MakeNumberTable();
    // The name index is unique, yet names are drawn from just 300 values and repeats are to be
    // expected. Additions must succeed all the same: uniqueness shows in what FindDuplicate
    // answers, not in a refused record.
    for (CLQTableData* table : {single.Get(), many.Get()}) {
        table->AddIndex("ByName", IBDTableIndex::kUniqueKind)->AddKeyField("name");
        table->AddIndex("ByNumber", 0)->AddKeyField("n");
    }
    const auto makeRecords = [&random](int count, int width) {
        std::vector<RefPtr<CLQRecordData>> made;
        for (int i = 0; i < count; ++i) {
            auto record = MakeRef<CLQRecordData>(width);
            record->SetText(0, std::to_string(random() % 300).c_str());
            record->SetInt(1, static_cast<int32_t>(random() % 21) - 10);
            record->SetInt64(2, static_cast<int64_t>(random() % 2001) - 1000);
            // Values run from -1 to 1 in steps of a quarter, which are exact in binary. Sums come
            // out the same in whatever groups they are added, so the doubles can be compared for
            // equality.
            record->SetDouble(3, static_cast<double>(random() % 9) / 4 - 1, static_cast<int>(random() % 6));
            // Never below the 0 that the unstored minimum reads: it stays unstored.
            if (width > 4 && random() % 2 == 0)
                record->SetDouble(4, static_cast<double>(random() % 4), static_cast<int>(random() % 6));
            made.push_back(record);
        }
        return made;
    };
    const auto compare = [&](const char* stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(many->GetRecordCount(), single->GetRecordCount());
        const int width = single->GetColumnCount();
        // Starts at -3 to take in the statistics. For real records the position and the name are
        // enough; for the statistics every column after the text column 0 is compared, with
        // precision and whether a value is stored.
        for (int position = -3; position < single->GetRecordCount(); ++position) {
            IBDRecordData* expected = single->GetRecord(position);
            IBDRecordData* actual = many->GetRecord(position);
            if (position >= 0) {
                // A failed ASSERT inside a lambda leaves the lambda and not the test, so the later
                // stages still run and may report failures that follow from the first.
                ASSERT_EQ(actual->GetIndex(), position);
                ASSERT_STREQ(actual->GetText(0), expected->GetText(0));
                continue;
            }
            for (int column = 1; column < width; ++column) {
                SCOPED_TRACE(testing::Message() << "statistic " << position << ", column " << column);
                int expectedPrecision = -1;
                int actualPrecision = -1;
                EXPECT_EQ(actual->HasValue(column), expected->HasValue(column));
                EXPECT_EQ(actual->GetInt(column), expected->GetInt(column));
                EXPECT_EQ(actual->GetInt64(column), expected->GetInt64(column));
                EXPECT_EQ(actual->GetDouble(column, &actualPrecision),
                          expected->GetDouble(column, &expectedPrecision));
                EXPECT_EQ(actualPrecision, expectedPrecision);
            }
        }
        auto probe = MakeRef<CLQRecordData>(width);
        for (int key = 0; key < 300; ++key) {
            probe->SetText(0, std::to_string(key).c_str());
            // Runs through the same range as the records' n: key 0 gives -10, key 20 gives 10, and
            // key 21 starts again at -10. With 300 keys each possible name and each number is
            // looked up.
            probe->SetInt(1, key % 21 - 10);
            for (int index = 0; index < 2; ++index) {
                ASSERT_EQ(many->GetIndex(index)->CountMatches(probe.Get(), many->GetFieldList()),
                          single->GetIndex(index)->CountMatches(probe.Get(), single->GetFieldList()))
                    << "key " << key << ", index " << index;
            }
            IBDRecordData* found = many->FindDuplicate(probe.Get(), nullptr);
            IBDRecordData* wanted = single->FindDuplicate(probe.Get(), nullptr);
            // The two tables hold different objects, so positions are compared instead of
            // pointers, with -1 for no match. Among records of equal name, both tables must pick
            // the one at the same position.
            ASSERT_EQ(found != nullptr ? found->GetIndex() : -1, wanted != nullptr ? wanted->GetIndex() : -1);
        }
    };
    const auto addBoth = [&](int count) {
        const int width = single->GetColumnCount();
        std::vector<RefPtr<CLQRecordData>> first = makeRecords(count, width);
        std::vector<RefPtr<CLQRecordData>> second;
        for (const RefPtr<CLQRecordData>& record : first) {
            // Each table needs a record object of its own, since a record stores its position and
            // its count of references. The copy is made before the original is added to a table.
            auto copy = MakeRef<CLQRecordData>(width);
            copy->CopyFrom(record.Get(), single->GetFieldList());
            second.push_back(copy);
            ASSERT_GE(single->AddRecord(record.Get()), 0);
        }
        for (size_t at = 0; at < second.size();) {
            // Batches hold 1 to 40 records, cut to what is left; a size of at least 1 makes the
            // loop end. Sizes on both sides of 16 occur, so batches both fit into the inner batch
            // and run over it.
            const size_t size = std::min<size_t>(second.size() - at, 1 + random() % 40);
            std::vector<IBDRecordData*> batch;
            for (size_t i = at; i < at + size; ++i)
                batch.push_back(second[i].Get());
            ASSERT_EQ(many->AddRecords(batch.data(), static_cast<int>(size)), static_cast<int>(size));
            at += size;
        }
        for (size_t i = 0; i < second.size(); ++i) {
            second[i]->AddRef();
            first[i]->AddRef();
            // Compares the two counts with each other instead of with a number, so the test
            // doesn't depend on how many references an index takes. A batch that took one too many
            // or too few would differ here.
            ASSERT_EQ(second[i]->Release(), first[i]->Release()) << "the table's and the indexes' references";
        }
    };
    addBoth(1);
    compare("the first record");
    addBoth(150);
    compare("one batch after another");
    for (CLQTableData* table : {single.Get(), many.Get()}) {
        // Position 7 goes before 0, so both numbers refer to the order before the removals; the
        // other way round, 7 would hit the record first stored at 8. No statistics are read before
        // the next batch, which therefore meets stale ones.
        table->RemoveRecord(7);
        table->RemoveRecord(0);
    }
    addBoth(37);
    compare("after removals");
    for (CLQTableData* table : {single.Get(), many.Get()})
        (void)table->GetFieldList()->AddField("extra", BDFieldKind::Double, BDFieldNames::Any);
    ASSERT_FALSE(single->GetRecord(-3)->HasValue(4));
    // The width is read anew in addBoth, so these records have five columns while the older ones
    // still have four. Maximum and total of column 4 may gain a value; the minimum must not.
    addBoth(60);
    compare("with a field added without telling the table");
    EXPECT_FALSE(single->GetRecord(-3)->HasValue(4)) << "no record lowered the minimum";
    // Indexes and fields survive this call, so the last round fills empty tables that still have
    // both indexes and five columns, and the statistics records have to be made again.
    single->RemoveAllRecords();
    many->RemoveAllRecords();
    addBoth(20);
    compare("after emptying");
}
