#pragma once

#include <cstddef>
#include <cstdint>

#include "BD/IBDTableIndex.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/IQXVObjectT.h"
#include "common/tables/CLQKeyRecords.h"
#include "common/tables/CLQStringArray.h"

// The index behind IBDTableIndex. It keeps no key values: each record's key columns are
// reduced to a 22-character MD5 text (see note [key text] in the .cpp), filed in an
// open-addressing table of key entries. An entry holds the key's first record itself and
// the later ones, when there are any, in a list that finds a record to remove without a
// search (CLQKeyRecords); see note [key entries].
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
    void RemoveKeyField(const char* name) override { m_keyFields.RemoveText(name); }
    void RemoveKeyFieldAt(int position) override { m_keyFields.RemoveAt(position); }
    const char* GetKeyField(int position) override { return m_keyFields.GetAt(position); }
    bool IsModified() override { return m_keyFields.IsModified(); }
    void SetModified(bool modified) override { m_keyFields.SetModified(modified); }
    void AddRecord(IBDRecordData* record, IBDFieldList* fields) override;
    bool RemoveRecord(IBDRecordData* record, IBDFieldList* fields) override;
    IBDRecordData* FindFirst(IBDRecordData* record, IBDFieldList* fields) override;
    int CountMatches(IBDRecordData* record, IBDFieldList* fields) override;
    void FindAll(IBDRecordData* record, IBDRecordSet* recordSet) override;
    void Reset() override;
    void RemoveAllKeyFields() override { m_keyFields.RemoveAll(); }
    void RemoveAllEntries() override;

    // The record's key text by the kinds of the field list (null: no field known); false
    // when memory runs out.
    [[nodiscard]] bool FormatKey(IBDRecordData* record, IBDFieldList* fields, char (&key)[kKeySize]);

private:
    friend CLQRefCountImpl;
    using RecordList = IQXVObjectT<CLQKeyRecords>;
    struct KeyEntry; // defined in the .cpp

    ~CLQTableIndex();

    KeyEntry* FindEntry(const char (&key)[kKeySize]) const;
    // The entry of the record's key; null when the key has none or cannot be made.
    KeyEntry* FindRecordEntry(IBDRecordData* record, IBDFieldList* fields);
    // A new entry holding the record; false, with nothing changed, when memory runs out.
    [[nodiscard]] bool AddEntry(const char (&key)[kKeySize], IBDRecordData* record);
    // Unfiles the entry, releases what it holds and frees it.
    void RemoveEntry(KeyEntry* entry);

    CLQRefCount m_count{1};
    CLQStringArray m_keyFields;    // key-field names in key order; suffix: the index name; kind
    CLQHashIndex m_byKey;          // KeyEntry* by the hash of its key text
    KeyEntry* m_entries = nullptr; // owned, with every entry linked after it
};
