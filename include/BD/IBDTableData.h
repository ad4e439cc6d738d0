#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "BD/IBDDataObject.h"

// The in-memory form of a database table: name, title, typed fields, records and key
// indexes. Three statistics records go ahead of the records: GetRecord(-3), (-2) and (-1)
// hold the minimum, the maximum and the total of every 32-bit, 64-bit and double column.
// The table holds one reference to its field list, every record and every index; what it
// hands back is borrowed. Texts are UTF-8, borrowed and copied. Used on one thread at a time.
class IBDTableData : public IBDDataObject
{
public:
    // "" when none; owned by the table.
    virtual const char* GetName() = 0;
    // Clears the modified and loaded marks, then keeps a copy (null or "": no name).
    virtual void SetName(const char* name) = 0;
    virtual const char* GetTitle() = 0;
    // As SetName, for the title.
    virtual void SetTitle(const char* title) = 0;
    // The field list's count.
    virtual int GetColumnCount() = 0;
    // Made on first use; null when it cannot be made.
    virtual IBDFieldList* GetFieldList() = 0;
    // Appends the record (the table takes a reference of its own; a record narrower than the
    // field list is widened) or, for null, a new one; tells every index and updates the
    // statistics. Answers the record's position, or -1 when memory runs out.
    virtual int AddRecord(IBDRecordData* record) = 0;
    // The first record a unique index files under the record's key, by the given field list
    // or, for null, the table's own; null when none.
    virtual IBDRecordData* FindDuplicate(IBDRecordData* record, IBDFieldList* fields) = 0;
    virtual int GetRecordCount() = 0;
    // -3..count-1; null out of range.
    virtual IBDRecordData* GetRecord(int position) = 0;
    // Tells every index, releases the record, renumbers the later ones and recomputes the
    // statistics (which keep their values when no record is left). Out of range: nothing.
    virtual void RemoveRecord(int position) = 0;
    // A new index of the name and kind (IBDTableIndex::kUniqueKind: unique), held by the
    // table alone; null when memory runs out.
    virtual IBDTableIndex* AddIndex(const char* name, int kind) = 0;
    virtual int GetIndexCount() = 0;
    // Null out of range.
    virtual IBDTableIndex* GetIndex(int position) = 0;
    // Out of range: nothing.
    virtual void RemoveIndex(int position) = 0;
    // Removes the first index of the name, without regard to case.
    virtual void RemoveIndexByName(const char* name) = 0;
    virtual bool IsModified() = 0;
    virtual void SetModified(bool modified) = 0;
    virtual bool IsLoaded() = 0;
    virtual void SetLoaded(bool loaded) = 0;
    // Drops name, title, field list, records and indexes.
    virtual void Clear() = 0;
    // Releases every record, statistics included, and empties every index.
    virtual void RemoveAllRecords() = 0;
    // After count fields were appended to the field list: widens every record.
    virtual void OnFieldsAdded(int count) = 0;

protected:
    ~IBDTableData() = default;
};
