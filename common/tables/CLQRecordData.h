#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDRecordData.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The record behind IBDRecordData. Each cell remembers what it holds (text, 32-bit, 64-bit,
// double with its precision, or bytes), so that a record frees its heap cells when it goes
// and a getter of another kind reads empty instead of misreading the cell.
class CLQRecordData : public CLQRefCountImpl<CLQRecordData, CLQObjectImpl<IBDRecordData>>
{
public:
    // Count 1, owned by the creator; columnCount empty columns. When memory runs out the
    // record has no columns, which GetColumnCount shows.
    explicit CLQRecordData(int columnCount);

    struct Cell; // defined in the .cpp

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
    int GetChangeCount() override { return 0; }
    void OnChanged() override {}
    int GetIndex() override { return m_position; }
    void SetIndex(int position) override { m_position = position; }
    int GetColumnCount() override { return m_columnCount; }
    bool Widen(int columnCount) override;
    bool HasValue(int column) override;

protected:
    virtual ~CLQRecordData();

public:
    // The operation this class adds after its destructor; it has nothing to answer, and
    // the extended record neither.
    virtual IQXVObject* GetExtra() { return nullptr; }

private:
    friend CLQRefCountImpl;

    // Null for a column out of range.
    Cell* CellAt(int column) const;
    // Marks the column as having a value and tells OnChanged.
    void MarkStored(int column);

    CLQRefCount m_count{1};
    int m_columnCount = 0;
    int m_position = 0;
    std::unique_ptr<uint8_t[]> m_hasValue; // one byte per column
    std::unique_ptr<Cell[]> m_cells;       // one per column; their heap blocks are owned
};
