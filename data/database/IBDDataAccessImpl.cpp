/*
 * Keeps the tables in a list of counted references with a map from case-folded name to list
 * position, and builds record editors and record sets on them. The by-name calls resolve the name
 * through FindTable and hand over to the by-pointer form, which for Insert ends in the derived
 * class. Editors and record sets go out with a reference for the caller to release, while tables
 * are borrowed from the list.
 */
#include "data/database/IBDDataAccessImpl.h"

#include <cstring>

#include "BD/IBDRecordSet.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"
#include "common/tables/LQTableStreams.h"
#include "data/records/CLQRecordEditor.h"
#include "data/records/CLQRecordSet.h"

int IBDDataAccessImpl::Release()
{
    // The count is copied to a local because delete this destroys m_count along with the object.
    const int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}

// Drops the list's table references without saving; writing changes out is left to Save and Close.
IBDDataAccessImpl::~IBDDataAccessImpl() = default;

bool IBDDataAccessImpl::IsTableFileName(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return false;
    if (std::strlen(name) > static_cast<size_t>(kMaxString16Length))
        return false;
    for (const char* c = name; *c != '\0'; ++c) {
        // Where char is signed, a byte such as 0xE9 would be negative and fall below 0x20; as
        // unsigned it is 233 and passes.
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f || byte == '/' || byte == '\\' || byte == ':')
            return false;
    }
    return true;
}

// Null folds to the empty name. Bytes outside A to Z stay as they are, so "Items" and "ITEMS"
// share the key "items" whatever the locale.
std::string IBDDataAccessImpl::FoldName(const char* name)
{
    std::string folded = name != nullptr ? name : "";
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

IBDTableData* IBDDataAccessImpl::FindTable(const char* name)
{
    const auto found = m_tablesByName.find(FoldName(name));
    return found != m_tablesByName.end() ? m_tables[found->second].Get() : nullptr;
}

IBDTableData* IBDDataAccessImpl::ListTable(const char* name)
{
    if (IBDTableData* table = FindTable(name))
        return table;
    RefPtr<IBDTableData> table = MakeRef<CLQTableData>(name, 0);
    if (!table)
        return nullptr;
    m_tables.push_back(table);
    // The position is taken after the push, so the first table gets 1 - 1 = 0.
    m_tablesByName.emplace(FoldName(name), m_tables.size() - 1);
    m_modified = true;
    return table.Get();
}

IBDTableData* IBDDataAccessImpl::CreateTable(const char* name)
{
    // Looked up before the name is checked, so a table already listed under a name that cannot be
    // a file is still found.
    if (IBDTableData* table = FindTable(name))
        return table;
    if (!IsTableFileName(name))
        return nullptr; // its table file would be some other file
    return ListTable(name);
}

IBDRecordEditor* IBDDataAccessImpl::NewRecordEditor(IBDTableData* table, IBDRecordData* record)
{
    if (table == nullptr)
        return nullptr;
    RefPtr<IBDRecordData> edited(record);
    if (!edited) {
        edited = MakeRef<CLQRecordData>(table->GetColumnCount());
        if (!edited)
            return nullptr;
    }
    return MakeRef<CLQRecordEditor>(this, table, edited.Get()).Leak();
}

IBDRecordEditor* IBDDataAccessImpl::NewRecordEditorByName(const char* tableName, IBDRecordData* record)
{
    return NewRecordEditor(FindTable(tableName), record);
}

IBDRecordSet* IBDDataAccessImpl::NewRecordSet(IBDTableData* table, BDRecordSetKind kind)
{
    return MakeRef<CLQRecordSet>(table, kind).Leak();
}

IBDRecordSet* IBDDataAccessImpl::NewRecordSetByName(const char* tableName, BDRecordSetKind kind)
{
    return NewRecordSet(FindTable(tableName), kind);
}

IBDTableIndex* IBDDataAccessImpl::FindIndex(IBDTableData* table, IBDStringArray* keyFields)
{
    if (table == nullptr || keyFields == nullptr)
        return nullptr;
    for (int i = 0; i < table->GetIndexCount(); ++i) {
        IBDTableIndex* index = table->GetIndex(i);
        if (index->HasSameKeyFields(keyFields))
            return index;
    }
    return nullptr;
}

int IBDDataAccessImpl::InsertByName(const char* tableName, IBDRecordData* record, BDOnDuplicate onDuplicate,
                                    BDOnNewKey onNewKey)
{
    IBDTableData* table = FindTable(tableName);
    return table != nullptr ? Insert(table, record, onDuplicate, onNewKey) : kBDWriteFailed;
}

int IBDDataAccessImpl::UpdateFromSetByName(const char* tableName, IBDRecordSet* source, const char* keyField)
{
    return UpdateByName(tableName, source != nullptr ? source->GetTable() : nullptr, keyField);
}

int IBDDataAccessImpl::UpdateFromSet(IBDTableData* table, IBDRecordSet* source, const char* keyField)
{
    return Update(table, source != nullptr ? source->GetTable() : nullptr, keyField);
}

void IBDDataAccessImpl::Close()
{
    (void)Save(); // Close has no answer; a failed save keeps the file as it was
    // Comes after the save, which still needs the tables, and before they are released: CLQSQL
    // keys its file states by table pointer, and those keys would be left dangling.
    OnTablesReleased();
    m_tables.clear();
    m_tablesByName.clear();
}
