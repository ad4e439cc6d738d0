/*
 * Produces a seeded stream of table operations and carries them out on a database.
 * DefineScriptTables comes first, since RunOperation looks up its table by name and uses it at
 * once; after that the caller alternates Next and RunOperation. Next draws from its own generator
 * and its own count of added fields, never from a database.
 */
#include "data/support/OperationScript.h"

#include "BD/IBDFieldList.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQTableData.h"
#include "data/support/DatabaseTestKit.h"

namespace {

const char* const kTables[] = {"A", "B", "C"};

// The length runs from 0 to longest inclusive, so empty texts occur; with longest 12 it is
// random() % 13.
std::string RandomText(std::mt19937& random, size_t longest)
{
    std::string text(random() % (longest + 1), 'a');
    for (char& c : text)
        c = static_cast<char>('a' + random() % 26);
    return text;
}

} // namespace

ScriptOperation OperationScript::Next()
{
    ScriptOperation operation;
    // Three tables with 24 ids make 72 possible keys, few enough that inserts often meet an
    // existing record and deletes often find one.
    operation.table = kTables[m_random() % 3];
    operation.id = static_cast<int32_t>(m_random() % 24);
    // Name and blob are drawn for every kind, used or not. Adding, dropping or reordering a draw
    // changes all later operations of a seed.
    operation.name = RandomText(m_random, 12);
    operation.blob = RandomText(m_random, 40);
    const uint32_t pick = m_random() % 100;
    if (pick < 50) {
        operation.kind = ScriptOperation::Kind::Insert;
        operation.onDuplicate = m_random() % 2 ? BDOnDuplicate::Replace : BDOnDuplicate::Keep;
        operation.onNewKey = m_random() % 4 == 0 ? BDOnNewKey::Refuse : BDOnNewKey::Add;
    } else if (pick < 65) {
        operation.kind = ScriptOperation::Kind::Update;
    } else if (pick < 85) {
        operation.kind = ScriptOperation::Kind::Delete;
    } else if (pick < 88 && m_fieldsAdded < 4) {
        operation.kind = ScriptOperation::Kind::AddField;
        ++m_fieldsAdded;
    } else if (pick < 95) {
        operation.kind = ScriptOperation::Kind::Save;
    } else {
        operation.kind = ScriptOperation::Kind::Reopen;
    }
    return operation;
}

void DefineScriptTables(IBDDataAccess* database)
{
    for (const char* name : kTables)
        DefineTable(database, name,
                    {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}, {"blob", BDFieldKind::Binary}},
                    {{"ix", true, {"id"}}});
    (void)database->Save();
}

int RunOperation(RefPtr<IBDDataAccess>& database, const std::string& path, const ScriptOperation& operation)
{
    IBDTableData* table = database->FindTable(operation.table);
    switch (operation.kind) {
    case ScriptOperation::Kind::Insert: {
        // Two cells for three columns; the blob follows in column 2, because it is set from raw
        // bytes.
        RefPtr<IBDRecordData> record = MakeRecord(table, {std::to_string(operation.id), operation.name});
        record->SetBinary(2, operation.blob.data(), static_cast<int>(operation.blob.size()));
        return database->Insert(table, record.Get(), operation.onDuplicate, operation.onNewKey);
    }
    case ScriptOperation::Kind::Update: {
        // A table of its own, outside any database. Its fields are name, id while the target
        // starts with id, name, so Update has to match them by name.
        RefPtr<IBDTableData> source(MakeRef<CLQTableData>(operation.table, 0).Get());
        (void)source->GetFieldList()->AddField("name", BDFieldKind::Text, BDFieldNames::Unique);
        (void)source->GetFieldList()->AddField("id", BDFieldKind::Int, BDFieldNames::Unique);
        RefPtr<IBDRecordData> record =
            MakeRecord(source.Get(), {operation.name, std::to_string(operation.id)});
        (void)source->AddRecord(record.Get());
        return database->Update(table, source.Get(), "id");
    }
    case ScriptOperation::Kind::Delete:
        return database->Delete(operation.table, IntKey("id", operation.id).Get());
    case ScriptOperation::Kind::AddField:
        (void)table->GetFieldList()->AddField(("f" + operation.name).c_str(), BDFieldKind::Text,
                                              BDFieldNames::Any);
        return database->Save();
    case ScriptOperation::Kind::Save:
        return database->Save();
    case ScriptOperation::Kind::Reopen:
        // Closed before the new data access opens the same path. The caller's reference is
        // replaced, so table pointers taken before this call must not be used afterwards.
        database->Close();
        database = NewDatabase();
        return database->Open(path.c_str()) ? 0 : -1;
    }
    return -1;
}
