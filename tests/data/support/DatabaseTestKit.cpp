/*
 * Builds databases, tables, records and key bags for the data tests and turns what a data access
 * holds into text. DefineTable fixes the fields, and MakeRecord and DumpRecords both walk that
 * field list, choosing the setter or the text form by field kind. DumpAll joins the definitions
 * with the records of each table, loading them on the way, so two states can be compared as plain
 * strings. Nothing here saves; the caller decides when a definition reaches the disk.
 */
#include "data/support/DatabaseTestKit.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "BD/IBDTableIndex.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQRecordData.h"
#include "common/text/LQStringHash.h"
#include "common/values/CLQBDPropBag.h"
#include "data/database/CLQSQL.h"

RefPtr<IBDDataAccess> NewDatabase()
{
    // The object made by MakeRef is held by a temporary that ends with this statement, so the
    // returned pointer needs a reference of its own.
    return RefPtr<IBDDataAccess>(MakeRef<CLQSQL>().Get());
}

IBDTableData* DefineTable(IBDDataAccess* database, const char* name,
                          std::initializer_list<FieldDefinition> fields,
                          std::initializer_list<IndexDefinition> indexes)
{
    // A null answer from CreateTable is passed on, so a caller can tell that no table was made.
    IBDTableData* table = database->CreateTable(name);
    if (table == nullptr)
        return nullptr;
    // Fields come before indexes, so the key fields named below exist by the time an index refers
    // to them.
    for (const FieldDefinition& field : fields)
        (void)table->GetFieldList()->AddField(field.name, field.kind, BDFieldNames::Unique);
    for (const IndexDefinition& definition : indexes) {
        IBDTableIndex* index =
            table->AddIndex(definition.name, definition.unique ? IBDTableIndex::kUniqueKind : 0);
        for (const char* key : definition.keys)
            index->AddKeyField(key);
    }
    return table;
}

RefPtr<IBDRecordData> MakeRecord(IBDTableData* table, std::initializer_list<std::string> cells)
{
    // Fewer cells than columns are allowed: the remaining columns stay as the new record has them,
    // and the caller can fill them afterwards.
    RefPtr<IBDRecordData> record(MakeRef<CLQRecordData>(table->GetColumnCount()).Get());
    IBDFieldList* fields = table->GetFieldList();
    int column = 0;
    for (const std::string& cell : cells) {
        switch (fields->GetKind(column)) {
        case BDFieldKind::Text:
            record->SetText(column, cell.c_str());
            break;
        case BDFieldKind::Int:
            record->SetInt(column, static_cast<int32_t>(std::stol(cell)));
            break;
        case BDFieldKind::Int64:
            record->SetInt64(column, std::stoll(cell));
            break;
        case BDFieldKind::Double:
            // The fixed precision shows up in dumps: the cell "1.5" comes back as 1.5/2.
            record->SetDouble(column, std::stod(cell), 2);
            break;
        case BDFieldKind::Binary:
            // Takes the size from the string, so bytes after an embedded zero are kept.
            record->SetBinary(column, cell.data(), static_cast<int>(cell.size()));
            break;
        default:
            break;
        }
        ++column;
    }
    return record;
}

RefPtr<IBDPropBag> IntKey(const char* name, int32_t value)
{
    return KeyOf({{name, value}});
}

RefPtr<IBDPropBag> KeyOf(std::initializer_list<std::pair<const char*, int32_t>> values)
{
    RefPtr<IBDPropBag> bag(MakeRef<CLQBDPropBag>(CaseFold::On).Get());
    for (const auto& [name, value] : values)
        bag->SetInt(name, &value);
    return bag;
}

RefPtr<IBDPropBag> TextKey(const char* name, const char* text)
{
    RefPtr<IBDPropBag> bag(MakeRef<CLQBDPropBag>(CaseFold::On).Get());
    bag->SetString(name, text, BDSetMode::Replace);
    return bag;
}

