/*
 * Puts a bring-up-to-date step in front of the value operations of a plain record. Each override
 * first has the table refresh its statistics, then hands the same arguments to the base record,
 * which does the storing and reading. Once the link to the table is null, only the base behaviour
 * is left.
 */
#include "common/tables/CLQTableStatistic.h"

#include "common/tables/CLQTableData.h"

void CLQTableStatistic::Refresh()
{
    // Null after Detach, when the values stay as they last were.
    if (m_table != nullptr)
        m_table->RefreshStatistics();
}

const char* CLQTableStatistic::GetText(int column)
{
    Refresh();
    // The qualified call skips virtual dispatch; an unqualified one would enter this override
    // again without end.
    return CLQRecordData::GetText(column);
}

void CLQTableStatistic::SetText(int column, const char* text)
{
    // Writers refresh too: an update still pending could otherwise run at the next read and
    // replace the text just set.
    Refresh();
    CLQRecordData::SetText(column, text);
}

int32_t CLQTableStatistic::GetInt(int column)
{
    Refresh();
    return CLQRecordData::GetInt(column);
}

void CLQTableStatistic::SetInt(int column, int32_t value)
{
    Refresh();
    CLQRecordData::SetInt(column, value);
}

int64_t CLQTableStatistic::GetInt64(int column)
{
    Refresh();
    return CLQRecordData::GetInt64(column);
}

void CLQTableStatistic::SetInt64(int column, int64_t value)
{
    Refresh();
    CLQRecordData::SetInt64(column, value);
}

double CLQTableStatistic::GetDouble(int column, int* precision)
{
    Refresh();
    return CLQRecordData::GetDouble(column, precision);
}

const char* CLQTableStatistic::FormatDouble(int column, char* buffer, uint32_t bufferSize)
{
    Refresh();
    return CLQRecordData::FormatDouble(column, buffer, bufferSize);
}

void CLQTableStatistic::SetDouble(int column, double value, int precision)
{
    Refresh();
    CLQRecordData::SetDouble(column, value, precision);
}

const uint8_t* CLQTableStatistic::GetBinary(int column, int* length)
{
    Refresh();
    return CLQRecordData::GetBinary(column, length);
}

void CLQTableStatistic::SetBinary(int column, const void* bytes, int length)
{
    Refresh();
    CLQRecordData::SetBinary(column, bytes, length);
}

void CLQTableStatistic::CopyFrom(IBDRecordData* source, IBDFieldList* fields)
{
    Refresh();
    CLQRecordData::CopyFrom(source, fields);
}

void CLQTableStatistic::Clear(IBDFieldList* fields)
{
    // Refreshing before the clear keeps a pending update from refilling the emptied columns later.
    Refresh();
    CLQRecordData::Clear(fields);
}

bool CLQTableStatistic::HasValue(int column)
{
    Refresh();
    return CLQRecordData::HasValue(column);
}
