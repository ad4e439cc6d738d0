/*
 * Gives access to records by position, and to their fields by column or name, over one of two
 * sources. A live set asks its table for the count and the record on each call, so it follows the
 * table as it changes; any other kind reads the list that Add fills. Field access goes through
 * GetRecord for the range check, and a missing record reads as zero, empty or null.
 */
#include "data/records/CLQRecordSet.h"

#include <cstddef>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"

CLQRecordSet::CLQRecordSet(IBDTableData* table, BDRecordSetKind kind) : m_table(table), m_kind(kind) {}

int CLQRecordSet::GetCount()
{
    if (m_kind == BDRecordSetKind::Live)
        return m_table ? m_table->GetRecordCount() : 0;
    return static_cast<int>(m_records.size());
}

IBDRecordData* CLQRecordSet::GetRecord(int position)
{
    // With three records, positions 0 to 2 pass, while -1 and 3 give null. A live set without a
    // table counts 0 records, so it stops here and m_table is not used below.
    if (position < 0 || position >= GetCount())
        return nullptr; // the table's statistics records are no records of the set
    if (m_kind == BDRecordSetKind::Live)
        return m_table->GetRecord(position);
    return m_records[static_cast<size_t>(position)].Get();
}

// Collected sets take the column from the table too, so records given to Add need the table's
// field order for names to fit.
int CLQRecordSet::ColumnOf(const char* name)
{
    IBDFieldList* fields = m_table ? m_table->GetFieldList() : nullptr;
    return fields != nullptr ? fields->Find(name) : -1;
}

const char* CLQRecordSet::GetTextAt(int position, int column)
{
    IBDRecordData* record = GetRecord(position);
    return record != nullptr ? record->GetText(column) : "";
}

const char* CLQRecordSet::GetText(int position, const char* name)
{
    return GetTextAt(position, ColumnOf(name));
}

int32_t CLQRecordSet::GetIntAt(int position, int column)
{
    IBDRecordData* record = GetRecord(position);
    return record != nullptr ? record->GetInt(column) : 0;
}

int32_t CLQRecordSet::GetInt(int position, const char* name)
{
    return GetIntAt(position, ColumnOf(name));
}

int64_t CLQRecordSet::GetInt64At(int position, int column)
{
    IBDRecordData* record = GetRecord(position);
    return record != nullptr ? record->GetInt64(column) : 0;
}

int64_t CLQRecordSet::GetInt64(int position, const char* name)
{
    return GetInt64At(position, ColumnOf(name));
}

double CLQRecordSet::GetDoubleAt(int position, int column, int* precision)
{
    IBDRecordData* record = GetRecord(position);
    return record != nullptr ? record->GetDouble(column, precision) : 0.0;
}

double CLQRecordSet::GetDouble(int position, const char* name, int* precision)
{
    return GetDoubleAt(position, ColumnOf(name), precision);
}

const char* CLQRecordSet::FormatDoubleAt(int position, int column, char* buffer, uint32_t bufferSize)
{
    IBDRecordData* record = GetRecord(position);
    // Emptying the buffer lets a caller read it instead of the returned text; a null or zero-sized
    // buffer is left alone.
    if (record == nullptr) {
        if (buffer != nullptr && bufferSize > 0)
            buffer[0] = '\0';
        return "";
    }
    return record->FormatDouble(column, buffer, bufferSize);
}

const char* CLQRecordSet::FormatDouble(int position, const char* name, char* buffer, uint32_t bufferSize)
{
    return FormatDoubleAt(position, ColumnOf(name), buffer, bufferSize);
}

const uint8_t* CLQRecordSet::GetBinaryAt(int position, int column, int* length)
{
    IBDRecordData* record = GetRecord(position);
    if (record != nullptr)
        return record->GetBinary(column, length);
    // Set to 0 so that the caller's length agrees with the null result.
    if (length != nullptr)
        *length = 0;
    return nullptr;
}

const uint8_t* CLQRecordSet::GetBinary(int position, const char* name, int* length)
{
    return GetBinaryAt(position, ColumnOf(name), length);
}

void CLQRecordSet::SetText(int position, const char* name, const char* text)
{
    // Writes to the record itself, which in a live set is the one the table returns. Without a
    // record nothing is written or reported.
    if (IBDRecordData* record = GetRecord(position))
        record->SetText(ColumnOf(name), text);
}

void CLQRecordSet::SetInt(int position, const char* name, int32_t value)
{
    if (IBDRecordData* record = GetRecord(position))
        record->SetInt(ColumnOf(name), value);
}

void CLQRecordSet::SetInt64(int position, const char* name, int64_t value)
{
    if (IBDRecordData* record = GetRecord(position))
        record->SetInt64(ColumnOf(name), value);
}

void CLQRecordSet::SetDouble(int position, const char* name, double value, int precision)
{
    if (IBDRecordData* record = GetRecord(position))
        record->SetDouble(ColumnOf(name), value, precision);
}

void CLQRecordSet::SetBinary(int position, const char* name, const void* bytes, int length)
{
    if (IBDRecordData* record = GetRecord(position))
        record->SetBinary(ColumnOf(name), bytes, length);
}

int CLQRecordSet::Add(IBDRecordData* record)
{
    // A live set's contents come from its table alone.
    if (m_kind == BDRecordSetKind::Live || record == nullptr)
        return -1;
    // Appends without a search for duplicates: adding one record twice to an empty set gives
    // positions 0 and 1.
    m_records.emplace_back(record);
    return static_cast<int>(m_records.size()) - 1;
}
