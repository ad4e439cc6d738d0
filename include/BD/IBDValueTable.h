#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

class IBDValue;

// A table of rows of values, a data object (type name "IBDValueTable"); rows may differ in
// length. Rows and columns count from 0. The table holds one reference per row and each
// row one per value: AddValue and InsertValue take one on the value (borrowed for the
// call), RemoveValue, RemoveRow and Clear give them back. Values handed out are borrowed
// while they stay in the table. The user-interface thread only. The order of the
// operations is part of the contract between separately built libraries.
class IBDValueTable : public IBDDataObject
{
public:
    virtual int GetRowCount() = 0;
    // Appends an empty row; nothing when memory runs out.
    virtual void AddRow() = 0;
    // An empty row before the position when it lies below the row count, else at the end;
    // answers its position, -1 when memory runs out.
    virtual int InsertRow(int position) = 0;
    // A row outside 0 .. count - 1 changes nothing.
    virtual void RemoveRow(int row) = 0;
    // 0 for a missing row.
    virtual int GetValueCount(int row) = 0;
    // Appends the value to the row; answers its position, -1 for a missing row or a null
    // value.
    virtual int AddValue(int row, IBDValue* value) = 0;
    // Inserts the value before the position (appends at or past the end); answers its
    // position, -1 for a missing row or a null value.
    virtual int InsertValue(int row, int position, IBDValue* value) = 0;
    // Null for a missing row or column.
    virtual IBDValue* GetValue(int row, int column) = 0;
    // A missing row or column changes nothing.
    virtual void RemoveValue(int row, int column) = 0;
    // Removes every row.
    virtual void Clear() = 0;

protected:
    ~IBDValueTable() = default;
};
