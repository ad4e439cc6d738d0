#include "common/tables/CLQRecordData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "BD/IBDFieldList.h"
#include "common/tables/CLQRecordDataExt.h"

struct CLQRecordData::Cell
{
    enum class Content : uint8_t
    {
        Empty,
        Text,
        Int,
        Int64,
        Double,
        Binary,
    };

    Content content;
    uint8_t precision; // of a double, 0..kMaxPrecision
    // Whether a value was ever stored, kept apart from the content since storing an empty
    // text leaves the content empty; it sits in the cell's padding, so that a record's
    // columns are one block.
    uint8_t stored;
    uint8_t inRoom; // the text or bytes lie in the record's room, not in a block of their own
    union {
        int32_t int32;
        int64_t int64;
        double real;
        char* text;     // malloc, terminated
        uint8_t* bytes; // malloc: a 32-bit length, then the bytes
    };
};

namespace {

using Cell = CLQRecordData::Cell;

void FreeCell(Cell& cell)
{
    if (!cell.inRoom) {
        if (cell.content == Cell::Content::Text)
            std::free(cell.text);
        else if (cell.content == Cell::Content::Binary)
            std::free(cell.bytes);
    }
    cell.content = Cell::Content::Empty;
    cell.inRoom = 0;
    cell.int64 = 0;
}

// Empty cells for count columns; null when memory runs out.
Cell* MakeColumns(int count)
{
    return new (std::nothrow) Cell[count]();
}

} // namespace

// note [record room]
// A table file's reader makes each record as one block: the object, its cells, and room
// for the texts and byte blocks it is about to store, which the setters take from the
// room while it lasts instead of allocating each (a cell marks what lies in the room). A
// value replaced later leaves its bytes in the room unused until the record goes; new
// values past the room are allocated as usual. The room is counted from the bytes the
// reader holds, so a hostile length allocates no more than the file's size.
CLQRecordData::CLQRecordData(int columnCount)
{
    if (columnCount > 0) {
        m_cells = MakeColumns(columnCount);
        if (m_cells != nullptr)
            m_columnCount = columnCount;
    }
}

CLQRecordData::CLQRecordData(int columnCount, Cell* cells, char* room, size_t roomSize)
    : m_columnCount(columnCount), m_cells(cells), m_cellsInBlock(true), m_room(room),
      m_roomEnd(room + roomSize)
{
}

RefPtr<CLQRecordData> CLQRecordData::MakeWithRoom(int columnCount, size_t room)
{
    static_assert(sizeof(CLQRecordData) % alignof(Cell) == 0, "the cells follow the object");
    constexpr size_t kMost = SIZE_MAX / 2;
    if (columnCount <= 0 || static_cast<size_t>(columnCount) > kMost / sizeof(Cell) / 2 || room > kMost / 2)
        return nullptr;
    const size_t cellBytes = sizeof(Cell) * static_cast<size_t>(columnCount);
    auto* block = static_cast<char*>(std::malloc(sizeof(CLQRecordData) + cellBytes + room));
    if (block == nullptr)
        return nullptr;
    auto* cells = reinterpret_cast<Cell*>(block + sizeof(CLQRecordData));
    for (int i = 0; i < columnCount; ++i)
        new (cells + i) Cell{};
    // The global placement form: the class's own operator new would allocate.
    return RefPtr<CLQRecordData>::Adopt(
        ::new (block) CLQRecordData(columnCount, cells, block + sizeof(CLQRecordData) + cellBytes, room));
}

