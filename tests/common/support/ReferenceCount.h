#pragma once

#include "QXV/IQXVObject.h"

// The object's reference count, read by taking a reference and dropping it again.
inline int ReferenceCountOf(IQXVObject* object)
{
    object->AddRef();
    return object->Release();
}
