#pragma once

#include <cstddef>
#include <cstdint>

#include <memory>

#include "BD/IBDFieldList.h"
#include "BD/IBDTableIndex.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/IQXVObjectT.h"
#include "common/tables/CLQKeyRecords.h"
#include "common/tables/CLQStringArray.h"

class CLQFieldList;

// The index behind IBDTableIndex. It keeps no key values: each record's key columns are
// reduced to a 22-character MD5 text (see note [key text] in the .cpp), filed in an
// open-addressing table of key entries. An entry holds the key's first record itself and
// the later ones, when there are any, in a list that finds a record to remove without a
// search (CLQKeyRecords); see note [key entries]. The table files its records through
// AddTableRecord, which finds the key columns by name once per layout of its field list.
class CLQTableIndex final : public CLQRefCountImpl<CLQTableIndex, CLQObjectImpl<IBDTableIndex>>
{
public:
    // 22 characters and the terminator.
    static constexpr size_t kKeySize = 23;

    // Count 1, owned by the creator; no key fields; a copy of the name (null: none).
    explicit CLQTableIndex(const char* name);

    // "IBDTableIndex", without regard to case.
    bool IsKindOf(const char* kind) override;
    // Whether the other is a table index over the same key fields (without regard to case).
    bool IsEqual(IQXVObject* other) override;

    const char* GetName() override { return m_keyFields.GetSuffix(); }
    void SetName(const char* name) override { m_keyFields.SetSuffix(name); }
    bool IsUnique() override { return m_keyFields.IsKindUnique(); }
    void SetKind(int kind) override { m_keyFields.SetKind(kind); }
    int GetKeyFieldCount() override { return m_keyFields.GetCount(); }
    void AddKeyField(const char* name) override;
    bool HasSameKeyFields(IBDStringArray* names) override { return m_keyFields.Equals(names); }
    void RemoveKeyField(const char* name) override;
    void RemoveKeyFieldAt(int position) override;
    const char* GetKeyField(int position) override { return m_keyFields.GetAt(position); }
    bool IsModified() override { return m_keyFields.IsModified(); }
    void SetModified(bool modified) override { m_keyFields.SetModified(modified); }
    void AddRecord(IBDRecordData* record, IBDFieldList* fields) override;
    bool RemoveRecord(IBDRecordData* record, IBDFieldList* fields) override;
    IBDRecordData* FindFirst(IBDRecordData* record, IBDFieldList* fields) override;
    int CountMatches(IBDRecordData* record, IBDFieldList* fields) override;
    void FindAll(IBDRecordData* record, IBDRecordSet* recordSet) override;
    void Reset() override;
    void RemoveAllKeyFields() override;
    void RemoveAllEntries() override;

    // AddRecord for the table that owns fields: the same filing, with the key columns
    // found by name only when the index or the list changed since the last record.
    void AddTableRecord(IBDRecordData* record, CLQFieldList* fields);
    // AddTableRecord of count records (none null) in order, their keys made side by side.
    void AddTableRecords(IBDRecordData* const* records, int count, CLQFieldList* fields);

    // The record's key text by the kinds of the field list (null: no field known). The
    // digest needs no memory: true, kept for callers that allowed for a failure.
    [[nodiscard]] bool FormatKey(IBDRecordData* record, IBDFieldList* fields, char (&key)[kKeySize]);

private:
    friend CLQRefCountImpl;
    using RecordList = IQXVObjectT<CLQKeyRecords>;
    struct KeyEntry;   // defined in the .cpp
    struct EntryBlock; // defined in the .cpp

    // A key field's place and kind in a field list; -1 and None when the list lacks it.
    struct KeyColumn
    {
        int32_t column;
        BDFieldKind kind;
    };

    ~CLQTableIndex();

    // Finds the key columns in fields unless they were found for its present layout; false
    // when memory runs out.
    [[nodiscard]] bool ResolveKeyColumns(CLQFieldList* fields);
    void ForgetKeyColumns() { m_resolvedFields = nullptr; }
    // Files the record under the key, whose hash is given: a new entry, or the entry's
    // list unless unique.
    void FileRecord(const char (&key)[kKeySize], uint32_t hash, IBDRecordData* record);
    // The entry of the key text, whose hash is given.
    KeyEntry* FindEntry(const char (&key)[kKeySize], uint32_t hash) const;
    // The entry of the record's key; null when the key has none or cannot be made.
    KeyEntry* FindRecordEntry(IBDRecordData* record, IBDFieldList* fields);
    // A new entry holding the record; false, with nothing changed, when memory runs out.
    [[nodiscard]] bool AddEntry(const char (&key)[kKeySize], uint32_t hash, IBDRecordData* record);
    // Room for one entry from the blocks; null when memory runs out.
    KeyEntry* TakeEntry();
    // Unfiles the entry, releases what it holds and gives back its room.
    void RemoveEntry(KeyEntry* entry);

    CLQRefCount m_count{1};
    CLQStringArray m_keyFields;                // key-field names in key order; suffix: the index name; kind
    CLQHashIndex m_byKey;                      // KeyEntry* by the hash of its key text
    EntryBlock* m_blocks = nullptr;            // owned, the latest first; see note [key entries]
    KeyEntry* m_freeEntries = nullptr;         // in the blocks, linked through nextFree
    std::unique_ptr<KeyColumn[]> m_keyColumns; // one per key field while resolved
    const CLQFieldList* m_resolvedFields = nullptr; // only compared; null: not resolved
    uint64_t m_resolvedStamp = 0;                   // of m_resolvedFields when resolved
};
