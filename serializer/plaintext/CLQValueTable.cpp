/*
 * Keeps a table as a vector of rows, each row a reference-counted array of values. Rows are made
 * in InsertRow, which AddRow calls with the row count, and calls that name an existing row find it
 * through RowAt. That check turns a row index out of range into a neutral answer: -1, 0, null or
 * no change. The methods that alter the table call Touch once the change is made.
 */
#include "serializer/plaintext/CLQValueTable.h"

#include <cstring>
#include <new>

#include "BD/IBDValue.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "resource/module/CLQValueArray.h"

CLQValueTable::CLQValueTable() : CLQDataObjectImpl<IBDValueTable>(1) {}

CLQValueTable::~CLQValueTable() = default;

const char* CLQValueTable::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

bool CLQValueTable::IsKindOf(const char* kind)
{
    return kind != nullptr &&
           (std::strcmp(kind, "IBDValueTable") == 0 || std::strcmp(kind, "IBDDataObject") == 0);
}

void CLQValueTable::AddRow()
{
    (void)InsertRow(GetRowCount());
}

// Answers the index the new row got, or -1 when memory runs out. A position outside 0 .. count - 1
// appends: with 3 rows, position 1 inserts before row 1, while 3, 9 and -1 all give index 3.
int CLQValueTable::InsertRow(int position)
{
    RefPtr<CLQValueArray> row = MakeRef<CLQValueArray>("");
    if (!row)
        return -1;
    const int count = GetRowCount();
    const int at = position >= 0 && position < count ? position : count;
    try {
        m_rows.insert(m_rows.begin() + at, std::move(row));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Touch();
    return at;
}

void CLQValueTable::RemoveRow(int row)
{
    if (RowAt(row) == nullptr)
        return;
    m_rows.erase(m_rows.begin() + row);
    Touch();
}

// An empty row and a row that does not exist both give 0; only GetRowCount tells them apart.
int CLQValueTable::GetValueCount(int row)
{
    CLQValueArray* values = RowAt(row);
    return values != nullptr ? values->GetCount() : 0;
}

int CLQValueTable::AddValue(int row, IBDValue* value)
{
    CLQValueArray* values = RowAt(row);
    if (values == nullptr || value == nullptr)
        return -1;
    const int at = values->Add(value);
    Touch();
    return at;
}

int CLQValueTable::InsertValue(int row, int position, IBDValue* value)
{
    CLQValueArray* values = RowAt(row);
    if (values == nullptr || value == nullptr)
        return -1;
    const int at = values->InsertAt(position, value);
    Touch();
    return at;
}

IBDValue* CLQValueTable::GetValue(int row, int column)
{
    CLQValueArray* values = RowAt(row);
    return values != nullptr ? values->GetAt(column) : nullptr;
}

void CLQValueTable::RemoveValue(int row, int column)
{
    if (CLQValueArray* values = RowAt(row)) {
        values->RemoveAt(column);
        Touch();
    }
}

void CLQValueTable::Clear()
{
    m_rows.clear();
    Touch();
}

CLQValueArray* CLQValueTable::RowAt(int row) const
{
    // The signed test for a negative row comes first, so the cast to size_t below cannot turn -1
    // into a huge index.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[static_cast<size_t>(row)].Get();
}
