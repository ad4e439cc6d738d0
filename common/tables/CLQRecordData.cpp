#include "common/tables/CLQRecordData.h"

#include <algorithm>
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
    if (cell.content == Cell::Content::Text)
        std::free(cell.text);
    else if (cell.content == Cell::Content::Binary)
        std::free(cell.bytes);
    cell.content = Cell::Content::Empty;
    cell.int64 = 0;
}

// A terminated copy of at most IBDRecordData::kMaxTextLength bytes; null for an empty text
// or when memory runs out.
char* CopyCellText(const char* text)
{
    if (text == nullptr || *text == '\0')
        return nullptr;
    const size_t length = strnlen(text, IBDRecordData::kMaxTextLength);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

// A block of the length and a copy of the bytes; a length below 1 gives a block holding
// only the length 0.
uint8_t* CopyBytes(const void* bytes, int length)
{
    const int32_t kept = length < 1 || bytes == nullptr ? 0 : length;
    auto* block = static_cast<uint8_t*>(std::malloc(sizeof kept + static_cast<size_t>(kept)));
    if (block != nullptr) {
        std::memcpy(block, &kept, sizeof kept);
        if (kept > 0)
            std::memcpy(block + sizeof kept, bytes, static_cast<size_t>(kept));
    }
    return block;
}

// Empty cells for count columns; false when memory runs out.
bool MakeColumns(int count, std::unique_ptr<Cell[]>& cells)
{
    cells.reset(new (std::nothrow) Cell[count]());
    return cells != nullptr;
}

} // namespace

CLQRecordData::CLQRecordData(int columnCount)
{
    if (columnCount > 0 && MakeColumns(columnCount, m_cells))
        m_columnCount = columnCount;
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
    char* copy = CopyCellText(text); // before the old text goes: text may be this cell's own
    FreeCell(*cell);
    if (copy != nullptr) {
        cell->content = Cell::Content::Text;
        cell->text = copy;
    }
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
    uint8_t* block = CopyBytes(bytes, length); // before the old block goes: bytes may lie in it
    FreeCell(*cell);
    if (block != nullptr) {
        cell->content = Cell::Content::Binary;
        cell->bytes = block;
    }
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
    std::unique_ptr<Cell[]> cells;
    if (!MakeColumns(columnCount, cells))
        return false;
    if (m_columnCount > 0)
        std::memcpy(static_cast<void*>(cells.get()), m_cells.get(), sizeof(Cell) * m_columnCount);
    m_cells = std::move(cells);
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
