#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "common/object/RefPtr.h"

// Shorthands of the data tests: databases, tables, records and key bags, and text dumps of
// what a data access holds, so that two states compare as strings.

struct FieldDefinition
{
    const char* name;
    BDFieldKind kind;
};

struct IndexDefinition
{
    const char* name;
    bool unique;
    std::vector<const char*> keys;
};

// A new file database (one reference for the caller).
RefPtr<IBDDataAccess> NewDatabase();

// Makes the table with the fields and indexes.
IBDTableData* DefineTable(IBDDataAccess* database, const char* name,
                          std::initializer_list<FieldDefinition> fields,
                          std::initializer_list<IndexDefinition> indexes);

// A record of the table's width, its cells set in field order from the texts: a text
// field takes the text, a 32-bit or 64-bit field its number, a double its number with
// precision 2; an empty optional-less text leaves a numeric cell unset.
RefPtr<IBDRecordData> MakeRecord(IBDTableData* table, std::initializer_list<std::string> cells);

// A key bag of one 32-bit value or one text (names in order, as given).
RefPtr<IBDPropBag> IntKey(const char* name, int32_t value);
RefPtr<IBDPropBag> TextKey(const char* name, const char* text);
RefPtr<IBDPropBag> KeyOf(std::initializer_list<std::pair<const char*, int32_t>> values);

// Every record of the table, one line each, cells by kind.
std::string DumpRecords(IBDTableData* table);
// Every table's definition: name, title, fields with kinds, indexes with flag and keys.
std::string DumpDefinitions(IBDDataAccess* database);
// DumpDefinitions and, per table (loaded here), DumpRecords.
std::string DumpAll(IBDDataAccess* database);
