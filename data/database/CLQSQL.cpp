/*
 * Serves a database from one definitions file and a separate record file per table. Open reads the
 * definitions; a table's records are loaded on first use, and m_files remembers what is known of
 * each table's file. Inserting a new record normally appends to that file, while replacing,
 * updating and deleting write it anew, so record changes reach the file at once and Save writes
 * the definitions alone. Keyed calls go through MatchKey, which looks for an index on the key's
 * names. When a write fails, the change in memory is undone or was not yet made.
 */
#include "data/database/CLQSQL.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQStringArray.h"
#include "common/tables/LQTableStreams.h"
#include "data/database/CLQByteBuffer.h"
#include "data/database/LQDatabaseFile.h"
#include "data/database/LQFileReplace.h"

namespace {

void Unindex(IBDTableData* table, IBDRecordData* record)
{
    for (int i = 0; i < table->GetIndexCount(); ++i)
        (void)table->GetIndex(i)->RemoveRecord(record, table->GetFieldList());
}

void Reindex(IBDTableData* table, IBDRecordData* record)
{
    for (int i = 0; i < table->GetIndexCount(); ++i)
        table->GetIndex(i)->AddRecord(record, table->GetFieldList());
}

// Copies the source column's value into the target column, by the target field's kind.
void CopyCell(IBDRecordData* target, int column, BDFieldKind kind, IBDRecordData* source, int sourceColumn)
{
    switch (kind) {
    case BDFieldKind::Text:
        target->SetText(column, source->GetText(sourceColumn));
        break;
    case BDFieldKind::Int:
        target->SetInt(column, source->GetInt(sourceColumn));
        break;
    case BDFieldKind::Int64:
        target->SetInt64(column, source->GetInt64(sourceColumn));
        break;
    case BDFieldKind::Double: {
        int precision = 0;
        const double value = source->GetDouble(sourceColumn, &precision);
        target->SetDouble(column, value, precision);
        break;
    }
    case BDFieldKind::Binary: {
        int length = 0;
        const uint8_t* bytes = source->GetBinary(sourceColumn, &length);
        target->SetBinary(column, bytes, length);
        break;
    }
    default:
        break;
    }
}

// Copies a key bag's value into the key record, by the field's kind; other kinds take none.
void CopyKeyValue(IBDRecordData* key, int column, BDFieldKind kind, IBDPropBag* bag, const char* name)
{
    switch (kind) {
    case BDFieldKind::Text:
        key->SetText(column, bag->GetString(name));
        break;
    case BDFieldKind::Int:
        key->SetInt(column, bag->GetInt(name));
        break;
    case BDFieldKind::Int64:
        key->SetInt64(column, bag->GetInt64(name));
        break;
    default:
        break;
    }
}

RefPtr<CLQStringArray> MakeNameArray()
{
    return MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive,
                                   nullptr, nullptr);
}

} // namespace

ICOFileSystem* CLQSQL::GetFiles() const
{
    return GetPlatformFileSystem();
}

std::string CLQSQL::TablePath(IBDTableData* table) const
{
    return TableFilePath(m_path, table->GetName());
}

bool CLQSQL::Open(const char* path)
{
    m_path = path != nullptr ? path : "";
    return ReadDefinitions();
}

bool CLQSQL::Reload()
{
    return ReadDefinitions();
}

