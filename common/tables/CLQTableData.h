#pragma once

#include <cstdint>

#include "BD/IBDTableData.h"
#include "common/containers/CVarArray.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQFieldList.h"
#include "common/tables/CLQRecordData.h"

// The table behind IBDTableData. The record array holds the three statistics records
// (minimum, maximum, total) ahead of the user records, with room left by removals between
// them; see note [record places] in the .cpp. The flag byte of the count word: bit 0 makes
// AddRecord make extended records (CLQRecordDataExt), bit 1 modified, bit 2 loaded.
// "Marking" sets the whole byte to 1; the constructor, SetName, SetTitle and a Clear that
// dropped an index mark it.
class CLQTableData final : public CLQDataObjectImpl<IBDTableData>
{
public:
    // Count 1, owned by the creator; a copy of the name. The option goes to bit 0 of the
    // flag byte, which the closing marking then sets anyway: every table makes extended
    // records until its flags are changed.
    CLQTableData(const char* name, uint32_t option);
    ~CLQTableData() override;

    // The identifier of "IBDTableData", version 1, no sub-name: the type its serializer
    // is registered under.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    const char* GetTypeName() override { return "IBDTableData"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    const char* GetName() override { return m_name != nullptr ? m_name : ""; }
    void SetName(const char* name) override;
    const char* GetTitle() override { return m_title != nullptr ? m_title : ""; }
    void SetTitle(const char* title) override;
    int GetColumnCount() override;
    IBDFieldList* GetFieldList() override;
    int AddRecord(IBDRecordData* record) override;
    IBDRecordData* FindDuplicate(IBDRecordData* record, IBDFieldList* fields) override;
    int GetRecordCount() override;
    IBDRecordData* GetRecord(int position) override;
    void RemoveRecord(int position) override;
    IBDTableIndex* AddIndex(const char* name, int kind) override;
    int GetIndexCount() override { return m_indexes.m_count; }
    IBDTableIndex* GetIndex(int position) override;
    void RemoveIndex(int position) override;
    void RemoveIndexByName(const char* name) override;
    bool IsModified() override { return (m_count.GetFlags() & kModified) != 0; }
    void SetModified(bool modified) override { SetFlag(kModified, modified); }
    bool IsLoaded() override { return (m_count.GetFlags() & kLoaded) != 0; }
    void SetLoaded(bool loaded) override { SetFlag(kLoaded, loaded); }
    void Clear() override;
    void RemoveAllRecords() override;
    void OnFieldsAdded(int count) override;

    // AddRecord of count records in order (null: a new one), with the indexes filing several
    // at a time, which is faster; answers how many were added, stopping at the first that
    // cannot be, as AddRecord answers -1 for it.
    int AddRecords(IBDRecordData* const* records, int count);

    // Computes the statistics if a removal left them stale; see note [statistics] in the .cpp.
    void RefreshStatistics();

private:
    enum : uint8_t
    {
        kExtendedRecords = 0x01,
        kModified = 0x02,
        kLoaded = 0x04,
    };
    static constexpr int kStatisticsCount = 3; // minimum, maximum, total

    void Mark() { m_count.SetFlags(kExtendedRecords); }
    void SetFlag(uint8_t flag, bool on);
    IBDRecordData* EntryAt(int entry) const { return VarArrayGetPointer<IBDRecordData>(&m_records, entry); }
    IBDRecordData* RecordAt(int position) const { return EntryAt(kStatisticsCount + m_gap + position); }
    // The record's position from now on: followed through m_positions when the record can.
    void FollowPositions(IBDRecordData* record, int position);
    void LeavePositions(IBDRecordData* record);
    void ClosePlace(int position);
    // Makes the statistics records when there are none; false when memory runs out.
    [[nodiscard]] bool MakeStatistics(int columnCount);
    // A new record of the kind the flags choose, or the given one, at least columnCount wide;
    // null when memory runs out.
    RefPtr<IBDRecordData> AcceptRecord(IBDRecordData* record, int columnCount);
    // See note [statistics] in the .cpp.
    // With the records just added in order; first: the first of them is the table's first.
    void UpdateStatistics(IBDRecordData* const* records, int count, bool first);
    void RecomputeStatistics();
    template <typename Integer>
    void UpdateIntegers(IBDRecordData* const* records, int count, int column, bool first,
                        Integer (IBDRecordData::*get)(int), void (IBDRecordData::*set)(int, Integer));
    void UpdateDoubles(IBDRecordData* const* records, int count, int column, bool first);
    template <typename Integer>
    void RecomputeIntegers(int column, Integer (IBDRecordData::*get)(int),
                           void (IBDRecordData::*set)(int, Integer));
    void RecomputeDoubles(int column);
    void ReleaseIndexes();

    char* m_name = nullptr;                         // owned, malloc; null when none
    char* m_title = nullptr;                        // owned, malloc; null when none
    RefPtr<CLQFieldList> m_fields;                  // made on first use
    CVarArray m_records{CVarArray::Width::Pointer}; // IBDRecordData*, one reference each; null in the gap
    int32_t m_gap = 0;                              // empty places after the statistics records
    CLQRecordPositions m_positions;                 // see note [record places]
    bool m_statisticsStale = false;                 // a removal waits for the next look at them
    CVarArray m_indexes{CVarArray::Width::Pointer}; // IBDTableIndex*, one reference each
};
