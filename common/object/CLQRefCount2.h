#pragma once

#include "QXV/IQXVObjectRef.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The stand-alone counted base of classes that implement only IQXVObjectRef. Release
// deletes the object when the count it decremented was 1.
class CLQRefCount2 : public CLQRefCountImpl<CLQRefCount2, IQXVObjectRef>
{
public:
    explicit CLQRefCount2(uint32_t initialCount) : m_count(initialCount) {}
    virtual ~CLQRefCount2() = default;

protected:
    friend CLQRefCountImpl;

    CLQRefCount m_count;
};
