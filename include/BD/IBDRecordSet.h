#pragma once

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// A cursor over records of one table: a live view of the table or a list of its own.
// FIXME: only what the table index needs is declared; the data library's record set adds
// its cursor operations (count, record and cell access by position and field name) ahead
// of these two.
class IBDRecordSet : public IQXVObject
{
public:
    // The table, borrowed; null when none.
    virtual IBDTableData* GetTable() = 0;
    // A set with a list of its own appends the record (borrowed; the set takes a reference)
    // and answers its position; a live set or a null record adds nothing and answers -1.
    virtual int Add(IBDRecordData* record) = 0;

protected:
    ~IBDRecordSet() = default;
};
