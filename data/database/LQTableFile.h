#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "BD/ForwardBD.h"

// note [table file]
// Nothing for a table without records; else a signed 32-bit column count C (the table's
// field count when the header was written), then the records one after another, each C
// cells in field-list order in the form of its field's kind (LQTableStreams.h).

// What the data access knows of a table's file.
struct TableFileState
{
    bool loaded = false;      // the file was read into the table
    bool replaceNext = false; // torn or partly written: the next write replaces it whole
    bool unreadable = false;  // its records cannot be read: they are never read or written
    int32_t headerCount = 0;  // the column count in the file's header; 0 without one
};

// The table file's path: the database path's folder (up to its last '/' or '\', kept),
// the table name, ".tab". A database path without a separator puts it in the current
// folder.
std::string TableFilePath(const std::string& databasePath, const char* tableName);

// Adds the whole records of the bytes to the table and sets the state. A column count
// above the field count makes the file unreadable; a torn header or last record marks it
// for replacement.
void ParseTableFile(const std::string& bytes, IBDTableData* table, TableFileState& state);

// The file's bytes for the table's records in order, leaving out those in skip (may be
// null); false when a cell does not fit its stored form.
[[nodiscard]] bool BuildTableFile(IBDTableData* table, const std::unordered_set<IBDRecordData*>* skip,
                                  std::string& bytes);

// The bytes appended for one record of columnCount cells, after the header when asked.
[[nodiscard]] bool BuildRecordBytes(IBDRecordData* record, IBDFieldList* fields, int columnCount,
                                    bool withHeader, std::string& bytes);

// Whether every text cell of the record fits a 16-bit length (32767 bytes).
[[nodiscard]] bool RecordTextsFit(IBDRecordData* record, IBDFieldList* fields);