bool CLQSQL::ReadDefinitions()
{
    ICOFileSystem* files = GetFiles();
    if (files == nullptr)
        return false;
    // RecoverFile comes before the read because a replacement that was cut short may have left the
    // file in an in-between state.
    RecoverFile(files, m_path);
    std::string bytes;
    // Only NoFileObject fails the call. With any other outcome the bytes that were got are parsed,
    // and no bytes at all still count as success.
    const FileReadOutcome outcome = ReadWholeFile(files, m_path, bytes);
    if (outcome == FileReadOutcome::NoFileObject)
        return false;
    RefPtr<CLQByteBuffer> input = MakeRef<CLQByteBuffer>(std::move(bytes));
    // Entries follow each other with no count, so the loop runs to the end of the bytes. An entry
    // that cannot be read ends it, as the start of the next one is unknown; tables read before it
    // stay.
    while (input && !input->IsAtEnd()) {
        std::string name;
        if (!ReadString16(name, input.Get()))
            break;
        IBDTableData* table = ListTable(name.c_str());
        if (table == nullptr || !ReadTableDefinition(table, input.Get()))
            break;
    }
    m_modified = false;
    return true;
}

int CLQSQL::Save()
{
    bool changed = false;
    // CleanIndexes stands left of the || so that it runs for every table, even after one has
    // reported a change.
    for (int t = 0; t < GetTableCount(); ++t)
        changed = CleanIndexes(GetTableAt(t)) || changed;
    bool modified = changed || m_modified;
    for (int t = 0; t < GetTableCount() && !modified; ++t)
        modified = IsDefinitionModified(GetTableAt(t));
    if (!modified)
        return kBDWriteDone;
    ICOFileSystem* files = GetFiles();
    // The new definitions are built in memory first, so a table that does not fit fails the save
    // before the file is touched.
    RefPtr<CLQByteBuffer> output = MakeRef<CLQByteBuffer>();
    if (files == nullptr || m_path.empty() || !output)
        return kBDWriteFailed;
    for (int t = 0; t < GetTableCount(); ++t) {
        IBDTableData* table = GetTableAt(t);
        if (table->GetColumnCount() < 1)
            continue; // an entry without fields would end the reading of every later one
        if (!DefinitionFits(table) || !WriteTableEntry(table, output.Get()))
            return kBDWriteFailed;
    }
    if (!ReplaceFile(files, m_path, output->GetBytes()))
        return kBDWriteFailed;
    // Marked only after the file is in place, so a failed save leaves the definitions modified and
    // the next one writes them again.
    for (int t = 0; t < GetTableCount(); ++t)
        MarkDefinitionSaved(GetTableAt(t));
    m_modified = false;
    return kBDWriteDone;
}

void CLQSQL::LoadTable(IBDTableData* table)
{
    if (table == nullptr)
        return;
    TableFileState& state = m_files[table];
    if (state.loaded)
        return;
    // A table already marked loaded has records that did not come from its file through here, so
    // its first write replaces the file whole instead of appending.
    if (table->IsLoaded()) {
        state.loaded = true;
        state.replaceNext = true; // what the file holds is not known
        return;
    }
    ICOFileSystem* files = GetFiles();
    if (!IsTableFileName(table->GetName())) {
        // The table is still marked loaded further down, so it can be queried, but IsWritable
        // refuses every write to it.
        state.unreadable = true; // its file would be some other file
    } else if (files == nullptr) {
        return;
    } else {
        const std::string path = TablePath(table);
        RecoverFile(files, path);
        std::string bytes;
        const FileReadOutcome outcome = ReadWholeFile(files, path, bytes);
        if (outcome == FileReadOutcome::NoFileObject)
            return; // tried again on the next use
        ParseTableFile(bytes, table, state);
    }
    state.loaded = true;
    table->SetLoaded(true);
}

int CLQSQL::LoadTableByName(const char* tableName)
{
    IBDTableData* table = FindTable(tableName);
    if (table == nullptr)
        return 0;
    LoadTable(table);
    return table->GetRecordCount();
}

bool CLQSQL::IsWritable(IBDTableData* table)
{
    LoadTable(table);
    const TableFileState& state = m_files[table];
    return state.loaded && !state.unreadable && GetFiles() != nullptr;
}

