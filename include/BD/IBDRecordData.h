#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// One row of a table: one cell per column and a has-value mark per column, set by every
// setter. A record does not know its field kinds: what depends on them takes the field list
// (borrowed). Columns outside 0..GetColumnCount()-1 (-1 is what a missing field name
// finds) are ignored by the setters and read as empty ("", 0, null) by the getters. A getter
// of another kind than the cell holds reads empty too. Texts are UTF-8, borrowed for the
// call and copied; texts and bytes handed back belong to the record and stay valid until
// that cell changes. Used on one thread at a time.
class IBDRecordData : public IQXVObject
{
public:
    static constexpr int kMaxTextLength = 65535;
    static constexpr int kMaxPrecision = 127;

    // "" for an empty cell.
    virtual const char* GetText(int column) = 0;
    // Keeps a copy of the first kMaxTextLength bytes; null or "" empties the cell.
    virtual void SetText(int column, const char* text) = 0;
    virtual int32_t GetInt(int column) = 0;
    virtual void SetInt(int column, int32_t value) = 0;
    virtual int64_t GetInt64(int column) = 0;
    virtual void SetInt64(int column, int64_t value) = 0;
    // 0 for a cell without a double, leaving *precision as it was; else the value, and its
    // precision in *precision unless that is null.
    virtual double GetDouble(int column, int* precision) = 0;
    // The double as fixed-point text with its precision clamped to 1..14 decimals, written
    // into buffer (bufferSize bytes, always terminated, cut when too small); answers the
    // buffer, or "" for a null buffer or a size of 0.
    virtual const char* FormatDouble(int column, char* buffer, uint32_t bufferSize) = 0;
    // precision is clamped to 0..kMaxPrecision.
    virtual void SetDouble(int column, double value, int precision) = 0;
    // The stored bytes and their count in *length (unless null); null and 0 for a cell
    // without bytes.
    virtual const uint8_t* GetBinary(int column, int* length) = 0;
    // Keeps a copy of length bytes; a length below 1 keeps an empty block.
    virtual void SetBinary(int column, const void* bytes, int length) = 0;
    // Copies, by the kinds of the field list, every column the source (borrowed) has a value
    // for, and marks those columns as having one. Nothing for null or this record.
    virtual void CopyFrom(IBDRecordData* source, IBDFieldList* fields) = 0;
    // Empties the cells of the list's positions; the has-value marks stay.
    virtual void Clear(IBDFieldList* fields) = 0;
    // Raised by every change of an extended record; plain records answer 0.
    virtual int GetChangeCount() = 0;
    virtual void OnChanged() = 0;
    // The record's position in its table; 0 until a table stores it.
    virtual int GetIndex() = 0;
    // Set by the table that stores the record.
    virtual void SetIndex(int position) = 0;
    virtual int GetColumnCount() = 0;
    // Grows the record to columnCount columns, keeping its cells; answers whether it has that
    // many afterwards (false when memory runs out). Never narrows.
    virtual bool Widen(int columnCount) = 0;
    // Whether a setter stored the column.
    virtual bool HasValue(int column) = 0;

protected:
    ~IBDRecordData() = default;
};
