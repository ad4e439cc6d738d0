#pragma once

#include <cstdint>
#include <vector>

#include "BD/IBDValueTable.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

class CLQValueArray;

// The table behind IBDValueTable: rows are value arrays with an empty name, each held with
// one reference. Count 1, owned by the creator.
class CLQValueTable final : public CLQDataObjectImpl<IBDValueTable>
{
public:
    CLQValueTable();
    ~CLQValueTable() override;

    // The identifier of "IBDValueTable", version 1, no sub-name.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // "IBDValueTable" and "IBDDataObject".
    bool IsKindOf(const char* kind) override;
    const char* GetTypeName() override { return "IBDValueTable"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }

    int GetRowCount() override { return static_cast<int>(m_rows.size()); }
    void AddRow() override;
    int InsertRow(int position) override;
    void RemoveRow(int row) override;
    int GetValueCount(int row) override;
    int AddValue(int row, IBDValue* value) override;
    int InsertValue(int row, int position, IBDValue* value) override;
    IBDValue* GetValue(int row, int column) override;
    void RemoveValue(int row, int column) override;
    void Clear() override;

private:
    // Null for a row outside 0 .. count - 1.
    CLQValueArray* RowAt(int row) const;

    std::vector<RefPtr<CLQValueArray>> m_rows; // one reference each
};
