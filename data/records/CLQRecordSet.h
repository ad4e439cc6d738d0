#pragma once

#include <cstdint>
#include <vector>

#include "BD/BDDataAccessTypes.h"
#include "BD/IBDRecordSet.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The record set behind IBDRecordSet: a live view of its table, or a list of its own.
class CLQRecordSet final : public CLQRefCountImpl<CLQRecordSet, CLQObjectImpl<IBDRecordSet>>
{
public:
    // Count 1, owned by the creator; holds a reference to the table (may be null).
    CLQRecordSet(IBDTableData* table, BDRecordSetKind kind);

    int GetCount() override;
    IBDRecordData* GetRecord(int position) override;
    const char* GetTextAt(int position, int column) override;
    const char* GetText(int position, const char* name) override;
    int32_t GetIntAt(int position, int column) override;
    int32_t GetInt(int position, const char* name) override;
    int64_t GetInt64At(int position, int column) override;
    int64_t GetInt64(int position, const char* name) override;
    double GetDoubleAt(int position, int column, int* precision) override;
    double GetDouble(int position, const char* name, int* precision) override;
    const char* FormatDoubleAt(int position, int column, char* buffer, uint32_t bufferSize) override;
    const char* FormatDouble(int position, const char* name, char* buffer, uint32_t bufferSize) override;
    const uint8_t* GetBinaryAt(int position, int column, int* length) override;
    const uint8_t* GetBinary(int position, const char* name, int* length) override;
    void SetText(int position, const char* name, const char* text) override;
    void SetInt(int position, const char* name, int32_t value) override;
    void SetInt64(int position, const char* name, int64_t value) override;
    void SetDouble(int position, const char* name, double value, int precision) override;
    void SetBinary(int position, const char* name, const void* bytes, int length) override;
    IBDTableData* GetTable() override { return m_table.Get(); }
    int Add(IBDRecordData* record) override;

private:
    friend CLQRefCountImpl;
    ~CLQRecordSet() = default;

    // The field's position in the table; -1 without a table or such a field.
    int ColumnOf(const char* name);

    CLQRefCount m_count{1};
    RefPtr<IBDTableData> m_table;
    BDRecordSetKind m_kind;
    std::vector<RefPtr<IBDRecordData>> m_records; // collected sets only
};
