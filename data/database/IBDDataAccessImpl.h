#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "BD/IBDDataAccess.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/RefPtr.h"

// What every data access shares: the list of tables and the operations that touch no file.
// The file operations are left to the derived class; Insert, UpdateByName and Update
// answer 0 and LoadTable does nothing until it overrides them.
class IBDDataAccessImpl : public CLQObjectImpl<IBDDataAccess>
{
public:
    void AddRef() override { m_count.AddRef(); }
    int Release() override;

    IBDTableData* CreateTable(const char* name) override;
    IBDRecordEditor* NewRecordEditor(IBDTableData* table, IBDRecordData* record) override;
    IBDRecordEditor* NewRecordEditorByName(const char* tableName, IBDRecordData* record) override;
    IBDRecordSet* NewRecordSet(IBDTableData* table, BDRecordSetKind kind) override;
    IBDRecordSet* NewRecordSetByName(const char* tableName, BDRecordSetKind kind) override;
    IBDTableData* FindTable(const char* name) override;
    IBDTableIndex* FindIndex(IBDTableData* table, IBDStringArray* keyFields) override;
    int InsertByName(const char* tableName, IBDRecordData* record, BDOnDuplicate onDuplicate,
                     BDOnNewKey onNewKey) override;
    int Insert(IBDTableData*, IBDRecordData*, BDOnDuplicate, BDOnNewKey) override { return 0; }
    int UpdateFromSetByName(const char* tableName, IBDRecordSet* source, const char* keyField) override;
    int UpdateFromSet(IBDTableData* table, IBDRecordSet* source, const char* keyField) override;
    int UpdateByName(const char*, IBDTableData*, const char*) override { return 0; }
    int Update(IBDTableData*, IBDTableData*, const char*) override { return 0; }
    void Close() override;
    void LoadTable(IBDTableData*) override {}

    // Whether the name can name a table file: not empty, ".", "..", longer than 32767
    // bytes, nor holding '/', '\', ':' or a control character.
    static bool IsTableFileName(const char* name);

    // The listed tables, in the order they were made; borrowed.
    int GetTableCount() const { return static_cast<int>(m_tables.size()); }
    IBDTableData* GetTableAt(int position) const { return m_tables[static_cast<size_t>(position)].Get(); }

protected:
    IBDDataAccessImpl() = default;
    ~IBDDataAccessImpl() override;

    // The table of the name, made and listed when there is none, whatever the name; null
    // when memory runs out. Reading a database file lists its tables this way.
    IBDTableData* ListTable(const char* name);
    // Called before the tables are released by Close.
    virtual void OnTablesReleased() {}

    bool m_modified = false; // a table was made since the database file was last read or written
    std::string m_path;      // of the database file; empty before Open

private:
    // The name with ASCII letters folded, as StrEqualNoCase compares.
    static std::string FoldName(const char* name);

    CLQRefCount m_count{1};
    std::vector<RefPtr<IBDTableData>> m_tables;             // in the order they were made
    std::unordered_map<std::string, size_t> m_tablesByName; // folded name -> first position
};
