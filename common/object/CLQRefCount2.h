#pragma once

#include "QXV/IQXVObjectRef.h"
#include "common/object/CLQRefCount.h"

// The stand-alone counted base of classes that implement only IQXVObjectRef.
class CLQRefCount2 : public IQXVObjectRef
{
public:
    explicit CLQRefCount2(uint32_t initialCount) : m_count(initialCount) {}
    virtual ~CLQRefCount2() = default;

    void AddRef() override;
    // Deletes the object when the count it decremented was 1.
    int Release() override;

protected:
    CLQRefCount m_count;
};
