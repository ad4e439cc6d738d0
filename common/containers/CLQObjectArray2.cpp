/*
 * Adds reference counting on top of the sorted pointer array: Add and Remove touch the count only
 * after the array operation succeeded, while InsertAll copies bare pointers.
 */
#include "common/containers/CLQObjectArray2.h"

CLQObjectArray2::CLQObjectArray2() : CLQBinaryArrayT(ComparePointers<IQXVObjectRef>) {}

int32_t CLQObjectArray2::Add(IQXVObjectRef* object)
{
    const int32_t position = InsertSorted(&object);
    if (position != -1 && object != nullptr)
        object->AddRef();
    return position;
}

const CLQObjectArray2* CLQObjectArray2::InsertAll(const CLQObjectArray2* other)
{
    if (other == nullptr)
        return nullptr;
    for (int32_t i = 0; i < other->GetCount(); ++i) {
        IQXVObjectRef* object = other->GetAt(i);
        (void)InsertSorted(&object);
    }
    return other;
}

bool CLQObjectArray2::Remove(IQXVObjectRef* object)
{
    if (!RemoveSorted(&object))
        return false;
    // The pointer has left the array before this Release, which may destroy the object.
    if (object != nullptr)
        object->Release();
    return true;
}
