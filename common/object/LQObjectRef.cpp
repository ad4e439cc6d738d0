#include "common/object/LQObjectRef.h"

void AddRefUnlessNumber(IQXVObjectRef* object)
{
    if (!IsPlainObjectNumber(object))
        object->AddRef();
}

void ReleaseUnlessNumber(IQXVObjectRef* object)
{
    if (!IsPlainObjectNumber(object))
        object->Release();
}

void AssignObjectRef(IQXVObjectRef* oldObject, IQXVObjectRef* newObject)
{
    if (oldObject == newObject)
        return;
    // The new reference comes first: the old object may hold the last reference to the new one.
    if (newObject != nullptr)
        newObject->AddRef();
    if (oldObject != nullptr)
        oldObject->Release();
}
