#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

class IBDValue;

// A named array of values, a data object. It holds one reference per value: Add and
// InsertAt take one on the value (borrowed for the call), RemoveAt and RemoveAll give them
// back. Values handed out are borrowed while they stay in the array. The user-interface
// thread only. The order of the operations is part of the contract between separately
// built libraries.
class IBDValueArray : public IBDDataObject
{
public:
    // Appends the value; answers its position, -1 for a null value or when the array
    // cannot grow.
    virtual int Add(IBDValue* value) = 0;
    // Inserts before the position when it lies below the count, else appends; answers the
    // position, -1 as for Add.
    virtual int InsertAt(int position, IBDValue* value) = 0;
    // Null outside 0 .. count - 1.
    virtual IBDValue* GetAt(int position) = 0;
    // A position outside 0 .. count - 1 changes nothing.
    virtual void RemoveAt(int position) = 0;
    virtual int GetCount() = 0;
    virtual void RemoveAll() = 0;

protected:
    ~IBDValueArray() = default;
};
