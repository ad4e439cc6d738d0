#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "BD/IBDRecordData.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The positions of the records a table holds, for the records that follow them (see
// CLQRecordData::AttachPositions): owned by the table.
struct CLQRecordPositions
{
    int64_t origin = 0;     // what every following record's stored position counts from
    int32_t unattached = 0; // places of the table holding records that do not follow
};

// The record behind IBDRecordData. Each cell remembers what it holds (text, 32-bit, 64-bit,
// double with its precision, or bytes), so that a record frees its heap cells when it goes
// and a getter of another kind reads empty instead of misreading the cell.
class CLQRecordData : public CLQRefCountImpl<CLQRecordData, CLQObjectImpl<IBDRecordData>>
{
public:
    // Count 1, owned by the creator; columnCount empty columns. When memory runs out the
    // record has no columns, which GetColumnCount shows.
    explicit CLQRecordData(int columnCount);

    // A record whose object, cells and room bytes are one block, for a reader that knows
    // what its texts and byte cells take (see note [record room] in the .cpp); null when
    // memory runs out or there are no columns.
    static RefPtr<CLQRecordData> MakeWithRoom(int columnCount, size_t room);

    // Records come from malloc, as MakeWithRoom's blocks do, so that one delete frees both.
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;

    // The record as this class, or null when it is another; the classes a table makes are
    // told without a dynamic_cast, as a table asks this of every record it files.
    static CLQRecordData* FromInterface(IBDRecordData* record);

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
    int GetIndex() override;
    void SetIndex(int position) override;
    int GetColumnCount() override { return m_columnCount; }
    bool Widen(int columnCount) override;
    bool HasValue(int column) override;

    // For the table that stores the record: from now on the record's position counts from
    // the table's origin, so that the table moves every following record down by one by
    // raising the origin. False when the record follows a table already (this one or
    // another): it then keeps its position as it stands and counts as unattached there.
    [[nodiscard]] bool AttachPositions(CLQRecordPositions* positions, int position);
    bool IsAttachedTo(const CLQRecordPositions* positions) const { return m_positions == positions; }
    // Keeps the position as it stands and stops following the table.
    void DetachPositions();

protected:
    virtual ~CLQRecordData();

public:
    // The operation this class adds after its destructor; it has nothing to answer, and
    // the extended record neither.
    virtual IQXVObject* GetExtra() { return nullptr; }

private:
    friend CLQRefCountImpl;

    // MakeWithRoom's: the cells and room follow the object in its block.
    CLQRecordData(int columnCount, Cell* cells, char* room, size_t roomSize);

    // Null for a column out of range.
    Cell* CellAt(int column) const;
    // Marks the column as having a value and tells OnChanged.
    void MarkStored(int column);
    // Stores a copy of the text, or a block of the bytes, in the cell: from the room while it
    // lasts, else from malloc. False when memory runs out (the cell is then emptied).
    void StoreText(Cell& cell, const char* text);
    void StoreBytes(Cell& cell, const void* bytes, int length);
    // size bytes from the room, or from malloc when it has too few; null when memory runs
    // out. inRoom tells which.
    void* TakeMemory(size_t size, bool& inRoom);

    CLQRefCount m_count{1};
    int m_columnCount = 0;
    int64_t m_position = 0;                    // counted from m_positions->origin while attached
    CLQRecordPositions* m_positions = nullptr; // the table's, not owned; null when detached
    Cell* m_cells = nullptr;     // one per column with its has-value mark; owned (new[]) unless in the block
    bool m_cellsInBlock = false; // the cells follow the object in its block
    char* m_room = nullptr;      // the rest of the block's room, not owned; see note [record room]
    char* m_roomEnd = nullptr;
};