// Finds the table, turns the bag into a key record with the values in the table's own columns, and
// picks the index by the bag's field names. The index is set last, so callers need to test only
// that: when it is there, table and key are too.
CLQSQL::KeyMatch CLQSQL::MatchKey(const char* tableName, IBDPropBag* key)
{
    KeyMatch match;
    match.table = FindTable(tableName);
    if (match.table == nullptr)
        return match;
    IBDFieldList* fields = match.table->GetFieldList();
    RefPtr<CLQStringArray> names = MakeNameArray();
    match.key = MakeRef<CLQRecordData>(match.table->GetColumnCount());
    if (fields == nullptr || !names || !match.key)
        return match;
    LoadTable(match.table);
    IQXVObjectIterator* walk = key != nullptr ? key->CreateOrderedIterator() : nullptr;
    for (walk != nullptr ? walk->First(0) : void(); walk != nullptr && !walk->IsEnd(0); walk->Next()) {
        const auto* name = static_cast<const char*>(walk->GetCurrent());
        (void)names->Add(name);
        const int column = fields->Find(name);
        CopyKeyValue(match.key.Get(), column, fields->GetKind(column), key, name);
    }
    if (walk != nullptr)
        walk->Destroy();
    match.index = FindIndex(match.table, names.Get());
    return match;
}

int CLQSQL::CountMatches(const char* tableName, IBDPropBag* key)
{
    KeyMatch match = MatchKey(tableName, key);
    if (match.index == nullptr)
        return 0;
    return match.index->CountMatches(match.key.Get(), match.table->GetFieldList());
}

IBDRecordSet* CLQSQL::Query(const char* tableName, IBDPropBag* key)
{
    // No key means every record in table order, without an index. With a key but no index for its
    // names, the set comes back empty, not null.
    if (key == nullptr) {
        IBDTableData* table = FindTable(tableName);
        if (table == nullptr)
            return nullptr;
        LoadTable(table);
        IBDRecordSet* set = NewRecordSet(table, BDRecordSetKind::Collected);
        for (int position = 0; set != nullptr && position < table->GetRecordCount(); ++position)
            (void)set->Add(table->GetRecord(position));
        return set;
    }
    KeyMatch match = MatchKey(tableName, key);
    IBDRecordSet* set = NewRecordSet(match.table, BDRecordSetKind::Collected);
    if (set != nullptr && match.index != nullptr)
        match.index->FindAll(match.key.Get(), set);
    return set;
}

bool CLQSQL::RewriteTable(IBDTableData* table, const std::unordered_set<IBDRecordData*>* skip)
{
    TableFileState& state = m_files[table];
    // The file is built from the table as it stands in memory, less the records in skip; a failed
    // build returns before the file or its state is touched.
    std::string bytes;
    if (!BuildTableFile(table, skip, bytes))
        return false;
    if (!ReplaceFile(GetFiles(), TablePath(table), bytes)) {
        state.replaceNext = true; // it may have got as far as a complete .new
        return false;
    }
    state.replaceNext = false;
    // Empty bytes mean the file has no header now, and the 0 makes the next append write one.
    state.headerCount = bytes.empty() ? 0 : table->GetColumnCount();
    return true;
}

int CLQSQL::AppendRecord(IBDTableData* table, IBDRecordData* record)
{
    TableFileState& state = m_files[table];
    const int columnCount = table->GetColumnCount();
    // Added to memory first because the table can refuse the record, and because a whole rewrite
    // writes what the table holds and so has to find it there.
    const int position = table->AddRecord(record);
    if (position < 0)
        return kBDWriteFailed;
    // Appending after torn bytes, or under a header of another column count, would make
    // every later record unreadable: such a file is replaced whole.
    const bool whole = state.replaceNext || (state.headerCount != 0 && state.headerCount != columnCount);
    bool written = false;
    // A file with a 3-column header under a table grown to 4 columns is rewritten. With
    // headerCount 0 and no replacement due, the record is appended and the header goes in with it.
    if (whole) {
        written = RewriteTable(table, nullptr);
    } else {
        std::string bytes;
        written =
            BuildRecordBytes(record, table->GetFieldList(), columnCount, state.headerCount == 0, bytes) &&
            AppendToFile(GetFiles(), TablePath(table), bytes);
        if (written)
            state.headerCount = columnCount;
        else
            state.replaceNext = true; // part of the record may have reached the file
    }
    if (!written) {
        // After a failed write the record is taken out again, so no query returns what was
        // reported as not stored.
        table->RemoveRecord(position);
        return kBDWriteFailed;
    }
    return kBDWriteDone;
}

