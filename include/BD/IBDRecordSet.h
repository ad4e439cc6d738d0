#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// A cursor over records of one table: a live view of the table's own records, or a list of
// its own that collects records (what a query answers). Positions are record positions in
// the set, columns field positions, names field names looked up without regard to case.
// Every accessor first takes the record at the position (GetRecord) and then the record's
// accessor of the same kind: without a record getters answer the empty value ("", 0, 0.0,
// null and a length of 0) and setters do nothing; a name that is no field is column -1,
// which the record ignores. Texts are UTF-8, borrowed for the call and copied; texts and
// bytes handed back belong to the record. Used on one thread at a time.
class IBDRecordSet : public IQXVObject
{
public:
    // Live: the table's record count; else the length of the own list.
    virtual int GetCount() = 0;
    // The record at the position, borrowed; null out of range.
    virtual IBDRecordData* GetRecord(int position) = 0;
    virtual const char* GetTextAt(int position, int column) = 0;
    virtual const char* GetText(int position, const char* name) = 0;
    virtual int32_t GetIntAt(int position, int column) = 0;
    virtual int32_t GetInt(int position, const char* name) = 0;
    virtual int64_t GetInt64At(int position, int column) = 0;
    virtual int64_t GetInt64(int position, const char* name) = 0;
    // *precision (may be null) gets the cell's precision when it holds a double.
    virtual double GetDoubleAt(int position, int column, int* precision) = 0;
    virtual double GetDouble(int position, const char* name, int* precision) = 0;
    // The cell as fixed-point text with its precision, written into buffer (bufferSize
    // bytes, terminated); answers the buffer, or "" without a record or a buffer.
    virtual const char* FormatDoubleAt(int position, int column, char* buffer, uint32_t bufferSize) = 0;
    virtual const char* FormatDouble(int position, const char* name, char* buffer, uint32_t bufferSize) = 0;
    // The bytes of a binary cell and their count in *length (may be null).
    virtual const uint8_t* GetBinaryAt(int position, int column, int* length) = 0;
    virtual const uint8_t* GetBinary(int position, const char* name, int* length) = 0;
    virtual void SetText(int position, const char* name, const char* text) = 0;
    virtual void SetInt(int position, const char* name, int32_t value) = 0;
    virtual void SetInt64(int position, const char* name, int64_t value) = 0;
    virtual void SetDouble(int position, const char* name, double value, int precision) = 0;
    virtual void SetBinary(int position, const char* name, const void* bytes, int length) = 0;
    // The table, borrowed; null when none.
    virtual IBDTableData* GetTable() = 0;
    // A set with a list of its own appends the record (borrowed; the set takes a reference)
    // and answers its position; a live set or a null record adds nothing and answers -1.
    virtual int Add(IBDRecordData* record) = 0;

protected:
    ~IBDRecordSet() = default;
};