void* CLQRecordData::operator new(size_t size)
{
    void* block = std::malloc(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* CLQRecordData::operator new(size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc(size);
}

void CLQRecordData::operator delete(void* block) noexcept
{
    std::free(block);
}

void CLQRecordData::operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

CLQRecordData* CLQRecordData::FromInterface(IBDRecordData* record)
{
    if (record == nullptr)
        return nullptr;
    const std::type_info& type = typeid(*record);
    if (type == typeid(CLQRecordData) || type == typeid(CLQRecordDataExt))
        return static_cast<CLQRecordData*>(record);
    return dynamic_cast<CLQRecordData*>(record);
}

CLQRecordData::~CLQRecordData()
{
    for (int i = 0; i < m_columnCount; ++i)
        FreeCell(m_cells[i]);
    if (!m_cellsInBlock)
        delete[] m_cells;
}

void* CLQRecordData::TakeMemory(size_t size, bool& inRoom)
{
    inRoom = static_cast<size_t>(m_roomEnd - m_room) >= size;
    if (!inRoom)
        return std::malloc(size);
    void* taken = m_room;
    m_room += size;
    return taken;
}

// A terminated copy of at most IBDRecordData::kMaxTextLength bytes; an empty text, or
// memory running out, empties the cell.
void CLQRecordData::StoreText(Cell& cell, const char* text)
{
    char* copy = nullptr;
    bool inRoom = false;
    if (text != nullptr && *text != '\0') {
        const size_t length = strnlen(text, IBDRecordData::kMaxTextLength);
        copy = static_cast<char*>(TakeMemory(length + 1, inRoom));
        if (copy != nullptr) {
            std::memcpy(copy, text, length);
            copy[length] = '\0';
        }
    }
    FreeCell(cell); // after the copy: text may be this cell's own
    if (copy != nullptr) {
        cell.content = Cell::Content::Text;
        cell.text = copy;
        cell.inRoom = inRoom ? 1 : 0;
    }
}

// A block of the length and a copy of the bytes; a length below 1 gives a block holding
// only the length 0.
void CLQRecordData::StoreBytes(Cell& cell, const void* bytes, int length)
{
    const int32_t kept = length < 1 || bytes == nullptr ? 0 : length;
    bool inRoom = false;
    auto* block = static_cast<uint8_t*>(TakeMemory(sizeof kept + static_cast<size_t>(kept), inRoom));
    if (block != nullptr) {
        std::memcpy(block, &kept, sizeof kept);
        if (kept > 0)
            std::memcpy(block + sizeof kept, bytes, static_cast<size_t>(kept));
    }
    FreeCell(cell); // after the copy: bytes may lie in this cell's block
    if (block != nullptr) {
        cell.content = Cell::Content::Binary;
        cell.bytes = block;
        cell.inRoom = inRoom ? 1 : 0;
    }
}

CLQRecordData::Cell* CLQRecordData::CellAt(int column) const
{
    return column >= 0 && column < m_columnCount ? &m_cells[column] : nullptr;
}

void CLQRecordData::MarkStored(int column)
{
    m_cells[column].stored = 1;
    OnChanged();
}

bool CLQRecordData::HasValue(int column)
{
    return CellAt(column) != nullptr && m_cells[column].stored != 0;
}

const char* CLQRecordData::GetText(int column)
{
    const Cell* cell = CellAt(column);
    return cell != nullptr && cell->content == Cell::Content::Text ? cell->text : "";
}

void CLQRecordData::SetText(int column, const char* text)
{
    Cell* cell = CellAt(column);
    if (cell == nullptr)
        return;
    StoreText(*cell, text);
    MarkStored(column);
}

int32_t CLQRecordData::GetInt(int column)
{
    const Cell* cell = CellAt(column);
    return cell != nullptr && cell->content == Cell::Content::Int ? cell->int32 : 0;
}

void CLQRecordData::SetInt(int column, int32_t value)
{
    Cell* cell = CellAt(column);
    if (cell == nullptr)
        return;
    FreeCell(*cell);
    cell->content = Cell::Content::Int;
    cell->int32 = value;
    MarkStored(column);
}

int64_t CLQRecordData::GetInt64(int column)
{
    const Cell* cell = CellAt(column);
    return cell != nullptr && cell->content == Cell::Content::Int64 ? cell->int64 : 0;
}

void CLQRecordData::SetInt64(int column, int64_t value)
{
    Cell* cell = CellAt(column);
    if (cell == nullptr)
        return;
    FreeCell(*cell);
    cell->content = Cell::Content::Int64;
    cell->int64 = value;
    MarkStored(column);
}

double CLQRecordData::GetDouble(int column, int* precision)
{
    const Cell* cell = CellAt(column);
    if (cell == nullptr || cell->content != Cell::Content::Double)
        return 0;
    if (precision != nullptr)
        *precision = cell->precision;
    return cell->real;
}

const char* CLQRecordData::FormatDouble(int column, char* buffer, uint32_t bufferSize)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    int precision = 0;
    const double value = GetDouble(column, &precision);
    std::snprintf(buffer, bufferSize, "%.*f", std::clamp(precision, 1, 14), value);
    return buffer;
}

void CLQRecordData::SetDouble(int column, double value, int precision)
{
    Cell* cell = CellAt(column);
    if (cell == nullptr)
        return;
    FreeCell(*cell);
    cell->content = Cell::Content::Double;
    cell->precision = static_cast<uint8_t>(std::clamp(precision, 0, kMaxPrecision));
    cell->real = value;
    MarkStored(column);
}

const uint8_t* CLQRecordData::GetBinary(int column, int* length)
{
    const Cell* cell = CellAt(column);
    int32_t count = 0;
    const uint8_t* bytes = nullptr;
    if (cell != nullptr && cell->content == Cell::Content::Binary) {
        std::memcpy(&count, cell->bytes, sizeof count);
        bytes = cell->bytes + sizeof count;
    }
    if (length != nullptr)
        *length = count;
    return bytes;
}

void CLQRecordData::SetBinary(int column, const void* bytes, int length)
{
    Cell* cell = CellAt(column);
    if (cell == nullptr)
        return;
    StoreBytes(*cell, bytes, length);
    MarkStored(column);
}

// Text and bytes go through the setters; numbers are copied as they are, and a double
// cell that the source emptied with Clear is emptied here too, as a text or byte cell is.
// Every copied column is marked as having a value.
void CLQRecordData::CopyFrom(IBDRecordData* source, IBDFieldList* fields)
{
    if (source == nullptr || source == this || fields == nullptr)
        return;
    bool copied = false;
    const int count = std::min(fields->GetCount(), m_columnCount);
    for (int j = 0; j < count; ++j) {
        if (!source->HasValue(j))
            continue;
        Cell& cell = m_cells[j];
        switch (fields->GetKind(j)) {
        case BDFieldKind::Text:
            SetText(j, source->GetText(j));
            break;
        case BDFieldKind::Binary: {
            int length = 0;
            const uint8_t* bytes = source->GetBinary(j, &length);
            SetBinary(j, bytes, length);
            break;
        }
        case BDFieldKind::Int:
            FreeCell(cell);
            cell.content = Cell::Content::Int;
            cell.int32 = source->GetInt(j);
            break;
        case BDFieldKind::Int64:
            FreeCell(cell);
            cell.content = Cell::Content::Int64;
            cell.int64 = source->GetInt64(j);
            break;
        case BDFieldKind::Double: {
            int precision = -1;
            const double value = source->GetDouble(j, &precision);
            FreeCell(cell);
            if (precision >= 0) {
                cell.content = Cell::Content::Double;
                cell.precision = static_cast<uint8_t>(std::clamp(precision, 0, kMaxPrecision));
                cell.real = value;
            }
            break;
        }
        default:
            continue;
        }
        cell.stored = 1;
        copied = true;
    }
    if (copied)
        OnChanged();
}

void CLQRecordData::Clear(IBDFieldList* fields)
{
    const int fieldCount = fields != nullptr ? fields->GetCount() : 0;
    const int count = std::min(fieldCount, m_columnCount);
    for (int j = 0; j < count; ++j)
        FreeCell(m_cells[j]);
    if (fieldCount > 0)
        OnChanged();
}

bool CLQRecordData::Widen(int columnCount)
{
    if (columnCount <= m_columnCount)
        return true;
    Cell* cells = MakeColumns(columnCount);
    if (cells == nullptr)
        return false;
    if (m_columnCount > 0)
        std::memcpy(static_cast<void*>(cells), m_cells, sizeof(Cell) * m_columnCount);
    if (!m_cellsInBlock)
        delete[] m_cells;
    m_cells = cells;
    m_cellsInBlock = false;
    m_columnCount = columnCount;
    return true;
}

int CLQRecordData::GetIndex()
{
    return static_cast<int>(m_positions != nullptr ? m_position - m_positions->origin : m_position);
}

void CLQRecordData::SetIndex(int position)
{
    m_position = m_positions != nullptr ? position + m_positions->origin : position;
}

bool CLQRecordData::AttachPositions(CLQRecordPositions* positions, int position)
{
    if (m_positions != nullptr) {
        ++m_positions->unattached;
        DetachPositions();
        return false;
    }
    m_positions = positions;
    m_position = position + positions->origin;
    return true;
}

void CLQRecordData::DetachPositions()
{
    m_position = GetIndex();
    m_positions = nullptr;
}