namespace {

// The text (length bytes; 0: up to its terminator) between the two marks, built by
// appending, which the optimiser's overlap warnings leave alone.
std::string Quoted(const char* text, size_t length, char open, char close)
{
    // A null text gives just the two marks, the same result as an empty text.
    std::string quoted(1, open);
    if (text != nullptr)
        quoted.append(text, length != 0 ? length : std::strlen(text));
    quoted.push_back(close);
    return quoted;
}

std::string DumpCell(IBDRecordData* record, int column, BDFieldKind kind)
{
    // Large enough for the double form: at most 24 characters for %.17g, the slash, 11 for the
    // precision and the terminator, 37 in all.
    char buffer[64];
    switch (kind) {
    case BDFieldKind::Text:
        return Quoted(record->GetText(column), 0, '\'', '\'');
    case BDFieldKind::Int:
        return std::to_string(record->GetInt(column));
    case BDFieldKind::Int64:
        // The suffix keeps a 64-bit 5 ("5L") apart from a 32-bit 5 ("5"), so a changed field kind
        // shows in the dump.
        return std::to_string(record->GetInt64(column)).append("L");
    case BDFieldKind::Double: {
        int precision = -1;
        const double value = record->GetDouble(column, &precision);
        // Seventeen significant digits tell any two different finite doubles apart, so a value
        // that changed in its last bit is seen. 1.5 prints as 1.5, but 0.1 as 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g/%d", value, precision);
        return buffer;
    }
    case BDFieldKind::Binary: {
        int length = 0;
        const uint8_t* bytes = record->GetBinary(column, &length);
        // Quoted reads length 0 as "up to the terminator", which binary data need not have. An
        // empty cell therefore passes "" and gives <>.
        return Quoted(length > 0 ? reinterpret_cast<const char*>(bytes) : "", static_cast<size_t>(length),
                      '<', '>');
    }
    default:
        return "?";
    }
}

} // namespace

// Writes the records in position order, so two tables with the same records in a different order
// give different dumps. It loads nothing: records that are not in memory yet are missing from the
// text.
std::string DumpRecords(IBDTableData* table)
{
    std::string dump;
    IBDFieldList* fields = table->GetFieldList();
    for (int position = 0; position < table->GetRecordCount(); ++position) {
        IBDRecordData* record = table->GetRecord(position);
        for (int column = 0; column < fields->GetCount(); ++column) {
            dump.append(DumpCell(record, column, fields->GetKind(column)));
            if (column + 1 < fields->GetCount())
                dump.push_back(',');
        }
        dump.push_back('\n');
    }
    return dump;
}

std::string DumpDefinitions(IBDDataAccess* database)
{
    // The table count and access by position come from IBDDataAccessImpl. For a null pointer or
    // another implementation the cast gives null, the loop does not run and the dump is empty.
    auto* access = dynamic_cast<IBDDataAccessImpl*>(database);
    std::string dump;
    for (int t = 0; access != nullptr && t < access->GetTableCount(); ++t) {
        IBDTableData* table = access->GetTableAt(t);
        dump.append("table ").append(table->GetName()).append(" '").append(table->GetTitle()).append("':");
        IBDFieldList* fields = table->GetFieldList();
        for (int f = 0; f < fields->GetCount(); ++f) {
            dump.append(" ").append(fields->GetName(f)).append("/");
            // The kind is written as its enum number, so renumbering BDFieldKind changes the
            // dumps.
            dump.append(std::to_string(static_cast<int>(fields->GetKind(f))));
        }
        for (int i = 0; i < table->GetIndexCount(); ++i) {
            IBDTableIndex* index = table->GetIndex(i);
            // A unique index "ix" on id is written as " [ix unique id]", with the key fields in
            // index order.
            dump.append(" [").append(index->GetName()).append(index->IsUnique() ? " unique" : "");
            for (int k = 0; k < index->GetKeyFieldCount(); ++k)
                dump.append(" ").append(index->GetKeyField(k));
            dump.append("]");
        }
        dump.push_back('\n');
    }
    return dump;
}

std::string DumpAll(IBDDataAccess* database)
{
    auto* access = dynamic_cast<IBDDataAccessImpl*>(database);
    std::string dump = DumpDefinitions(database);
    for (int t = 0; access != nullptr && t < access->GetTableCount(); ++t) {
        IBDTableData* table = access->GetTableAt(t);
        // Loading changes the state of the data access, so a test that depends on a table not
        // being loaded must not call DumpAll first. The database pointer is used just inside this
        // loop, which a null one never enters.
        database->LoadTable(table);
        dump.append("records of ").append(table->GetName()).append(":\n").append(DumpRecords(table));
    }
    return dump;
}