void CLQSQL::ChangeInPlace(IBDTableData* table, IBDRecordData* target, IBDRecordData* source,
                           IBDFieldList* sourceFields, Changes& changes)
{
    IBDFieldList* fields = table->GetFieldList();
    // Only the state before a record's first change is saved: when two source records hit the same
    // target, the undo has to bring back the values from before both.
    if (changes.find(target) == changes.end()) {
        RefPtr<CLQRecordData> before =
            MakeRef<CLQRecordData>(std::max(target->GetColumnCount(), table->GetColumnCount()));
        if (before)
            before->CopyFrom(target, fields);
        changes.emplace(target, before);
    }
    // A record's keys change with its values: it leaves every index first and is filed
    // again under its new keys.
    Unindex(table, target);
    if (sourceFields == nullptr) {
        target->CopyFrom(source, fields);
    } else {
        // Only the fields the source has are written, matched by name since the two tables may
        // order them differently; the others keep their values.
        for (int sourceColumn = 0; sourceColumn < sourceFields->GetCount(); ++sourceColumn) {
            const int column = fields->Find(sourceFields->GetName(sourceColumn));
            CopyCell(target, column, fields->GetKind(column), source, sourceColumn);
        }
    }
    Reindex(table, target);
}

void CLQSQL::UndoChanges(IBDTableData* table, Changes& changes)
{
    IBDFieldList* fields = table->GetFieldList();
    for (auto& [record, before] : changes) {
        if (!before)
            continue;
        // The order is the same as in ChangeInPlace: out of the indexes under the changed keys,
        // values back, in again under the old ones.
        Unindex(table, record);
        record->Clear(fields);
        record->CopyFrom(before.Get(), fields);
        Reindex(table, record);
    }
    changes.clear();
}

int CLQSQL::Insert(IBDTableData* table, IBDRecordData* record, BDOnDuplicate onDuplicate, BDOnNewKey onNewKey)
{
    if (table == nullptr || record == nullptr || !IsWritable(table))
        return kBDWriteFailed;
    if (!RecordTextsFit(record, table->GetFieldList()))
        return kBDWriteFailed;
    IBDRecordData* found = table->FindDuplicate(record, nullptr);
    // With a duplicate, Keep reports it and changes nothing, and any other choice overwrites the
    // stored record in place. onNewKey matters only when there is no duplicate: Refuse then limits
    // the call to replacing.
    if (found != nullptr) {
        if (onDuplicate == BDOnDuplicate::Keep)
            return kBDWriteDuplicate;
        Changes changes;
        ChangeInPlace(table, found, record, nullptr, changes);
        if (!RewriteTable(table, nullptr)) {
            UndoChanges(table, changes);
            return kBDWriteFailed;
        }
        return kBDWriteReplaced;
    }
    if (onNewKey == BDOnNewKey::Refuse)
        return kBDWriteFailed;
    return AppendRecord(table, record);
}

int CLQSQL::UpdateByName(const char* tableName, IBDTableData* source, const char* keyField)
{
    if (source == nullptr)
        return kBDWriteFailed;
    if (tableName == nullptr || *tableName == '\0')
        tableName = source->GetName();
    IBDTableData* table = FindTable(tableName);
    return table != nullptr ? Update(table, source, keyField) : kBDWriteFailed;
}

