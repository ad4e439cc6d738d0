#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"
#include "common/containers/CLQBinaryArrayT.h"

// A sorted set of object pointers, ordered by address. The array itself takes no
// references: Add and Remove count, InsertSorted and InsertAll do not.
class CLQObjectArray2 : public CLQBinaryArrayT<IQXVObjectRef*>
{
public:
    CLQObjectArray2();

    // Sorted insertion plus one reference to a non-null object, added also when the
    // object was already present. Answers the position, or -1 (no reference) when the
    // array cannot grow.
    [[nodiscard]] int32_t Add(IQXVObjectRef* object);
    // Inserts every element of the other array without references; an element that
    // finds no room is skipped. Answers the other array (null for null).
    virtual const CLQObjectArray2* InsertAll(const CLQObjectArray2* other);
    // Removes the object and releases it once; false when it is not present.
    bool Remove(IQXVObjectRef* object);
};
