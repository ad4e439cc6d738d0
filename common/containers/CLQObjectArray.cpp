/*
 * Keeps object pointers as integers in a CVarArray and balances the reference taken by Add with a
 * Release in the destructor.
 */
#include "common/containers/CLQObjectArray.h"

namespace {

IQXVObjectRef* ObjectAt(const CVarArray& array, int32_t position)
{
    return reinterpret_cast<IQXVObjectRef*>(static_cast<uintptr_t>(VarArrayGet(&array, position)));
}

} // namespace

CLQObjectArray::~CLQObjectArray()
{
    for (int32_t i = 0; i < m_objects.m_count; ++i) {
        if (IQXVObjectRef* object = ObjectAt(m_objects, i))
            object->Release();
    }
}

int32_t CLQObjectArray::Add(IQXVObjectRef* object)
{
    const int32_t position =
        VarArrayAdd(&m_objects, static_cast<int64_t>(reinterpret_cast<uintptr_t>(object)));
    // Counting waits for a successful append, so a failed one leaves the object untouched.
    if (position >= 0 && object != nullptr)
        object->AddRef();
    return position;
}
