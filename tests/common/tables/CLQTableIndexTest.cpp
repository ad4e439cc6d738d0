/*
 * Checks how an index forms a key text from a record's key columns and files, counts, finds and
 * removes records under that key. The helpers build an index, a field list and one-column records.
 * Most tests hand the field list to each call, while FindAll takes it from the table of the record
 * set it fills. Who holds a record is read from its reference count. The key fields are named
 * before the records they are to key, since a record's key depends on them, and the two random
 * tests compare the index with a standard container kept in step.
 */
#include "common/tables/CLQTableIndex.h"

#include "BD/IBDRecordSet.h"
#include "common/containers/CLQObjectArray.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQFieldList.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQStringArray.h"
#include "common/tables/CLQTableData.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The index is unique unless a test passes another kind. The name may be null, which one test
// uses.
RefPtr<CLQTableIndex> MakeIndex(const char* name = "ix", int kind = IBDTableIndex::kUniqueKind)
{
    auto index = MakeRef<CLQTableIndex>(name);
    index->SetKind(kind);
    return index;
}

// The order of the columns is the order of a record's cells: the third column listed is filled
// through cell 2.
RefPtr<CLQFieldList> MakeFields(std::initializer_list<std::pair<const char*, BDFieldKind>> columns)
{
    auto fields = MakeRef<CLQFieldList>();
    for (const auto& [name, kind] : columns)
        (void)fields->AddField(name, kind, BDFieldNames::Any);
    return fields;
}

// The record has a single cell, so it suits field lists whose one column is an int. As a temporary
// argument it lives until the end of the full expression, long enough for one lookup.
RefPtr<CLQRecordData> IntRecord(int32_t value)
{
    auto record = MakeRef<CLQRecordData>(1);
    record->SetInt(0, value);
    return record;
}

// Release answers the references that are left, so adding one first and releasing it reads the
// count without changing it. A record held by one RefPtr alone gives 1.
int References(IQXVObjectRef* object)
{
    object->AddRef();
    return object->Release();
}

// A record set with a list of its own over a table, as the data library's query sets are.
class ListRecordSet final : public CLQObjectImpl<IBDRecordSet>, public CLQObjectArray
{
public:
    // The table is kept as a bare pointer and must outlive the set. Null is accepted, and one test
    // uses it to make a set without a field list.
    explicit ListRecordSet(IBDTableData* table) : m_table(table) {}

    // Counting does nothing because the sets live on the stack: no release by the index may
    // destroy one.
    void AddRef() override {}
    int Release() override { return 1; }
    IBDTableData* GetTable() override { return m_table; }
    // A null record is refused with -1 before the array sees it.
    int Add(IBDRecordData* record) override { return record != nullptr ? CLQObjectArray::Add(record) : -1; }
    // The cursor operations: the index only adds records.
    int GetCount() override { return m_objects.m_count; }
    IBDRecordData* GetRecord(int position) override
    {
        return VarArrayGetPointer<IBDRecordData>(&m_objects, position);
    }
    // The text and value operations answer constants, just enough to satisfy the interface, as no
    // test reads cells through a set.
    const char* GetTextAt(int, int) override { return ""; }
    const char* GetText(int, const char*) override { return ""; }
    int32_t GetIntAt(int, int) override { return 0; }
    int32_t GetInt(int, const char*) override { return 0; }
    int64_t GetInt64At(int, int) override { return 0; }
    int64_t GetInt64(int, const char*) override { return 0; }
    double GetDoubleAt(int, int, int*) override { return 0; }
    double GetDouble(int, const char*, int*) override { return 0; }
    const char* FormatDoubleAt(int, int, char*, uint32_t) override { return ""; }
    const char* FormatDouble(int, const char*, char*, uint32_t) override { return ""; }
    const uint8_t* GetBinaryAt(int, int, int*) override { return nullptr; }
    const uint8_t* GetBinary(int, const char*, int*) override { return nullptr; }
    void SetText(int, const char*, const char*) override {}
    void SetInt(int, const char*, int32_t) override {}
    void SetInt64(int, const char*, int64_t) override {}
    void SetDouble(int, const char*, double, int) override {}
    void SetBinary(int, const char*, const void*, int) override {}

