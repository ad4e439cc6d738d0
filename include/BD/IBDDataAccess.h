#pragma once

#include <cstdint>

#include "BD/BDDataAccessTypes.h"
#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// A small database of tables, obtained by type name from the data library's factory. The
// file database keeps every table's definition (name, title, fields, indexes) in one
// database file and each table's records in a table file beside it; definitions reach the
// file only through Save and Close, while every insert, replace, update and delete reaches
// its table file before it answers. A table's records are read on its first use.
//
// Table names are compared without regard to case. A key bag (IBDPropBag) names key
// fields in the order of an index's key fields, with the values to match. Tables, indexes
// and records handed back are borrowed from the data access unless a result says a new
// object; texts are UTF-8, borrowed for the call. Writing results are the kBDWrite* codes.
// Used on one thread at a time; the order of the operations is part of the contract
// between separately built libraries.
class IBDDataAccess : public IQXVObject
{
public:
    // Keeps a copy of the path, finishes a file replacement a killed process left behind,
    // then reads the definitions into the table list (tables already listed are reused).
    // False only when the platform gives no file object; a missing or damaged file reads
    // what it holds up to the first entry that cannot be read.
    virtual bool Open(const char* path) = 0;
    // Reads the database file again into the existing tables.
    virtual bool Reload() = 0;
    // The table of the name, made (empty) and listed when there is none. Null for a name
    // that cannot name a table file: empty, ".", "..", longer than 32767 bytes, or holding
    // '/', '\', ':' or a control character.
    virtual IBDTableData* CreateTable(const char* name) = 0;
    // A new editor (one reference for the caller) of the record (borrowed; the editor
    // takes a reference) or, for null, of a new empty record of the table; null without a
    // table.
    virtual IBDRecordEditor* NewRecordEditor(IBDTableData* table, IBDRecordData* record) = 0;
    virtual IBDRecordEditor* NewRecordEditorByName(const char* tableName, IBDRecordData* record) = 0;
    // A new record set (one reference for the caller) over the table (may be null).
    virtual IBDRecordSet* NewRecordSet(IBDTableData* table, BDRecordSetKind kind) = 0;
    virtual IBDRecordSet* NewRecordSetByName(const char* tableName, BDRecordSetKind kind) = 0;
    // The first listed table of the name; null when none. Does not load records.
    virtual IBDTableData* FindTable(const char* name) = 0;
    // The first index of the table whose key fields are the names (borrowed), in order;
    // null when none.
    virtual IBDTableIndex* FindIndex(IBDTableData* table, IBDStringArray* keyFields) = 0;
    // Loads the table; its record count, 0 without such a table.
    virtual int LoadTableByName(const char* tableName) = 0;
    // The number of records whose key is the bag's (borrowed); 0 without the table or an
    // index over the bag's names in their order.
    virtual int CountMatches(const char* tableName, IBDPropBag* key) = 0;
    // A new collected record set (one reference for the caller): with a key bag the
    // records of that key (empty without a matching index or table); without one every
    // record of the table in table order, or null when there is no such table.
    virtual IBDRecordSet* Query(const char* tableName, IBDPropBag* key) = 0;
    // Reserved: does nothing.
    virtual void Reserved1(uintptr_t word) = 0;
    // Reserved: answers 0.
    virtual int Reserved2() = 0;
    // Writes the definitions when any changed: kBDWriteDone, also when nothing needed
    // writing; kBDWriteFailed, with the file as it was, when a write fails, a name passes
    // its limit (table name and title 32767 bytes, field, index and key-field names 127)
    // or a table has no field.
    virtual int Save() = 0;
    // Insert into the table of the name; kBDWriteFailed without such a table.
    virtual int InsertByName(const char* tableName, IBDRecordData* record, BDOnDuplicate onDuplicate,
                             BDOnNewKey onNewKey) = 0;
    // Adds the record (borrowed; the table takes a reference) and appends it to the table
    // file, or replaces the record of the same unique key and rewrites the file. Answers
    // kBDWriteDone, kBDWriteReplaced, kBDWriteDuplicate (nothing changed), or
    // kBDWriteFailed, with memory and file as they were: a new key refused, a text cell
    // longer than 32767 bytes, or a write that failed.
    virtual int Insert(IBDTableData* table, IBDRecordData* record, BDOnDuplicate onDuplicate,
                       BDOnNewKey onNewKey) = 0;
    // Update with the record set's table as the source.
    virtual int UpdateFromSetByName(const char* tableName, IBDRecordSet* source, const char* keyField) = 0;
    virtual int UpdateFromSet(IBDTableData* table, IBDRecordSet* source, const char* keyField) = 0;
    // Update of the table of the name (empty or null: the source's own name).
    virtual int UpdateByName(const char* tableName, IBDTableData* source, const char* keyField) = 0;
    // Copies the values of each source record (borrowed) into the table's record of the same
    // key: through the unique index over the one key field when there is one, else through
    // any unique index. Records without a match are skipped. Rewrites the table file;
    // kBDWriteDone, or kBDWriteFailed with memory and file as they were.
    virtual int Update(IBDTableData* table, IBDTableData* source, const char* keyField) = 0;
    // Removes every record of the key and rewrites the table file; kBDWriteFailed, with
    // nothing changed, when no index matches the bag's names, no record matches or the
    // write fails.
    virtual int Delete(const char* tableName, IBDPropBag* key) = 0;
    // Save, then releases every table; the path stays.
    virtual void Close() = 0;
    // Releasing the last reference does not save.
    virtual ~IBDDataAccess() = default;
    // Reads the table's file into it once (null: nothing). A table file left mid-write by a
    // killed process loads its whole records.
    virtual void LoadTable(IBDTableData* table) = 0;
};