IBDRecordData* CLQSQL::FindUpdateTarget(IBDTableData* table, IBDTableIndex* keyIndex, IBDRecordData* key,
                                        IBDTableData* source, IBDRecordData* sourceRecord,
                                        const char* keyField)
{
    IBDFieldList* fields = table->GetFieldList();
    // Without a key field or an index on it, the source record is matched by the table's own
    // duplicate test instead.
    if (keyIndex == nullptr || key == nullptr)
        return table->FindDuplicate(sourceRecord, source->GetFieldList());
    const int column = fields->Find(keyField);
    const int sourceColumn = source->GetFieldList()->Find(keyField);
    const BDFieldKind kind = fields->GetKind(column);
    // One key record serves all source records in turn; only its key column is overwritten, and
    // that has to happen before the index is searched.
    if (kind == BDFieldKind::Text || kind == BDFieldKind::Int || kind == BDFieldKind::Int64)
        CopyCell(key, column, kind, sourceRecord, sourceColumn);
    return keyIndex->FindFirst(key, fields);
}

int CLQSQL::Update(IBDTableData* table, IBDTableData* source, const char* keyField)
{
    if (table == nullptr || source == nullptr || source->GetFieldList() == nullptr || !IsWritable(table))
        return kBDWriteFailed;
    IBDFieldList* sourceFields = source->GetFieldList();
    const int sourceCount = source->GetRecordCount();
    // Every source record is checked before the first is applied, so one text that does not fit
    // fails the whole update with the table untouched.
    for (int position = 0; position < sourceCount; ++position) {
        if (!RecordTextsFit(source->GetRecord(position), sourceFields))
            return kBDWriteFailed;
    }
    IBDTableIndex* keyIndex = nullptr;
    RefPtr<CLQRecordData> key;
    if (keyField != nullptr && *keyField != '\0') {
        RefPtr<CLQStringArray> names = MakeNameArray();
        key = MakeRef<CLQRecordData>(table->GetColumnCount());
        if (!names || !key)
            return kBDWriteFailed;
        (void)names->Add(keyField);
        keyIndex = FindIndex(table, names.Get());
    }
    Changes changes;
    // Source records without a target are passed over, not inserted. The changes are gathered and
    // the file is written once after the loop, so a failed write undoes them all together.
    for (int position = 0; position < sourceCount; ++position) {
        IBDRecordData* sourceRecord = source->GetRecord(position);
        IBDRecordData* target = FindUpdateTarget(table, keyIndex, key.Get(), source, sourceRecord, keyField);
        if (target != nullptr)
            ChangeInPlace(table, target, sourceRecord, sourceFields, changes);
    }
    if (!RewriteTable(table, nullptr)) {
        UndoChanges(table, changes);
        return kBDWriteFailed;
    }
    return kBDWriteDone;
}

int CLQSQL::Delete(const char* tableName, IBDPropBag* key)
{
    KeyMatch match = MatchKey(tableName, key);
    if (match.index == nullptr || !IsWritable(match.table))
        return kBDWriteFailed;
    RefPtr<IBDRecordSet> found =
        RefPtr<IBDRecordSet>::Adopt(NewRecordSet(match.table, BDRecordSetKind::Collected));
    if (!found)
        return kBDWriteFailed;
    match.index->FindAll(match.key.Get(), found.Get());
    // Nothing to delete is reported as a failure, and the file is not written.
    if (found->GetCount() == 0)
        return kBDWriteFailed;
    std::unordered_set<IBDRecordData*> removed;
    for (int i = 0; i < found->GetCount(); ++i)
        removed.insert(found->GetRecord(i));
    // The file is written first: a failed write leaves the table as it was.
    if (!RewriteTable(match.table, &removed))
        return kBDWriteFailed;
    // The position is asked for each record just before its removal, because an earlier removal
    // can shift the positions of the others.
    for (int i = 0; i < found->GetCount(); ++i)
        match.table->RemoveRecord(found->GetRecord(i)->GetIndex());
    return kBDWriteDone;
}