    // Copies the bare pointers in array order without taking references. Comparing two such
    // vectors therefore checks both which records were added and in what order, not just equal
    // cell values.
    std::vector<IBDRecordData*> Records() const
    {
        std::vector<IBDRecordData*> records;
        for (int i = 0; i < m_objects.m_count; ++i)
            records.push_back(VarArrayGetPointer<IBDRecordData>(&m_objects, i));
        return records;
    }

private:
    IBDTableData* m_table;
};

// One record is keyed under five combinations of key fields and field list, and the exact key text
// is pinned, so a change in how keys are formed shows even if it is consistent with itself.
TEST(CLQTableIndexTest, KeyTextsAreDigestsOfTheKeyColumns)
{
    RefPtr<CLQFieldList> fields = MakeFields({{"id", BDFieldKind::Int}});
    RefPtr<CLQRecordData> seven = IntRecord(7);
    struct Case
    {
        const char* name;
        std::vector<const char*> keyFields;
        // Null stands for a call without any field list.
        IBDFieldList* fields;
        const char* key;
    };
    // The first two cases share a text because column names match without regard to case. The last
    // three share another because none of them yields a column: no key field is named, the name is
    // unknown, or there is no list to look it up in.
    const Case cases[] = {
        {"32-bit 7", {"id"}, fields.Get(), "cwPwF-42n5zlr2MNqTuoZw"},
        {"key field of another case", {"ID"}, fields.Get(), "cwPwF-42n5zlr2MNqTuoZw"},
        {"no key fields", {}, fields.Get(), "1B2M2Y8AsgTpgAmY7PhCfg"},
        {"unknown key field", {"other"}, fields.Get(), "1B2M2Y8AsgTpgAmY7PhCfg"},
        {"no field list", {"id"}, nullptr, "1B2M2Y8AsgTpgAmY7PhCfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQTableIndex> index = MakeIndex();
        for (const char* name : c.keyFields)
            index->AddKeyField(name);
        char key[CLQTableIndex::kKeySize] = {};
        // Formatting succeeds even when no key column is found; the key is then the one of no
        // bytes, not an error.
        ASSERT_TRUE(index->FormatKey(seven.Get(), c.fields, key));
        EXPECT_STREQ(key, c.key);
    }
}

// Each case fills two records and says whether their keys agree. Both FormatKey and a lookup
// through the filed record must give that answer.
TEST(CLQTableIndexTest, KeysShareWhatTheirBytesShare)
{
    RefPtr<CLQFieldList> fields = MakeFields({{"a", BDFieldKind::Text},
                                              {"b", BDFieldKind::Text},
                                              {"x", BDFieldKind::Double},
                                              {"big", BDFieldKind::Int64},
                                              {"raw", BDFieldKind::Binary}});
    struct Case
    {
        const char* name;
        std::vector<const char*> keyFields;
        // The fillers write cells by number in the order of the field list above: a is 0, b is 1,
        // x is 2, big is 3 and raw is 4.
        void (*fillFirst)(IBDRecordData*);
        void (*fillSecond)(IBDRecordData*);
        bool same;
    };
    // The key columns are joined without a separator, so "ab" with "c" and "a" with "bc" both give
    // the bytes "abc" and share a key. A double's precision takes no part, and an empty text adds
    // as little as a missing one. The byte blocks start with a zero byte, so the case also shows
    // that the bytes after a zero count.
    const Case cases[] = {
        {"ab + c and a + bc",
         {"a", "b"},
         [](IBDRecordData* r) { r->SetText(0, "ab"), r->SetText(1, "c"); },
         [](IBDRecordData* r) { r->SetText(0, "a"), r->SetText(1, "bc"); },
         true},
        {"texts are case-sensitive",
         {"a"},
         [](IBDRecordData* r) { r->SetText(0, "A"); },
         [](IBDRecordData* r) { r->SetText(0, "a"); },
         false},
        {"doubles differing in precision",
         {"x"},
         [](IBDRecordData* r) { r->SetDouble(2, 1.5, 1); },
         [](IBDRecordData* r) { r->SetDouble(2, 1.5, 9); },
         true},
        {"different doubles",
         {"x"},
         [](IBDRecordData* r) { r->SetDouble(2, 1.5, 1); },
         [](IBDRecordData* r) { r->SetDouble(2, 2.5, 1); },
         false},
        {"64-bit values",
         {"big"},
         [](IBDRecordData* r) { r->SetInt64(3, 1LL << 40); },
         [](IBDRecordData* r) { r->SetInt64(3, 1LL << 41); },
         false},
        {"byte blocks",
         {"raw"},
         [](IBDRecordData* r) { r->SetBinary(4, "\0\1", 2); },
         [](IBDRecordData* r) { r->SetBinary(4, "\0\2", 2); },
         false},
        {"empty text and no text",
         {"a"},
         [](IBDRecordData* r) { r->SetText(0, ""); },
         [](IBDRecordData*) {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQTableIndex> index = MakeIndex();
        for (const char* name : c.keyFields)
            index->AddKeyField(name);
        // Five cells match the five columns, but only those named in keyFields reach the key.
        auto first = MakeRef<CLQRecordData>(5);
        auto second = MakeRef<CLQRecordData>(5);
        c.fillFirst(first.Get());
        c.fillSecond(second.Get());
        char firstKey[CLQTableIndex::kKeySize];
        char secondKey[CLQTableIndex::kKeySize];
        ASSERT_TRUE(index->FormatKey(first.Get(), fields.Get(), firstKey));
        ASSERT_TRUE(index->FormatKey(second.Get(), fields.Get(), secondKey));
        // One side is made a std::string so that the texts are compared and not the addresses of
        // the two arrays.
        EXPECT_EQ(std::string(firstKey) == secondKey, c.same);
        // Only the first record is filed and the second serves as the probe, so a hit can come
        // from the key alone and not from the identity of the record.
        index->AddRecord(first.Get(), fields.Get());
        EXPECT_EQ(index->FindFirst(second.Get(), fields.Get()), c.same ? first.Get() : nullptr);
    }
}

// Two records with the value 7 and one with 8 are filed in an index of each kind, to show what
// becomes of the second 7.
TEST(CLQTableIndexTest, UniqueIndexesKeepTheFirstRecordOfAKey)
{
    struct Case
    {
        const char* name;
        int kind;
        int matchesOfSeven;
        // FindFirst answers a record only for the unique kind; otherwise it gives null even though
        // matches exist.
        bool findsFirst;
    };
    // In the unique index the second 7 is turned away, so one match is counted. The other kind
    // files both and counts two.
    const Case cases[] = {
        {"unique", IBDTableIndex::kUniqueKind, 1, true},
        {"not unique", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQFieldList> fields = MakeFields({{"id", BDFieldKind::Int}});
        RefPtr<CLQTableIndex> index = MakeIndex("ix", c.kind);
        index->AddKeyField("ID");
        RefPtr<CLQRecordData> records[] = {IntRecord(7), IntRecord(7), IntRecord(8)};
        for (const RefPtr<CLQRecordData>& record : records)
            index->AddRecord(record.Get(), fields.Get());
        // The probe is a record of its own that is never filed, so it must not be counted among
        // the matches.
        RefPtr<CLQRecordData> probe = IntRecord(7);
        EXPECT_EQ(index->CountMatches(probe.Get(), fields.Get()), c.matchesOfSeven);
        EXPECT_EQ(index->FindFirst(probe.Get(), fields.Get()), c.findsFirst ? records[0].Get() : nullptr);
        // The test's array holds one reference. A second one exists only where the index filed the
        // record, so the duplicate turned away by the unique index stays at 1.
        EXPECT_EQ(References(records[1].Get()), c.findsFirst ? 1 : 2) << "the index holds what it files";
        EXPECT_EQ(index->CountMatches(IntRecord(8).Get(), fields.Get()), 1) << "7 and 8 are two keys";
        EXPECT_EQ(index->CountMatches(IntRecord(9).Get(), fields.Get()), 0);
    }
}

// RemoveRecord answers whether the key went with the record, not whether a record was removed.
// With two records under 7 the first removal gives false, the second true, and a third finds no
// key and gives false again.
TEST(CLQTableIndexTest, RemovingTheLastRecordOfAKeyDropsTheKey)
{
    RefPtr<CLQFieldList> fields = MakeFields({{"id", BDFieldKind::Int}});
    RefPtr<CLQTableIndex> index = MakeIndex("ix", 0);
    index->AddKeyField("id");
    RefPtr<CLQRecordData> first = IntRecord(7);
    RefPtr<CLQRecordData> second = IntRecord(7);
    index->AddRecord(first.Get(), fields.Get());
    index->AddRecord(second.Get(), fields.Get());
    EXPECT_FALSE(index->RemoveRecord(first.Get(), fields.Get())) << "the key keeps a record";
    // Back to the test's own reference: the index released its one although the answer was false.
    EXPECT_EQ(References(first.Get()), 1);
    // The removed record still works as a probe because the key comes from its cells. The one
    // match is the second record.
    EXPECT_EQ(index->CountMatches(first.Get(), fields.Get()), 1);
    EXPECT_TRUE(index->RemoveRecord(second.Get(), fields.Get()));
    EXPECT_EQ(References(second.Get()), 1);
    EXPECT_EQ(index->CountMatches(second.Get(), fields.Get()), 0);
    EXPECT_FALSE(index->RemoveRecord(second.Get(), fields.Get()));
}

// The index belongs to a table here, since FindAll has no field list argument and gets the columns
// through the set's table.
TEST(CLQTableIndexTest, FindAllAppendsWithReferences)
{
    auto table = MakeRef<CLQTableData>("t", 0);
    (void)table->GetFieldList()->AddField("Id", BDFieldKind::Int, BDFieldNames::Any);
    IBDTableIndex* index = table->AddIndex("ix", 0);
    // The column is named "Id" and the key field "id", so this lookup also relies on matching
    // without regard to case.
    index->AddKeyField("id");
    RefPtr<CLQRecordData> records[] = {IntRecord(7), IntRecord(8), IntRecord(7)};
    // Adding a record to the table files it in the table's index too, which is why both hold a
    // reference.
    for (const RefPtr<CLQRecordData>& record : records)
        (void)table->AddRecord(record.Get());
    {
        // The set lives in an inner scope so that the count can be taken again once it has been
        // destroyed.
        ListRecordSet set(table.Get());
        index->FindAll(IntRecord(7).Get(), &set);
        // The matches come in the order they were filed, and the record with 8 between them is
        // left out.
        EXPECT_EQ(set.Records(), (std::vector<IBDRecordData*>{records[0].Get(), records[2].Get()}));
        EXPECT_EQ(References(records[0].Get()), 4) << "the caller's, the table's, the index's and the set's";
        // A key without records and a null set both leave the set as it was, with its two records.
        // The records found earlier also stay, as FindAll appends.
        index->FindAll(IntRecord(9).Get(), &set);
        index->FindAll(IntRecord(7).Get(), nullptr);
        EXPECT_EQ(set.Records().size(), 2u);
    }
    // The destroyed set gave its reference back, so 4 became 3.
    EXPECT_EQ(References(records[0].Get()), 3);
    // Without a table there is no field list, so the probe's key differs from the one the records
    // were filed under and nothing is added.
    ListRecordSet tableless(nullptr);
    index->FindAll(IntRecord(7).Get(), &tableless);
    EXPECT_TRUE(tableless.Records().empty()) << "without a field list the key is the digest of nothing";
}

// Reset clears the key fields and the entries together, while the name and the kind stay.
TEST(CLQTableIndexTest, ResetKeepsNameAndKind)
{
    RefPtr<CLQFieldList> fields = MakeFields({{"id", BDFieldKind::Int}});
    RefPtr<CLQTableIndex> index = MakeIndex("Primary", IBDTableIndex::kUniqueKind);
    index->AddKeyField("id");
    RefPtr<CLQRecordData> record = IntRecord(7);
    index->AddRecord(record.Get(), fields.Get());
    index->Reset();
    EXPECT_EQ(index->GetKeyFieldCount(), 0);
    // Filing had raised the count to 2; the index's reference was released by Reset.
    EXPECT_EQ(References(record.Get()), 1) << "the entries went";
    EXPECT_STREQ(index->GetName(), "Primary");
    EXPECT_TRUE(index->IsUnique());
}

// Walks through the list of key fields: adding, reading by position, comparing and removing. Names
// match without regard to case throughout, but their order counts.
TEST(CLQTableIndexTest, KeyFieldsAndEquality)
{
    RefPtr<CLQTableIndex> index = MakeIndex("a", IBDTableIndex::kUniqueKind);
    // A new index counts as unmodified although MakeIndex has already set its kind.
    EXPECT_FALSE(index->IsModified());
    index->AddKeyField("Name");
    index->AddKeyField("Age");
    EXPECT_TRUE(index->IsModified());
    EXPECT_STREQ(index->GetKeyField(1), "Age");
    // A position past the end gives an empty text and not null, so callers can use the result
    // directly.
    EXPECT_STREQ(index->GetKeyField(2), "");

    // The array itself is case-sensitive, so a match of "NAME" with "Name" must come from the
    // comparison made by the index.
    auto names = MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any,
                                         CLQStringArray::LetterCase::Sensitive, nullptr, nullptr);
    names->Add("NAME");
    names->Add("age");
    EXPECT_TRUE(index->HasSameKeyFields(names.Get()));
    EXPECT_FALSE(index->HasSameKeyFields(nullptr));

    // This index has the same key fields in other letter case but another name and kind, and is
    // equal. The next one has the same name and kind but the fields the other way round, and is
    // not.
    RefPtr<CLQTableIndex> same = MakeIndex("b", 0);
    same->AddKeyField("name");
    same->AddKeyField("AGE");
    RefPtr<CLQTableIndex> reordered = MakeIndex("a", IBDTableIndex::kUniqueKind);
    reordered->AddKeyField("Age");
    reordered->AddKeyField("Name");
    EXPECT_TRUE(index->IsEqual(same.Get())) << "names and kinds do not count";
    EXPECT_FALSE(index->IsEqual(reordered.Get()));
    EXPECT_FALSE(index->IsEqual(names.Get())) << "a string array is no index";
    EXPECT_FALSE(index->IsEqual(nullptr));

    // The name is given in another case than it was added. The field after the removed one moves
    // down, so "Age" is now at position 0.
    index->RemoveKeyField("name");
    EXPECT_STREQ(index->GetKeyField(0), "Age");
    index->RemoveKeyFieldAt(0);
    EXPECT_EQ(index->GetKeyFieldCount(), 0);
    index->SetName("renamed");
    EXPECT_STREQ(index->GetName(), "renamed");
    // A null name is kept as an empty text.
    EXPECT_STREQ(MakeIndex(nullptr)->GetName(), "");
}

// The table files its records with the key columns found once, so each change of the key
// fields or of the table's fields must be seen by the next record: the record filed after
// it is found again by its key as the change made it. Steps apply in order.
TEST(CLQTableIndexTest, TableRecordsFollowChangesOfKeyFieldsAndFields)
{
    auto table = MakeRef<CLQTableData>("t", 0);
    IBDFieldList* fields = table->GetFieldList();
    (void)fields->AddField("a", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("b", BDFieldKind::Int, BDFieldNames::Any);
    IBDTableIndex* index = table->AddIndex("ix", IBDTableIndex::kUniqueKind);
    index->AddKeyField("a");
    // The change is applied first, then a new record is filled to suit the layout the change left
    // behind.
    struct Step
    {
        const char* name;
        void (*change)(IBDTableData*, IBDTableIndex*);
        void (*fill)(IBDRecordData*);
    };
    // Each step is built so that a stale key would show. In the second one the text is "x" again:
    // keyed by a alone it would collide with the first record, and the unique index would keep
    // that one.
    const Step steps[] = {
        {"as made", [](IBDTableData*, IBDTableIndex*) {},
         [](IBDRecordData* r) { r->SetText(0, "x"), r->SetInt(1, 1); }},
        {"a key field added", [](IBDTableData*, IBDTableIndex* ix) { ix->AddKeyField("b"); },
         [](IBDRecordData* r) { r->SetText(0, "x"), r->SetInt(1, 2); }},
        {"a key field removed", [](IBDTableData*, IBDTableIndex* ix) { ix->RemoveKeyField("A"); },
         [](IBDRecordData* r) { r->SetText(0, "y"), r->SetInt(1, 3); }},
        {"fields made again in another order",
         [](IBDTableData* t, IBDTableIndex*) {
             // The columns swap places: b becomes cell 0 and a cell 1. A position remembered from
             // before would take the key from the number in cell 0 instead of the text.
             t->GetFieldList()->RemoveAll();
             (void)t->GetFieldList()->AddField("b", BDFieldKind::Int, BDFieldNames::Any);
             (void)t->GetFieldList()->AddField("a", BDFieldKind::Text, BDFieldNames::Any);
         },
         [](IBDRecordData* r) { r->SetInt(0, 4), r->SetText(1, "z"); }},
        {"key fields replaced by position",
         [](IBDTableData*, IBDTableIndex* ix) {
             // One key field goes and one comes, so their number is the same before and after.
             // Noticing the change by the count alone would fail here.
             ix->RemoveKeyFieldAt(0);
             ix->AddKeyField("A");
         },
         [](IBDRecordData* r) { r->SetInt(0, 5), r->SetText(1, "w"); }},
        {"a key field the fields lack",
         [](IBDTableData*, IBDTableIndex* ix) {
             // No column is named "c" yet, so the record is filed under the key of no bytes. It is
             // the first one there and is found.
             ix->RemoveAllKeyFields();
             ix->AddKeyField("c");
         },
         [](IBDRecordData* r) { r->SetInt(0, 6), r->SetText(2, "v"); }},
        {"the lacking field added",
         [](IBDTableData* t, IBDTableIndex*) {
             (void)t->GetFieldList()->AddField("c", BDFieldKind::Text, BDFieldNames::Any);
             // The table is told that one field was added. If the key still ignored "c", this
             // record would meet the previous one under the key of no bytes and the lookup would
             // answer that one.
             t->OnFieldsAdded(1);
         },
         [](IBDRecordData* r) { r->SetInt(0, 7), r->SetText(2, "u"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(table.Get(), index);
        // Three cells from the start, since the last steps write cell 2.
        RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(3);
        step.fill(record.Get());
        ASSERT_GE(table->AddRecord(record.Get()), 0);
        // The very record must come back: an older one under the same key would be answered in its
        // place, and a stale key would find nothing.
        EXPECT_EQ(index->FindFirst(record.Get(), table->GetFieldList()), record.Get());
        EXPECT_EQ(index->CountMatches(record.Get(), table->GetFieldList()), 1);
    }
}

// Random filings and removals, a record now and then filed twice, against a multimap that
// keeps the records of a key in the order they came: each key's records, their order and
// count must agree, through keys of a few records and keys of hundreds.
TEST(CLQTableIndexTest, RecordsAgreeWithAMultimapUnderAddsAndRemovals)
{
    RefPtr<CLQFieldList> fields = MakeFields({{"k", BDFieldKind::Int}});
    RefPtr<CLQTableIndex> index = MakeIndex("ix", 0);
    index->AddKeyField("k");
    // This table holds no records. It only lends its field list to the sets that FindAll fills.
    RefPtr<CLQTableData> table = RefPtr<CLQTableData>::Adopt(new CLQTableData("t", 0));
    (void)table->GetFieldList()->AddField("k", BDFieldKind::Int, BDFieldNames::Any);
    // The pointers are bare; the records vector keeps them alive, with one entry for each filing.
    // A multimap keeps equal keys in the order they were inserted, which is the order expected of
    // the index.
    std::multimap<int32_t, IBDRecordData*> model;
    std::vector<RefPtr<CLQRecordData>> records;
    // The fixed seed makes a failing step come back at the same number.
    std::mt19937 random(17);
    for (int step = 0; step < 6000; ++step) {
        // About 55 steps in 100 file and 45 remove, so the index grows by roughly one record in
        // ten steps and ends with about 600. About a third of the new records get key 0.
        const uint32_t pick = random() % 100;
        if (pick < 55 || records.empty()) {
            // Key 0 gathers hundreds of records, the others a few.
            const int32_t key = random() % 3 == 0 ? 0 : static_cast<int32_t>(1 + random() % 40);
            RefPtr<CLQRecordData> record = IntRecord(key);
            if (pick < 5 && !records.empty())
                record = records[random() % records.size()]; // filed a second time
            index->AddRecord(record.Get(), fields.Get());
            // The key is read from the record and not from the one drawn above, because a record
            // filed again may carry another.
            model.emplace(record->GetInt(0), record.Get());
            records.push_back(record);
        } else {
            const size_t at = random() % records.size();
            // This reference keeps the record alive after its entry leaves the vector, as the
            // removal below still needs it.
            RefPtr<CLQRecordData> record = records[at];
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(at));
            const int32_t key = record->GetInt(0);
            auto [first, last] = model.equal_range(key);
            // A record filed twice has two entries under its key. The model drops the earlier one,
            // so the index must do the same for the orders to agree.
            auto found =
                std::find_if(first, last, [&](const auto& entry) { return entry.second == record.Get(); });
            // Taken before the erase, which invalidates found and shrinks the range.
            const bool wasLast = found != last && std::distance(first, last) == 1;
            if (found != last)
                model.erase(found);
            EXPECT_EQ(index->RemoveRecord(record.Get(), fields.Get()), wasLast) << step;
        }
        // Comparing all keys is slow, so it is done every 250 steps and once more after the last
        // one.
        if (step % 250 == 0 || step == 5999) {
            for (int32_t key = 0; key <= 40; ++key) {
                SCOPED_TRACE(key);
                std::vector<IBDRecordData*> expected;
                for (auto [first, last] = model.equal_range(key); first != last; ++first)
                    expected.push_back(first->second);
                ListRecordSet set(table.Get());
                index->FindAll(IntRecord(key).Get(), &set);
                ASSERT_EQ(set.Records(), expected) << step;
                ASSERT_EQ(index->CountMatches(IntRecord(key).Get(), fields.Get()),
                          static_cast<int>(expected.size()));
            }
        }
    }
}

// Thousands of distinct keys, so that the key table grows and its entries move when
// others leave: after random filings and removals every key answers its own record, a
// removed key none, and emptying the index gives every reference back.
TEST(CLQTableIndexTest, ManyKeysAgreeWithAMapUnderAddsAndRemovals)
{
    // Unlike the test above, each key has at most one record here; the load comes from the number
    // of keys.
    struct Case
    {
        int kind;
        int keyCount;
    };
    const Case cases[] = {{IBDTableIndex::kUniqueKind, 20000}, {0, 5000}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        RefPtr<CLQFieldList> fields = MakeFields({{"k", BDFieldKind::Int}});
        RefPtr<CLQTableIndex> index = MakeIndex("ix", test.kind);
        index->AddKeyField("k");
        std::map<int32_t, RefPtr<CLQRecordData>> model;
        std::mt19937 random(29);
        // Each step flips one random key: a missing one is filed, a present one removed. With four
        // steps for each key on average, 80000 for the 20000 keys, about half of the keys are
        // present at the end.
        for (int step = 0; step < 4 * test.keyCount; ++step) {
            const auto key = static_cast<int32_t>(random() % static_cast<uint32_t>(test.keyCount));
            auto found = model.find(key);
            if (found == model.end()) {
                RefPtr<CLQRecordData> record = IntRecord(key);
                index->AddRecord(record.Get(), fields.Get());
                model.emplace(key, record);
            } else {
                // The record is the only one of its key, so the removal must report that the key
                // went. The model lets go of it only afterwards, which keeps the probe alive
                // during the call.
                EXPECT_TRUE(index->RemoveRecord(found->second.Get(), fields.Get())) << key;
                model.erase(found);
            }
        }
        // Covers the whole range, so keys removed or never filed are checked for giving nothing.
        for (int32_t key = 0; key < test.keyCount; ++key) {
            auto found = model.find(key);
            const int expected = found != model.end() ? 1 : 0;
            ASSERT_EQ(index->CountMatches(IntRecord(key).Get(), fields.Get()), expected) << key;
            // Only the unique kind is asked, since FindFirst gives null for the other.
            if (test.kind == IBDTableIndex::kUniqueKind) {
                ASSERT_EQ(index->FindFirst(IntRecord(key).Get(), fields.Get()),
                          expected != 0 ? found->second.Get() : nullptr)
                    << key;
            }
        }
        // Guards the uses of begin() below.
        ASSERT_FALSE(model.empty());
        EXPECT_EQ(References(model.begin()->second.Get()), 2) << "the model's and the index's";
        // Only the model's references may be left after this, so each record must be back at 1.
        index->RemoveAllEntries();
        for (const auto& [key, record] : model)
            ASSERT_EQ(References(record.Get()), 1) << key;
        EXPECT_EQ(index->CountMatches(model.begin()->second.Get(), fields.Get()), 0);
    }
}

} // namespace
