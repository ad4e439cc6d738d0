#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// Groups the records of a table by the values of its key fields. A record's key is the
// MD5 digest (22-character base64 text) of its key columns' bytes in key-field order, by
// the kinds of the field list given; key fields the list does not know add nothing. A
// unique index (kind 1) keeps the first record of each key only. Records held by the index
// carry one reference each; records and field lists passed in are borrowed. Names are UTF-8,
// borrowed and copied. Two indexes are IsEqual when their key fields are, whatever their
// names and kinds. Used on the thread that owns its table.
class IBDTableIndex : public IQXVObject
{
public:
    static constexpr int kUniqueKind = 1;

    // The index name, "" when none; owned by the index.
    virtual const char* GetName() = 0;
    virtual void SetName(const char* name) = 0;
    virtual bool IsUnique() = 0;
    // Keeps kind AND 15; kUniqueKind makes the index unique.
    virtual void SetKind(int kind) = 0;
    virtual int GetKeyFieldCount() = 0;
    // Appends a key-field name. Records already indexed are not indexed again.
    virtual void AddKeyField(const char* name) = 0;
    // The same count and every name equal without regard to case; false for null.
    virtual bool HasSameKeyFields(IBDStringArray* names) = 0;
    virtual void RemoveKeyField(const char* name) = 0;
    virtual void RemoveKeyFieldAt(int position) = 0;
    // "" for a position out of range.
    virtual const char* GetKeyField(int position) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    // Files the record under its key; a unique index leaves it out when the key has a record.
    virtual void AddRecord(IBDRecordData* record, IBDFieldList* fields) = 0;
    // Drops the record from its key; true when the key went with its last record.
    virtual bool RemoveRecord(IBDRecordData* record, IBDFieldList* fields) = 0;
    // The first record with the record's key (borrowed); null when none or not unique.
    virtual IBDRecordData* FindFirst(IBDRecordData* record, IBDFieldList* fields) = 0;
    virtual int CountMatches(IBDRecordData* record, IBDFieldList* fields) = 0;
    // Adds every record with the record's key, by the field list of the set's table, to the
    // record set (borrowed), in the order they were filed.
    virtual void FindAll(IBDRecordData* record, IBDRecordSet* recordSet) = 0;
    // RemoveAllKeyFields, then RemoveAllEntries; name and kind stay.
    virtual void Reset() = 0;
    virtual void RemoveAllKeyFields() = 0;
    // Releases every record held.
    virtual void RemoveAllEntries() = 0;

protected:
    ~IBDTableIndex() = default;
};
