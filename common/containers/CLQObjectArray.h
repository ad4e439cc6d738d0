#pragma once

#include <cstdint>

#include "QXV/IQXVObjectRef.h"
#include "common/containers/CVarArray.h"

// A growable array of object pointers holding one reference per non-null element.
class CLQObjectArray
{
public:
    CLQObjectArray() = default;
    // Releases every element.
    virtual ~CLQObjectArray();

    CLQObjectArray(const CLQObjectArray&) = delete;
    CLQObjectArray& operator=(const CLQObjectArray&) = delete;

    // Appends the object, taking a reference to it when it is not null. Answers its
    // position, or -1 (and no reference) when the array cannot grow.
    [[nodiscard]] int32_t Add(IQXVObjectRef* object);

protected:
    CVarArray m_objects{CVarArray::Width::Pointer};
};
