#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/object/RefPtr.h"
#include "data/database/IBDDataAccessImpl.h"
#include "data/database/LQTableFile.h"

class CLQRecordData;

// The file database of the data-access type "qxvdb": the definitions in the database file,
// each table's records in its table file beside it. Every write of a whole file goes
// through a replacement that a killed process cannot leave half done (see note
// [whole-file replacement] in LQFileReplace.h); a write that fails answers kBDWriteFailed
// and leaves the tables in memory as they were.
class CLQSQL final : public IBDDataAccessImpl
{
public:
    // Count 1, owned by the creator; no path, no tables.
    CLQSQL() = default;

    bool Open(const char* path) override;
    bool Reload() override;
    int LoadTableByName(const char* tableName) override;
    int CountMatches(const char* tableName, IBDPropBag* key) override;
    IBDRecordSet* Query(const char* tableName, IBDPropBag* key) override;
    void Reserved1(uintptr_t) override {}
    int Reserved2() override { return 0; }
    int Save() override;
    int Insert(IBDTableData* table, IBDRecordData* record, BDOnDuplicate onDuplicate,
               BDOnNewKey onNewKey) override;
    int UpdateByName(const char* tableName, IBDTableData* source, const char* keyField) override;
    int Update(IBDTableData* table, IBDTableData* source, const char* keyField) override;
    int Delete(const char* tableName, IBDPropBag* key) override;
    void LoadTable(IBDTableData* table) override;

private:
    // The records changed in place (borrowed from the table) and copies of their values
    // before the change, to put back when the write fails.
    using Changes = std::unordered_map<IBDRecordData*, RefPtr<CLQRecordData>>;

    // A key bag matched against a table: its index over the bag's names (null when none)
    // and a key record holding the bag's values.
    struct KeyMatch
    {
        IBDTableData* table = nullptr;
        IBDTableIndex* index = nullptr;
        RefPtr<CLQRecordData> key;
    };

    ~CLQSQL() override = default;
    void OnTablesReleased() override { m_files.clear(); }

    ICOFileSystem* GetFiles() const;
    [[nodiscard]] bool ReadDefinitions();
    // Null when there is no such table; the index stays null without one of the bag's names.
    [[nodiscard]] KeyMatch MatchKey(const char* tableName, IBDPropBag* key);
    // Whether the table can take a write: loaded, and its file readable.
    [[nodiscard]] bool IsWritable(IBDTableData* table);
    // Writes the table file anew from the records in memory but those in skip.
    [[nodiscard]] bool RewriteTable(IBDTableData* table, const std::unordered_set<IBDRecordData*>* skip);
    [[nodiscard]] int AppendRecord(IBDTableData* table, IBDRecordData* record);
    // Copies the values of source into target, with target taken out of the indexes and
    // filed again, and keeps target's old values in changes (the first time only).
    void ChangeInPlace(IBDTableData* table, IBDRecordData* target, IBDRecordData* source,
                       IBDFieldList* sourceFields, Changes& changes);
    // Puts the old values back after a failed write.
    void UndoChanges(IBDTableData* table, Changes& changes);
    // Finds the source record's target for Update; null when none.
    IBDRecordData* FindUpdateTarget(IBDTableData* table, IBDTableIndex* keyIndex, IBDRecordData* key,
                                    IBDTableData* source, IBDRecordData* sourceRecord, const char* keyField);
    std::string TablePath(IBDTableData* table) const;

    std::unordered_map<IBDTableData*, TableFileState> m_files; // the listed tables' files
};
