#pragma once

#include "common/tables/CLQRecordData.h"

class CLQTableData;

// A statistics record of a table (minimum, maximum or total): a plain record whose values
// the table may bring up to date only when someone looks (see note [statistics] in
// CLQTableData.cpp). Every operation on the values asks the table first; after the table
// lets go of the record it is a record like any other.
class CLQTableStatistic final : public CLQRecordData
{
public:
    // Count 1, owned by the table (borrowed, and outlived by this link).
    CLQTableStatistic(int columnCount, CLQTableData* table) : CLQRecordData(columnCount), m_table(table) {}

    // The table lets go: the values stay as they are.
    void Detach() { m_table = nullptr; }

    const char* GetText(int column) override;
    void SetText(int column, const char* text) override;
    int32_t GetInt(int column) override;
    void SetInt(int column, int32_t value) override;
    int64_t GetInt64(int column) override;
    void SetInt64(int column, int64_t value) override;
    double GetDouble(int column, int* precision) override;
    const char* FormatDouble(int column, char* buffer, uint32_t bufferSize) override;
    void SetDouble(int column, double value, int precision) override;
    const uint8_t* GetBinary(int column, int* length) override;
    void SetBinary(int column, const void* bytes, int length) override;
    void CopyFrom(IBDRecordData* source, IBDFieldList* fields) override;
    void Clear(IBDFieldList* fields) override;
    bool HasValue(int column) override;

private:
    ~CLQTableStatistic() override = default;

    void Refresh();

    CLQTableData* m_table; // not owned; null once the table let go
};
