#pragma once

#include <cstdint>

#include "BD/BDDataAccessTypes.h"
#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

// Fills one record of a table by field name and commits it through the data access that
// made the editor (IBDDataAccess::NewRecordEditor). A name that is no field of the table
// changes nothing. Texts are UTF-8, borrowed for the call and copied. Used on one thread
// at a time.
class IBDRecordEditor : public IQXVObject
{
public:
    virtual void SetString(const char* name, const char* text) = 0;
    virtual void SetInt(const char* name, int32_t value) = 0;
    virtual void SetInt64(const char* name, int64_t value) = 0;
    virtual void SetDouble(const char* name, double value, int precision) = 0;
    virtual void SetBinary(const char* name, const void* bytes, int length) = 0;
    // Inserts the record (IBDDataAccess::Insert with the duplicate rule and new keys
    // added) and answers its result; *record (may be null) first gets the edited record,
    // borrowed from the editor. Each commit is an insert of its own.
    virtual int Commit(BDOnDuplicate onDuplicate, IBDRecordData** record) = 0;
    // Replaces the record of the same unique key only: a new key answers
    // kBDWriteFailed and adds nothing.
    virtual int CommitUpdate(IBDRecordData** record) = 0;

protected:
    ~IBDRecordEditor() = default;
};
